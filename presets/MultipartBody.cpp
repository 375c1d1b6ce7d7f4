/*
 * Builds the texts that surround one uploaded file. The text fields are appended to the form text
 * first and the file part's header last, because the file's bytes must follow its blank line
 * directly. The form text grows with each call, so ResetForm comes before a second request; the
 * request header and the closing text are replaced whole.
 */
#include "presets/MultipartBody.h"

#include <algorithm>

// The dashes belong to the boundary itself; each delimiter line puts two more in front of it.
const char *const CMultipartBody::BOUNDARY = "-------------5954kbhcbkitn1092";

// No Accept-Encoding: the client decodes no compressed reply.
void CMultipartBody::BuildRequestHeader() {
  // The boundary is announced here without those two extra dashes. The empty line at the end
  // closes the header block.
  m_strHeader.Format(
      "Accept: json/jssh,json/jsah,image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/xaml+xml,*/*\r\n"
      "Accept-Language: zh-cn\r\n"
      "Content-Type: multipart/form-data; boundary=%s\r\n"
      "Cache-Control: no-cache\r\n\r\n",
      BOUNDARY);
}

BOOL CMultipartBody::AddFormField(const char *pszName, const char *pszValue) {
  if (!pszName || !*pszName)
    return FALSE;
  // The empty line parts the field's header from its value, and a null value is sent as an empty
  // one.
  m_strForm.AppendFormat("--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%s\r\n", BOUNDARY, pszName,
                         pszValue ? pszValue : "");
  return TRUE;
}

BOOL CMultipartBody::AddFormFieldInt(const char *pszName, int nValue) {
  if (!pszName || !*pszName)
    return FALSE;
  m_strForm.AppendFormat("--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%d\r\n", BOUNDARY, pszName,
                         nValue);
  return TRUE;
}

const char *CMultipartBody::ContentTypeFor(const char *pszPath) {
  CString path(pszPath ? pszPath : "");
  const int nDot = path.ReverseFind('.');
  // A path without a dot is compared whole, so a bare "jpg" also counts as JPEG.
  CString ext = nDot >= 0 ? path.Mid(nDot + 1) : path;
  ext.MakeUpper();
  if (ext == "JPG" || ext == "JPEG")
    return "image/pjpeg";
  if (ext == "GIF")
    return "image/gif";
  if (ext == "PNG")
    return "image/x-png";
  if (ext == "BMP")
    return "image/x-bmp";
  return "application/octet-stream";
}

CString CMultipartBody::BaseName(const char *pszPath) {
  CString path(pszPath ? pszPath : "");
  // The later of the two separators wins; both are -1 in a bare name, which is returned unchanged.
  const int nCut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return nCut >= 0 ? path.Mid(nCut + 1) : path;
}

CString CMultipartBody::QuoteSafe(const char *pszName) {
  CString out;
  // A name such as a"b becomes a%22b, so a quote cannot end the filename parameter early.
  for (const char *p = pszName ? pszName : ""; *p; ++p) {
    switch (*p) {
      case '"': out += "%22"; break;
      case '\\': out += "%5C"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out.AppendChar(*p);
    }
  }
  return out;
}

void CMultipartBody::BuildFilePartHeader(const char *pszFieldName, const char *pszFilePath) {
  if (!pszFieldName || !*pszFieldName)
    return;
  m_strForm.AppendFormat("--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n", BOUNDARY,
                         pszFieldName, QuoteSafe(BaseName(pszFilePath)).GetString());
  m_strForm.AppendFormat("Content-Type: %s\r\n\r\n", ContentTypeFor(pszFilePath));
}

void CMultipartBody::BuildClosingPart() {
  // The leading line break ends the file's bytes, and the two dashes after the last boundary mark
  // the end of the body.
  m_strClosing.Format("\r\n--%s\r\nContent-Disposition: form-data; name=\"Submit\"\r\n\r\nsubmit\r\n--%s--", BOUNDARY,
                      BOUNDARY);
}
