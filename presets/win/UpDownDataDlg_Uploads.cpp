// The upload page's two uploads that no command calls: one file to the test server of the
// local network, and a preset pair to the share server. Both go through the page's client,
// with its limits.
#include "presets/win/UpDownDataDlg.h"

#include "presets/CloudReply.h"
#include "presets/MultipartBody.h"
#include "presets/ShareServer.h"

namespace {

// Builds multipart bodies by hand and posts them through m_http. Each upload passes PostFile a
// content-type header, the text before the file, the file's path and the text after it, then
// parses the raw reply. Header, part headers and closing of one request must use the same boundary
// constant, or the receiver cannot split the body. Each upload sets the server first, because the
// page's other uploads point the same client elsewhere.
const char kTestBoundary[] = "*-*-*";
const char kPairBoundary[] = "---------------------------4k5g9a074i5hhrfcgsu";

// The test server's field and file name by the file's extension: preset files and
// pictures, nothing else.
const char *TestField(const CString &strExt) {
  // Case is ignored, so "JPG" gives "image"; "png" or an empty extension gives nullptr, which ends
  // the upload before the client is touched.
  for (const char *ext : {"jssh", "jsah"}) {
    if (strExt.CompareNoCase(ext) == 0)
      return "file";
  }
  for (const char *ext : {"bmp", "jpg", "jpeg"}) {
    if (strExt.CompareNoCase(ext) == 0)
      return "image";
  }
  return nullptr;
}

CString Closing(const char *pszBoundary) {
  CString s;
  // The leading line break ends the file's data, and the two dashes after the boundary mark the
  // end of the body.
  s.Format("\r\n--%s--\r\n", pszBoundary);
  return s;
}

}  // namespace

// Returns the extension without its dot. Searching only the base name keeps a dot in a folder from
// counting: "a.b\song" gives an empty string, "a.b\song.jssh" gives "jssh".
CString CUpDownDataDlg::GetNamePart(const char *pszPath) {
  const CString name = CMultipartBody::BaseName(pszPath);
  const int nDot = name.ReverseFind('.');
  return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

CString CUpDownDataDlg::BuildTestPartHeader(const char *pszField, const char *pszFileName, const char *pszExt) {
  CString s;
  s.Format("--%s\r\nContent-Disposition: form-data; name =\"%s\"; filename=\"%s\"\r\nContent-Type: json/x-%s\r\n\r\n",
           kTestBoundary, pszField, CMultipartBody::QuoteSafe(pszFileName).GetString(), pszExt);
  return s;
}

CString CUpDownDataDlg::BuildPairHeader() {
  CString s;
  s.Format("Content-Type: multipart/form-data;charset=UTF-8;boundary=%s\r\n", kPairBoundary);
  return s;
}

CString CUpDownDataDlg::BuildPairPartHeader(const char *pszField, const char *pszFileName, const char *pszType) {
  CString s;
  // The leading line break separates this boundary from the file data before it, which the second
  // part needs.
  s.Format("\r\n--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\nContent-Type: %s\r\n\r\n",
           kPairBoundary, pszField, pszFileName, pszType);
  return s;
}

CString CUpDownDataDlg::BuildPairClosing() { return Closing(kPairBoundary); }

CString CUpDownDataDlg::UploadFileToTestServer(const char *pszFilePath) {
  const CString ext = GetNamePart(pszFilePath);
  const char *pszField = TestField(ext);
  if (!pszField)
    return CString();
  CString header;
  header.Format("Content-Type: multipart/form-data; boundary=%s\r\n", kTestBoundary);
  m_http.SetServer(TEST_UPLOAD_SERVER_ADDRESS, TEST_UPLOAD_PATH, TEST_UPLOAD_SERVER_PORT);
  const char *pReply = nullptr;
  int nReply = 0;
  if (m_http.PostFile(header, BuildTestPartHeader(pszField, CMultipartBody::BaseName(pszFilePath), ext), pszFilePath,
                      Closing(kTestBoundary), &pReply, &nReply, CHttpClient::REPLY_RAW) != CHttpClient::RESULT_OK)
    return CString();
  CString key;
  if (CCloudReply::ParseDataKey(CString(pReply, nReply), &key) != CCloudReply::REPLY_OK)
    return CString();
  return key;
}

// The all-presets part goes empty: the routine is given one file, the single preset.
int CUpDownDataDlg::UploadPresetPair(const char *pszFilePath) {
  m_http.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_UPLOAD, SHARE_SERVER_PORT);
  const char *pReply = nullptr;
  int nReply = 0;
  // The text after the file holds the whole second part: its header, no data, then the closing
  // boundary.
  const int nResult = m_http.PostFile(BuildPairHeader(), BuildPairPartHeader("single_file", ".jssh", "jssh/jssh"),
                                      pszFilePath, BuildPairPartHeader("all_file", ".jsah", "jsah/jsah") + BuildPairClosing(),
                                      &pReply, &nReply, CHttpClient::REPLY_RAW);
  switch (nResult) {
    case CHttpClient::RESULT_OK:
      // The comparison becomes 1 or 0; a reply with another code returns 0 without a message.
      return CCloudReply::ParseCode(CCloudReply::FirstLine(pReply, nReply)) == CCloudReply::REPLY_OK;
    case CHttpClient::RESULT_BAD_FILE:
      ShowMessage(CT_CANNOT_OPEN_FILE);
      return 0;
    default:
      ShowMessage(CHttpClient::FailureText(nResult, CT_SERVER_ERROR));
      return 0;
  }
}
