// CMultipartBody: the texts of a multipart/form-data request with one file: the request
// header lines, the text parts and the file part's header (the form text), and the
// closing part. The body on the wire is the form text, the file's bytes, the closing text.
#pragma once
#include "framework/String.h"

class CMultipartBody {
 public:
  static const char *const BOUNDARY;

  void BuildRequestHeader();
  // FALSE (and nothing added) when the name is absent.
  BOOL AddFormField(const char *pszName, const char *pszValue);
  BOOL AddFormFieldInt(const char *pszName, int nValue);
  // The file part's header: the base name of the path, quoted, and the content type
  // chosen by the extension. Nothing when the field name is absent.
  void BuildFilePartHeader(const char *pszFieldName, const char *pszFilePath);
  void BuildClosingPart();
  void ResetForm() { m_strForm.Empty(); }

  const CString &GetRequestHeader() const { return m_strHeader; }
  const CString &GetFormText() const { return m_strForm; }
  const CString &GetClosingText() const { return m_strClosing; }

  static const char *ContentTypeFor(const char *pszPath);
  // The last component of a path (after the last backslash or slash).
  static CString BaseName(const char *pszPath);
  // A name fit for a quoted header parameter: quotes, backslashes and line breaks escaped.
  static CString QuoteSafe(const char *pszName);

 private:
  CString m_strHeader;
  CString m_strForm;
  CString m_strClosing;
};
