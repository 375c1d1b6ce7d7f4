/*
 * Opens a WinINet session and makes connections and URL files from it. SetTimeouts stores its
 * limit as well as applying it, so that connections made later get it too; those made earlier are
 * not touched here. After Close both factory methods return null. The objects handed out are
 * separate allocations that the session keeps no track of, so the caller deletes them.
 */
#include "framework/win/InternetSession.h"

#include "framework/TextConv.h"
#include "framework/win/HttpConnection.h"
#include "framework/win/HttpFile.h"
#include "framework/win/InternetException.h"

#include <windows.h>
#include <wininet.h>

CInternetSession::CInternetSession(const char *pszAgent, DWORD_PTR dwContext, DWORD dwAccessType, DWORD dwFlags)
    : m_dwContext(dwContext) {
  std::wstring agent;
  if (pszAgent) {
    agent = Utf8ToWide(pszAgent);
  } else {
    wchar_t szPath[MAX_PATH] = {0};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    const wchar_t *pName = wcsrchr(szPath, L'\\');
    // Keeps what follows the last backslash: "C:\Tools\app.exe" gives "app.exe". A path without
    // one is used whole.
    agent = pName ? pName + 1 : szPath;
  }
  m_hSession = ::InternetOpenW(agent.c_str(), dwAccessType ? dwAccessType : INTERNET_OPEN_TYPE_PRECONFIG,
                               nullptr, nullptr, dwFlags);
}

CInternetSession::~CInternetSession() { Close(); }

namespace {

// Some libraries keep the send and receive limits per connection only: both get them.
void ApplyTimeouts(HINTERNET h, DWORD dwMs) {
  // One value serves as the limit for each of these phases, so a whole exchange may take longer
  // than dwMs.
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                       INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    ::InternetSetOptionW(h, option, &dwMs, sizeof dwMs);
  DWORD dwRetries = 1;
  ::InternetSetOptionW(h, INTERNET_OPTION_CONNECT_RETRIES, &dwRetries, sizeof dwRetries);
}

}  // namespace

void CInternetSession::SetTimeouts(DWORD dwMs) {
  // Stored even when the session is not open; GetHttpConnection reads it later.
  m_dwTimeoutMs = dwMs;
  if (m_hSession)
    ApplyTimeouts(m_hSession, dwMs);
}

CHttpConnection *CInternetSession::GetHttpConnection(const char *pszServer, unsigned short nPort,
                                                     const char *pszUser, const char *pszPassword) {
  if (!m_hSession)
    return nullptr;
  const std::wstring server = Utf8ToWide(pszServer ? pszServer : "");
  const std::wstring user = Utf8ToWide(pszUser ? pszUser : "");
  const std::wstring password = Utf8ToWide(pszPassword ? pszPassword : "");
  // A null user or password is passed on as null, which is not the same as an empty one.
  HINTERNET h = ::InternetConnectW(m_hSession, server.c_str(), nPort, pszUser ? user.c_str() : nullptr,
                                   pszPassword ? password.c_str() : nullptr, INTERNET_SERVICE_HTTP, 0,
                                   m_dwContext);
  // A limit of 0 means none was set, and the connection keeps the library's own values.
  if (h && m_dwTimeoutMs)
    ApplyTimeouts(h, m_dwTimeoutMs);
  return h ? new CHttpConnection(h) : nullptr;
}

// Opens and sends the request in one step, so the returned file is ready for reading without
// SendRequest. Null comes back only when the session is closed; a failure of the library throws
// instead.
CHttpFile *CInternetSession::OpenURL(const char *pszUrl, DWORD_PTR dwContext, DWORD dwFlags) {
  if (!m_hSession)
    return nullptr;
  const std::wstring url = Utf8ToWide(pszUrl ? pszUrl : "");
  HINTERNET h = ::InternetOpenUrlW(m_hSession, url.c_str(), nullptr, 0,
                                   dwFlags | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, dwContext);
  if (!h)
    throw CInternetException(::GetLastError());
  return new CHttpFile(h);
}

void CInternetSession::Close() {
  if (m_hSession)
    ::InternetCloseHandle(m_hSession);
  m_hSession = nullptr;
}
