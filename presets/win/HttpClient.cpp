/*
 * Sends form and multipart POST requests over WinINet, downloads files, and converts text between
 * UTF-8, UTF-16 and the ANSI code page. SetServer has to come before a post, as it supplies the
 * host, object path and port. Both kinds of post send the declared length, pass the answer through
 * ReadReply under a limit for the whole request, and give a good reply to HandOut; exceptions
 * during the exchange become result codes in Failure. The converters share the buffers m_raw,
 * m_wide and m_utf8, so a later call replaces what an earlier one left there.
 */
#include "presets/win/HttpClient.h"

#include "framework/TextConv.h"
#include "framework/win/HttpConnection.h"
#include "framework/win/HttpFile.h"
#include "framework/win/InternetException.h"
#include "framework/win/InternetSession.h"
#include "presets/ShareServer.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <memory>

namespace {

const UINT kPieceBytes = 8192;
const UINT kReplyPiece = 1023;
const char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";
const DWORD kAddHeader = HTTP_ADDREQ_FLAG_ADD_IF_NEW;

// The form text is emptied whatever way a multipart request ends.
struct FormReset {
  CMultipartBody &body;
  ~FormReset() { body.ResetForm(); }
};

// An open file handle, closed on scope exit.
struct FileHandle {
  HANDLE h;
  ~FileHandle() {
    if (h != INVALID_HANDLE_VALUE)
      ::CloseHandle(h);
  }
};

// Sends the file's bytes; FALSE when the file ends or fails before its size.
BOOL WriteFileBytes(CHttpFile &request, HANDLE hFile, DWORD dwSize) {
  std::vector<char> piece(kPieceBytes);
  DWORD dwSent = 0;
  while (dwSent < dwSize) {
    DWORD dwRead = 0;
    if (!::ReadFile(hFile, piece.data(), kPieceBytes, &dwRead, nullptr) || dwRead == 0)
      return FALSE;
    // A file of 10000 bytes goes out as 8192 and 1808 bytes. The cap holds the total to the length
    // declared to the server, whatever the read returns.
    dwRead = std::min(dwRead, dwSize - dwSent);
    request.Write(piece.data(), dwRead);
    dwSent += dwRead;
  }
  return TRUE;
}

}  // namespace

CHttpClient::CHttpClient()
    : m_dwTimeoutMs(SHARE_SERVER_TIMEOUT_MS), m_dwRequestLimitMs(SHARE_SERVER_REQUEST_LIMIT_MS) {}

CHttpClient::~CHttpClient() = default;

void CHttpClient::SetServer(const char *pszServer, const char *pszObject, unsigned short nPort) {
  m_strServer = pszServer;
  m_strObject = pszObject;
  m_nPort = nPort;
}

// Both handled kinds leave the reply in m_raw, which the client owns and refills on later calls.
// With another kind the result is still RESULT_OK but the two outputs stay untouched, so the
// caller should set them beforehand.
int CHttpClient::HandOut(const CString &strReply, const char **ppReply, int *pnReplyLength, int nReplyKind) {
  if (nReplyKind == REPLY_RAW)
    SetRawBuffer(strReply.GetString(), strReply.GetLength());
  else if (nReplyKind == REPLY_ANSI)
    Utf8ToAnsi(strReply.GetString(), strReply.GetLength());
  else
    return RESULT_OK;
  *ppReply = GetRaw();
  *pnReplyLength = GetRawLength();
  return RESULT_OK;
}

// Results without a text of their own, such as RESULT_STATUS and RESULT_BAD_FILE, get the text the
// caller passes in.
CloudTextId CHttpClient::FailureText(int nResult, CloudTextId otherwise) {
  switch (nResult) {
    case RESULT_NO_CONNECTION:
      return CT_CONNECT_FAILED;
    case RESULT_SEND_FAILED:
    case RESULT_EXCEPTION:
    case RESULT_NO_SERVICE:
    case RESULT_GATEWAY:
    case RESULT_GATEWAY_TIMEOUT:
      return CT_SERVER_UNREACHABLE;
    case RESULT_NO_REQUEST:
      return CT_NO_ADDRESS;
    case RESULT_CUT_OFF:
      return CT_CONNECTION_LOST;
    case RESULT_TOO_LARGE:
      return CT_REPLY_TOO_LARGE;
    case RESULT_TOO_SLOW:
      return CT_SERVER_TOO_SLOW;
    default:
      return otherwise;
  }
}

