// CHttpFile: one HTTP request and its reply. Failures of the library throw
// CInternetException.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

class CHttpFile {
 public:
  explicit CHttpFile(void *hRequest) : m_hRequest(hRequest) {}
  ~CHttpFile();
  CHttpFile(const CHttpFile &) = delete;
  CHttpFile &operator=(const CHttpFile &) = delete;

  BOOL AddRequestHeaders(const char *pszHeaders, DWORD dwFlags);
  // The whole request at once: extra header lines and a body (either may be null).
  BOOL SendRequest(const char *pszHeaders, const void *pBody, DWORD dwBodyLength);
  // A request whose body follows in Write calls, declared with its total length.
  BOOL SendRequestEx(DWORD dwTotalLength);
  void Write(const void *pBuffer, UINT nCount);
  BOOL EndRequest();
  BOOL QueryInfoStatusCode(DWORD &dwStatusCode) const;
  // The reply's Content-Length, 0 when it has none.
  DWORD GetLength() const;
  // Bytes read; 0 at the end of the reply.
  UINT Read(void *pBuffer, UINT nCount);
  // The longest a following read may wait for data.
  void SetReceiveTimeout(DWORD dwMs);
  // Bytes that a read takes now without waiting, after waiting for the first if need
  // be; 0 at the end of the reply.
  DWORD QueryDataAvailable();
  // One line without its line feed; FALSE when the reply has ended before any byte.
  BOOL ReadString(CString &strLine);
  void Close();

 private:
  void *m_hRequest;
};
