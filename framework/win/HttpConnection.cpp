/*
 * Opens requests on a connection handle that it owns. OpenRequest sends nothing yet: it wraps the
 * new request handle in a CHttpFile, through which the caller then sends and reads. After Close no
 * further request can be opened, and OpenRequest returns null.
 */
#include "framework/win/HttpConnection.h"

#include "framework/TextConv.h"
#include "framework/win/HttpFile.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

CHttpConnection::~CHttpConnection() { Close(); }

CHttpFile *CHttpConnection::OpenRequest(const char *pszVerb, const char *pszObject, const char *pszReferer,
                                        DWORD_PTR dwContext, const char **ppszAcceptTypes, const char *pszVersion,
                                        DWORD dwFlags) {
  if (!m_hConnect)
    return nullptr;
  const std::wstring verb = Utf8ToWide(pszVerb ? pszVerb : "GET");
  const std::wstring object = Utf8ToWide(pszObject ? pszObject : "/");
  const std::wstring referer = Utf8ToWide(pszReferer ? pszReferer : "");
  const std::wstring version = Utf8ToWide(pszVersion ? pszVersion : "");
  std::vector<std::wstring> accept;
  std::vector<const wchar_t *> acceptPtrs;
  for (const char **p = ppszAcceptTypes; p && *p; ++p)
    accept.push_back(Utf8ToWide(*p));
  // The pointers are gathered in a second pass, because a growing vector moves its strings and
  // would leave earlier c_str() pointers dangling.
  for (const std::wstring &a : accept)
    acceptPtrs.push_back(a.c_str());
  // The library reads the list of types up to this null pointer.
  acceptPtrs.push_back(nullptr);
  // Replies of the service are never taken from or kept in the cache.
  HINTERNET h = ::HttpOpenRequestW(m_hConnect, verb.c_str(), object.c_str(), pszVersion ? version.c_str() : nullptr,
                                   pszReferer ? referer.c_str() : nullptr,
                                   ppszAcceptTypes ? acceptPtrs.data() : nullptr,
                                   dwFlags | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, dwContext);
  return h ? new CHttpFile(h) : nullptr;
}

void CHttpConnection::Close() {
  if (m_hConnect)
    ::InternetCloseHandle(m_hConnect);
  // With the handle cleared, a second Close or the destructor does nothing.
  m_hConnect = nullptr;
}