// With these results the server may have carried out the request although no complete answer
// arrived, so sending it again could have it done twice.
bool CHttpClient::OutcomeUnknown(int nResult) {
  return nResult == RESULT_TOO_SLOW || nResult == RESULT_CUT_OFF || nResult == RESULT_TOO_LARGE ||
         nResult == RESULT_GATEWAY || nResult == RESULT_GATEWAY_TIMEOUT;
}

// The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
// it gives 0x200, which is 512 ms.
bool CHttpClient::PastLimit(DWORD dwStart) const { return ::GetTickCount() - dwStart >= m_dwRequestLimitMs; }

// Before the request is out whole, a failure means the server was not reached; after it,
// the server has the request and its answer did not come in time or was cut off.
int CHttpClient::Failure(DWORD dwStart, bool bSent, DWORD dwError) const {
  // The overall limit is tested first, so passing it counts as too slow even before the request is
  // out. Within it, a timeout while sending gives RESULT_EXCEPTION, and the same timeout while
  // waiting for the reply gives RESULT_TOO_SLOW.
  if (PastLimit(dwStart) || (bSent && dwError == ERROR_INTERNET_TIMEOUT))
    return RESULT_TOO_SLOW;
  return bSent ? RESULT_CUT_OFF : RESULT_EXCEPTION;
}

// A server that trickles its reply, or sends more than any reply of its can be, is left
// at the limits; one that stops before the length it declared has lost the connection.
int CHttpClient::ReadReply(CHttpFile &request, DWORD dwStart, CString *pReply) const {
  DWORD dwStatus = 0;
  if (!request.QueryInfoStatusCode(dwStatus) || dwStatus == 0)
    return RESULT_TOO_SLOW;  // the request went out; no status line came within the limits
  if (dwStatus == HTTP_STATUS_NOT_FOUND || dwStatus == HTTP_STATUS_SERVICE_UNAVAIL)
    return RESULT_NO_SERVICE;
  if (dwStatus == HTTP_STATUS_BAD_GATEWAY)
    return RESULT_GATEWAY;
  if (dwStatus == HTTP_STATUS_GATEWAY_TIMEOUT)
    return RESULT_GATEWAY_TIMEOUT;
  if (dwStatus != HTTP_STATUS_OK)
    return RESULT_STATUS;
  const DWORD dwDeclared = request.GetLength();
  // An oversized reply is refused by its declared length before any of it is read.
  if (dwDeclared > SHARE_SERVER_REPLY_LIMIT)
    return RESULT_TOO_LARGE;
  char buf[kReplyPiece];
  for (;;) {
    const DWORD dwUsed = ::GetTickCount() - dwStart;
    if (dwUsed >= m_dwRequestLimitMs)
      return RESULT_TOO_SLOW;
    // The wait shrinks to what is left of the whole limit: with 15000 of 20000 ms used, a timeout
    // of 8000 becomes 5000. The test above keeps this subtraction from wrapping.
    request.SetReceiveTimeout(std::min(m_dwTimeoutMs, m_dwRequestLimitMs - dwUsed));
    // Only what has come: a read of more would wait for it however slowly it trickles.
    const DWORD dwAvailable = request.QueryDataAvailable();
    if (dwAvailable == 0)
      break;
    const UINT n = request.Read(buf, static_cast<UINT>(std::min<DWORD>(dwAvailable, kReplyPiece)));
    if (n == 0)
      break;
    // Needed besides the test of the declared length, since more data may come than was declared.
    // Testing before Append keeps the collected text within the limit.
    if (static_cast<DWORD>(pReply->GetLength()) + n > SHARE_SERVER_REPLY_LIMIT)
      return RESULT_TOO_LARGE;
    pReply->Append(buf, static_cast<int>(n));
  }
  // A declared length of 0 can never make this test fail; such a reply is complete where its data
  // ends.
  return static_cast<DWORD>(pReply->GetLength()) < dwDeclared ? RESULT_CUT_OFF : RESULT_OK;
}

