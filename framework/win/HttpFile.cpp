/*
 * Sends one request and reads its reply through a WinINet handle that it owns. A request goes out
 * either whole with SendRequest, or as SendRequestEx, then Write until the declared length is
 * reached, then EndRequest; the status, length and data are read after that. Sending and reading
 * throw on failure, while the header and status queries report it by their return value.
 */
#include "framework/win/HttpFile.h"

#include "framework/TextConv.h"
#include "framework/win/InternetException.h"

#include <windows.h>
#include <wininet.h>

namespace {

void ThrowLast() { throw CInternetException(::GetLastError()); }

}  // namespace

CHttpFile::~CHttpFile() { Close(); }

BOOL CHttpFile::AddRequestHeaders(const char *pszHeaders, DWORD dwFlags) {
  const std::wstring headers = Utf8ToWide(pszHeaders ? pszHeaders : "");
  // The length counts wide characters, not the bytes of the UTF-8 text.
  return ::HttpAddRequestHeadersW(m_hRequest, headers.c_str(), static_cast<DWORD>(headers.size()), dwFlags);
}

BOOL CHttpFile::SendRequest(const char *pszHeaders, const void *pBody, DWORD dwBodyLength) {
  const std::wstring headers = Utf8ToWide(pszHeaders ? pszHeaders : "");
  if (!::HttpSendRequestW(m_hRequest, pszHeaders ? headers.c_str() : nullptr,
                          pszHeaders ? static_cast<DWORD>(headers.size()) : 0, const_cast<void *>(pBody),
                          dwBodyLength))
    ThrowLast();
  return TRUE;
}

BOOL CHttpFile::SendRequestEx(DWORD dwTotalLength) {
  INTERNET_BUFFERSW buffers{};
  buffers.dwStructSize = sizeof buffers;
  // Announces the size of the body to the server; the Write calls that follow have to add up to
  // it.
  buffers.dwBufferTotal = dwTotalLength;
  if (!::HttpSendRequestExW(m_hRequest, &buffers, nullptr, HSR_INITIATE, 1))
    ThrowLast();
  return TRUE;
}

void CHttpFile::Write(const void *pBuffer, UINT nCount) {
  const char *p = static_cast<const char *>(pBuffer);
  while (nCount > 0) {
    DWORD dwWritten = 0;
    // The library may take only part of the data, so the loop goes on from where it stopped. Zero
    // bytes taken counts as a failure, since the loop would otherwise never end.
    if (!::InternetWriteFile(m_hRequest, p, nCount, &dwWritten) || dwWritten == 0)
      ThrowLast();
    p += dwWritten;
    nCount -= dwWritten;
  }
}

BOOL CHttpFile::EndRequest() {
  if (!::HttpEndRequestW(m_hRequest, nullptr, HSR_SYNC, 1))
    ThrowLast();
  return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD &dwStatusCode) const {
  DWORD dwSize = sizeof dwStatusCode;
  // HTTP_QUERY_FLAG_NUMBER has the library store the code as a DWORD instead of text.
  return ::HttpQueryInfoW(m_hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatusCode, &dwSize,
                          nullptr);
}

DWORD CHttpFile::GetLength() const {
  DWORD dwLength = 0, dwSize = sizeof dwLength;
  // A failed query also ends in 0, so callers can't tell a missing length from an empty body.
  if (!::HttpQueryInfoW(m_hRequest, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &dwLength, &dwSize, nullptr))
    return 0;
  return dwLength;
}

UINT CHttpFile::Read(void *pBuffer, UINT nCount) {
  DWORD dwRead = 0;
  if (!::InternetReadFile(m_hRequest, pBuffer, nCount, &dwRead))
    ThrowLast();
  return dwRead;
}

void CHttpFile::SetReceiveTimeout(DWORD dwMs) {
  for (DWORD option : {INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    ::InternetSetOptionW(m_hRequest, option, &dwMs, sizeof dwMs);
}

DWORD CHttpFile::QueryDataAvailable() {
  DWORD dwAvailable = 0;
  if (!::InternetQueryDataAvailable(m_hRequest, &dwAvailable, 0, 0))
    ThrowLast();
  return dwAvailable;
}

// Reads byte by byte so that nothing after the line feed is consumed. A carriage return is kept:
// "OK\r\n" gives "OK\r". An empty line gives an empty string and TRUE, and a last line without a
// line feed also gives TRUE.
BOOL CHttpFile::ReadString(CString &strLine) {
  strLine.Empty();
  char ch = 0;
  BOOL bAny = FALSE;
  while (Read(&ch, 1) == 1) {
    bAny = TRUE;
    if (ch == '\n')
      break;
    strLine.AppendChar(ch);
  }
  return bAny;
}

void CHttpFile::Close() {
  if (m_hRequest)
    ::InternetCloseHandle(m_hRequest);
  m_hRequest = nullptr;
}
