// CHttpClient: the small HTTP client of the cloud share. It posts a URL-encoded form or a
// multipart form with one file to the server set with SetServer, fetches a URL into a
// file, and converts texts between code pages into buffers it owns. Every exchange runs
// on the caller's thread, within the client's time limits and reply limit, and makes and
// ends its own session, connection and request.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "presets/CloudTexts.h"
#include "presets/MultipartBody.h"

#include <vector>

class CHttpFile;

class CHttpClient {
 public:
  enum Result {
    RESULT_OK = 100,           // status 200, the reply handed out
    RESULT_NO_CONNECTION = 101,
    RESULT_NO_REQUEST = 102,
    RESULT_SEND_FAILED = 103,
    RESULT_STATUS = 104,       // a status other than 200; nothing handed out
    RESULT_BAD_FILE = 105,     // the file to send is missing, empty or unreadable
    RESULT_TOO_LARGE = 106,    // the reply is longer than the reply limit; nothing handed out
    // The request went out whole, but its reply did not come within the limits.
    RESULT_TOO_SLOW = 107,
    // The connection was lost after the request went out: before the status, or before
    // the reply's declared length.
    RESULT_CUT_OFF = 108,
    // What answered at the address is no share service: not found there, or a gateway
    // that could not reach it.
    RESULT_NO_SERVICE = 109,
    // A gateway in front of the service answered for it: it may have passed the request on,
    // and the service may have acted on it. 502: the gateway got no valid answer from it;
    // 504: the service did not answer the gateway in time.
    RESULT_GATEWAY = 110,
    RESULT_GATEWAY_TIMEOUT = 111,
    RESULT_EXCEPTION = 500     // the request could not be sent: unreachable, refused, timed out
  };
  // Body types: the program's texts are UTF-8 already, so both send them as they are.
  enum { BODY_AS_IS = 1, BODY_UTF8 = 2 };
  // Reply kinds: the bytes as received, or converted from UTF-8 to the ANSI code page.
  enum { REPLY_RAW = 1, REPLY_ANSI = 2 };

  CHttpClient();
  virtual ~CHttpClient();
  CHttpClient(const CHttpClient &) = delete;
  CHttpClient &operator=(const CHttpClient &) = delete;

  void SetServer(const char *pszServer, const char *pszObject, unsigned short nPort);
  // The limit of each step (connect, send, receive) of the following requests, and of
  // each request as a whole.
  void SetTimeout(DWORD dwMs) { m_dwTimeoutMs = dwMs; }
  void SetRequestLimit(DWORD dwMs) { m_dwRequestLimitMs = dwMs; }
  // The message for a request that failed on the way (no connection, lost, too slow,
  // too long); `otherwise` for the other results.
  static CloudTextId FailureText(int nResult, CloudTextId otherwise = CT_COUNT);
  // Whether the server got the whole request and may have acted on it, though the reply
  // that says so never came whole.
  static bool OutcomeUnknown(int nResult);
  int PostForm(const char *pBody, int nLength, const char **ppReply, int *pnReplyLength, int nBodyType,
               int nReplyKind);
  int PostMultipart(const char *pszFilePath, const char *pszFieldName, const char **ppReply, int *pnReplyLength,
                    int nBodyType, int nReplyKind);
  // A multipart request whose texts the caller made: the header lines, the text before the
  // file, the file's bytes, the text after them. Limits, results and reply as PostMultipart.
  int PostFile(const char *pszHeader, const CString &strBefore, const char *pszFilePath, const CString &strAfter,
               const char **ppReply, int *pnReplyLength, int nReplyKind);
  BOOL AddFormField(const char *pszName, const char *pszValue) { return m_body.AddFormField(pszName, pszValue); }
  BOOL AddFormFieldInt(const char *pszName, int nValue) { return m_body.AddFormFieldInt(pszName, nValue); }
  void BuildRequestHeader() { m_body.BuildRequestHeader(); }
  void BuildFilePartHeader(const char *pszFieldName, const char *pszFilePath) {
    m_body.BuildFilePartHeader(pszFieldName, pszFilePath);
  }
  void BuildClosingPart() { m_body.BuildClosingPart(); }
  const CMultipartBody &GetBody() const { return m_body; }
  // Size of the file (low 32 bits), 0 when no file matches the path.
  static DWORD GetLocalFileSize(const char *pszFilePath);
  // 1 when the whole reported length (or, without one, the whole reply) was written.
  BOOL DownloadToFile(const char *pszUrl, const char *pszLocalPath);

  // Conversions into the client's buffers (each terminated, valid until refilled).
  void SetRawBuffer(const char *pch, int nLength);
  void AnsiToUtf8(const char *pch, int nLength);
  void Utf8ToAnsi(const char *pch, int nLength);
  void Utf8ToWide(const char *pch, int nLength);
  void AnsiToWide(const char *pch, int nLength);
  void WideToUtf8(const wchar_t *pch, int nLength);
  void WideToAnsi(const wchar_t *pch, int nLength);
  const char *GetUtf8() const { return m_utf8.data(); }
  int GetUtf8Length() const { return static_cast<int>(m_utf8.size()) - 1; }
  const char *GetRaw() const { return m_raw.data(); }
  int GetRawLength() const { return static_cast<int>(m_raw.size()) - 1; }
  const wchar_t *GetWide() const { return m_wide.data(); }
  int GetWideLength() const { return static_cast<int>(m_wide.size()) - 1; }

 private:
  int HandOut(const CString &strReply, const char **ppReply, int *pnReplyLength, int nReplyKind);
  // The status and the reply, within the limits; RESULT_OK with the reply in *pReply.
  int ReadReply(CHttpFile &request, DWORD dwStart, CString *pReply) const;
  // Whether the request started at dwStart is past its limit.
  bool PastLimit(DWORD dwStart) const;
  // The result of a library failure, by whether the request had gone out whole.
  int Failure(DWORD dwStart, bool bSent, DWORD dwError) const;
  static void ToWide(unsigned nCodePage, const char *pch, int nLength, std::vector<wchar_t> *pOut);
  static void FromWide(unsigned nCodePage, const wchar_t *pch, int nLength, std::vector<char> *pOut);

  CMultipartBody m_body;
  unsigned short m_nPort = 80;
  CString m_strObject;
  CString m_strServer;
  DWORD m_dwTimeoutMs;
  DWORD m_dwRequestLimitMs;
  std::vector<char> m_utf8{0};
  std::vector<char> m_raw{0};
  std::vector<wchar_t> m_wide{0};
};
