// CHttpConnection: one HTTP connection of a session; it opens the requests.
#pragma once
#include "framework/WinTypes.h"

class CHttpFile;

class CHttpConnection {
 public:
  explicit CHttpConnection(void *hConnect) : m_hConnect(hConnect) {}
  ~CHttpConnection();
  CHttpConnection(const CHttpConnection &) = delete;
  CHttpConnection &operator=(const CHttpConnection &) = delete;

  // Null when no request object can be made; the caller deletes it.
  CHttpFile *OpenRequest(const char *pszVerb, const char *pszObject, const char *pszReferer = nullptr,
                         DWORD_PTR dwContext = 1, const char **ppszAcceptTypes = nullptr,
                         const char *pszVersion = nullptr, DWORD dwFlags = 0);
  void Close();

 private:
  void *m_hConnect;
};
