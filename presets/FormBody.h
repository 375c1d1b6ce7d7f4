// CFormBody: a URL-encoded form body, name=value pairs joined by "&". Every value is
// percent-encoded from its UTF-8 bytes, so "&", "=", "+" and "%" inside a value reach the
// server as typed.
#pragma once
#include "framework/String.h"

class CFormBody {
 public:
  void Add(const char *pszName, const char *pszValue);
  void AddInt(const char *pszName, long long nValue);
  const CString &GetText() const { return m_strText; }
  static CString Encode(const char *pszValue);

 private:
  CString m_strText;
};