// The outputs are written only after a complete reply with status 200; on other results they keep
// their values. The unnamed int is ignored.
int CHttpClient::PostForm(const char *pBody, int nLength, const char **ppReply, int *pnReplyLength, int,
                          int nReplyKind) {
  const DWORD dwStart = ::GetTickCount();
  // Session, connection and request are declared in this order so that they are destroyed in
  // reverse, and no handle outlives the one it was opened from.
  CInternetSession session;
  session.SetTimeouts(m_dwTimeoutMs);
  std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(m_strServer, m_nPort));
  if (!connection)
    return RESULT_NO_CONNECTION;
  std::unique_ptr<CHttpFile> request(
      connection->OpenRequest("POST", m_strObject, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_EXISTING_CONNECT));
  if (!request)
    return RESULT_NO_REQUEST;
  // The body follows the declared request and the reply is awaited apart, so a failure
  // tells whether the server had the whole request.
  bool bSent = false;
  try {
    // A form without a body (a catalogue request) goes without the form's header too.
    const DWORD dwLength = nLength > 0 ? static_cast<DWORD>(nLength) : 0;
    if (dwLength)
      request->AddRequestHeaders(kFormHeader, kAddHeader);
    request->SendRequestEx(dwLength);
    request->Write(pBody, dwLength);
    bSent = true;
    request->EndRequest();
    CString reply;
    const int nResult = ReadReply(*request, dwStart, &reply);
    return nResult == RESULT_OK ? HandOut(reply, ppReply, pnReplyLength, nReplyKind) : nResult;
  } catch (const CInternetException &e) {
    return Failure(dwStart, bSent, e.m_dwError);
  }
}

int CHttpClient::PostMultipart(const char *pszFilePath, const char *pszFieldName, const char **ppReply,
                               int *pnReplyLength, int, int nReplyKind) {
  // The guard acts after PostFile has returned, because PostFile still reads the form text. The
  // form fields therefore serve one request and must be added again for the next, even after a
  // failure.
  FormReset reset{m_body};
  BuildRequestHeader();
  BuildFilePartHeader(pszFieldName, pszFilePath);
  BuildClosingPart();
  return PostFile(m_body.GetRequestHeader(), m_body.GetFormText(), pszFilePath, m_body.GetClosingText(), ppReply,
                  pnReplyLength, nReplyKind);
}

