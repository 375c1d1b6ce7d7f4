/*
 * Builds the body field by field in the order of the Add calls, encoding values but taking names
 * as given.
 */
#include "presets/FormBody.h"

#include <cstdio>

CString CFormBody::Encode(const char *pszValue) {
  static const char kHex[] = "0123456789ABCDEF";
  CString out;
  // Unsigned bytes keep the kHex index within 0 to 15 for bytes from 0x80 up. Null encodes as
  // empty text.
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(pszValue ? pszValue : ""); *p; ++p) {
    const unsigned char c = *p;
    const bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.' || c == '~';
    if (bPlain) {
      out.AppendChar(static_cast<char>(c));
    } else {
      // A space, 0x20, becomes "%20".
      out.AppendChar('%');
      out.AppendChar(kHex[c >> 4]);
      out.AppendChar(kHex[c & 15]);
    }
  }
  return out;
}

void CFormBody::Add(const char *pszName, const char *pszValue) {
  if (!m_strText.IsEmpty())
    m_strText.AppendChar('&');
  m_strText += pszName;
  m_strText.AppendChar('=');
  m_strText += Encode(pszValue);
}

void CFormBody::AddInt(const char *pszName, long long nValue) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%lld", nValue);
  Add(pszName, sz);
}
