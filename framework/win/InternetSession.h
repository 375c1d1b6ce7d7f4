// CInternetSession: one session of the internet library (WinINet). It makes the HTTP
// connections; its time limits apply to every connection and request made through it.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

class CHttpConnection;
class CHttpFile;

class CInternetSession {
 public:
  // Agent null: the program's name. Access 0: the system's preconfigured settings.
  explicit CInternetSession(const char *pszAgent = nullptr, DWORD_PTR dwContext = 1, DWORD dwAccessType = 0,
                            DWORD dwFlags = 0);
  ~CInternetSession();
  CInternetSession(const CInternetSession &) = delete;
  CInternetSession &operator=(const CInternetSession &) = delete;

  // Connect, send and receive limits in milliseconds.
  void SetTimeouts(DWORD dwMs);
  // Null when no connection object can be made; the caller deletes it.
  CHttpConnection *GetHttpConnection(const char *pszServer, unsigned short nPort, const char *pszUser = nullptr,
                                     const char *pszPassword = nullptr);
  // A GET of the URL; null when the library gives no file. Throws CInternetException.
  CHttpFile *OpenURL(const char *pszUrl, DWORD_PTR dwContext = 1, DWORD dwFlags = 0);
  void Close();
  BOOL IsOpen() const { return m_hSession != nullptr; }

 private:
  void *m_hSession = nullptr;
  DWORD_PTR m_dwContext;
  DWORD m_dwTimeoutMs = 0;  // 0: the library's own limits
};