// The file is opened and sized before anything is sent, so the declared length is the
// length sent; a missing, empty or unreadable file sends nothing.
int CHttpClient::PostFile(const char *pszHeader, const CString &strBefore, const char *pszFilePath,
                          const CString &strAfter, const char **ppReply, int *pnReplyLength, int nReplyKind) {
  const DWORD dwStart = ::GetTickCount();
  // Sharing for reading only keeps other programs from writing to the file while it is open, so
  // the size measured next stays true during the sending.
  FileHandle file{::CreateFileW(::Utf8ToWide(pszFilePath ? pszFilePath : "").c_str(), GENERIC_READ,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  LARGE_INTEGER size{};
  // The upper bound makes the cast to DWORD exact and leaves room to add the lengths of the form
  // text and closing part without overflow.
  if (file.h == INVALID_HANDLE_VALUE || !::GetFileSizeEx(file.h, &size) || size.QuadPart <= 0 ||
      size.QuadPart > 0x7fffffffLL)
    return RESULT_BAD_FILE;
  const DWORD dwFileSize = static_cast<DWORD>(size.QuadPart);

  CInternetSession session;
  session.SetTimeouts(m_dwTimeoutMs);
  std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(m_strServer, m_nPort));
  if (!connection)
    return RESULT_NO_CONNECTION;
  std::unique_ptr<CHttpFile> request(
      connection->OpenRequest("POST", m_strObject, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_EXISTING_CONNECT));
  if (!request)
    return RESULT_NO_REQUEST;
  bool bSent = false;
  try {
    request->AddRequestHeaders(pszHeader, kAddHeader);
    request->SendRequestEx(static_cast<DWORD>(strBefore.GetLength()) + dwFileSize +
                           static_cast<DWORD>(strAfter.GetLength()));
    request->Write(strBefore.GetString(), static_cast<UINT>(strBefore.GetLength()));
    if (!WriteFileBytes(*request, file.h, dwFileSize))
      return RESULT_BAD_FILE;  // the request is dropped unfinished
    request->Write(strAfter.GetString(), static_cast<UINT>(strAfter.GetLength()));
    // Set only once the closing part is written: an exception before this point means an
    // incomplete request, one after it a missing or broken answer.
    bSent = true;
    request->EndRequest();
    CString reply;
    const int nResult = ReadReply(*request, dwStart, &reply);
    return nResult == RESULT_OK ? HandOut(reply, ppReply, pnReplyLength, nReplyKind) : nResult;
  } catch (const CInternetException &e) {
    return Failure(dwStart, bSent, e.m_dwError);
  }
}

// Reads the size from the file's attributes without opening it. A result of 0 stands for a missing
// path, a directory or an empty file alike.
DWORD CHttpClient::GetLocalFileSize(const char *pszFilePath) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(::Utf8ToWide(pszFilePath ? pszFilePath : "").c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return 0;
  return data.nFileSizeLow;
}

BOOL CHttpClient::DownloadToFile(const char *pszUrl, const char *pszLocalPath) {
  if (!pszUrl || !*pszUrl)
    return FALSE;
  CInternetSession session("HttpClient");
  session.SetTimeouts(m_dwTimeoutMs);
  // CREATE_ALWAYS empties an existing file before the server is asked, so after a FALSE from a
  // later step the path holds an empty or partial file.
  FileHandle local{::CreateFileW(::Utf8ToWide(pszLocalPath ? pszLocalPath : "").c_str(),
                                 GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr)};
  if (local.h == INVALID_HANDLE_VALUE)
    return FALSE;
  try {
    std::unique_ptr<CHttpFile> remote(session.OpenURL(pszUrl, 1, INTERNET_FLAG_TRANSFER_ASCII));
    if (!remote)
      return FALSE;
    DWORD dwStatus = 0;
    if (!remote->QueryInfoStatusCode(dwStatus) || dwStatus != HTTP_STATUS_OK)
      return FALSE;
    const DWORD dwLength = remote->GetLength();
    std::vector<char> piece(kPieceBytes);
    DWORD dwTotal = 0;
    // A read of 0 bytes ends the data, whether or not the reported length was reached.
    for (UINT n; (n = remote->Read(piece.data(), kPieceBytes)) > 0;) {
      DWORD dwWritten = 0;
      if (!::WriteFile(local.h, piece.data(), n, &dwWritten, nullptr) || dwWritten != n)
        return FALSE;
      dwTotal += n;
    }
    // A reported length of 0 gives nothing to compare with and counts as complete. Otherwise 900
    // of 1000 bytes is a failure.
    return dwLength == 0 || dwTotal >= dwLength;
  } catch (const CInternetException &) {
    return FALSE;
  }
}

// The first call only measures and the second converts. As the length is passed explicitly, the
// API adds no terminator; the extra element supplies it, so "AB" fills three elements and an empty
// or failed conversion leaves a single zero.
void CHttpClient::ToWide(unsigned nCodePage, const char *pch, int nLength, std::vector<wchar_t> *pOut) {
  const int n = nLength > 0 ? ::MultiByteToWideChar(nCodePage, 0, pch, nLength, nullptr, 0) : 0;
  pOut->assign(static_cast<size_t>(n) + 1, L'\0');
  if (n > 0)
    ::MultiByteToWideChar(nCodePage, 0, pch, nLength, pOut->data(), n);
}

// Measures and converts like ToWide, with the size in bytes: one UTF-16 unit such as U+00E9 needs
// two in UTF-8, plus the terminator. Characters an ANSI target lacks are replaced by the system's
// default character.
void CHttpClient::FromWide(unsigned nCodePage, const wchar_t *pch, int nLength, std::vector<char> *pOut) {
  const int n = nLength > 0 ? ::WideCharToMultiByte(nCodePage, 0, pch, nLength, nullptr, 0, nullptr, nullptr) : 0;
  pOut->assign(static_cast<size_t>(n) + 1, '\0');
  if (n > 0)
    ::WideCharToMultiByte(nCodePage, 0, pch, nLength, pOut->data(), n, nullptr, nullptr);
}

void CHttpClient::SetRawBuffer(const char *pch, int nLength) {
  // A negative length counts as zero and leaves just the terminator. The source must not lie
  // inside m_raw, which is being overwritten.
  m_raw.assign(pch, pch + std::max(nLength, 0));
  m_raw.push_back('\0');
}

void CHttpClient::AnsiToUtf8(const char *pch, int nLength) {
  // Windows converts between code pages by way of UTF-16, so m_wide is overwritten too.
  ToWide(CP_ACP, pch, nLength, &m_wide);
  FromWide(CP_UTF8, m_wide.data(), GetWideLength(), &m_utf8);
}

void CHttpClient::Utf8ToAnsi(const char *pch, int nLength) {
  ToWide(CP_UTF8, pch, nLength, &m_wide);
  // The result goes to m_raw, replacing bytes kept there by SetRawBuffer.
  FromWide(CP_ACP, m_wide.data(), GetWideLength(), &m_raw);
}

void CHttpClient::Utf8ToWide(const char *pch, int nLength) { ToWide(CP_UTF8, pch, nLength, &m_wide); }

void CHttpClient::AnsiToWide(const char *pch, int nLength) { ToWide(CP_ACP, pch, nLength, &m_wide); }

void CHttpClient::WideToUtf8(const wchar_t *pch, int nLength) { FromWide(CP_UTF8, pch, nLength, &m_utf8); }

// Leaves m_wide unchanged, so the source may be that buffer itself.
void CHttpClient::WideToAnsi(const wchar_t *pch, int nLength) { FromWide(CP_ACP, pch, nLength, &m_raw); }
