// The upload page's two uploads that no command calls: one file to the test server of the
// local network, and a preset pair to the share server.
#include "presets/win/UpDownDataDlg.h"

#include "framework/File.h"
#include "presets/CloudReply.h"
#include "presets/MultipartBody.h"
#include "presets/ShareServer.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <vector>

namespace {

const char kTestBoundary[] = "*-*-*";
const char kPairBoundary[] = "---------------------------4k5g9a074i5hhrfcgsu";
const UINT kTestPiece = 20480;
const UINT kPairPiece = 65536;
// The declared length of a request is 32 bits.
const uint64_t kLargestFile = 0x7fffffff;

// The test server's field and file name by the file's extension: preset files and
// pictures, nothing else.
const char *TestField(const CString &strExt) {
  for (const char *ext : {"jssh", "jsah"}) {
    if (strExt.CompareNoCase(ext) == 0)
      return "file";
  }
  for (const char *ext : {"bmp", "jpg", "jpeg"}) {
    if (strExt.CompareNoCase(ext) == 0)
      return "image";
  }
  return nullptr;
}

CString Closing(const char *pszBoundary) {
  CString s;
  s.Format("\r\n--%s--\r\n", pszBoundary);
  return s;
}

// Exactly dwSize bytes of the file in pieces; FALSE when the file ends before. The pair
// upload traces each piece's place to the debugger.
BOOL SendPieces(CHttpFile &request, CFile &file, DWORD dwSize, UINT nPiece, bool bTrace) {
  std::vector<char> piece(nPiece);
  for (DWORD dwSent = 0; dwSent < dwSize;) {
    if (bTrace) {
      CString trace;
      trace.Format("%u / %u\n", static_cast<unsigned>(dwSent), static_cast<unsigned>(dwSize));
      ::OutputDebugStringA(trace);
    }
    const UINT n = file.Read(piece.data(), static_cast<UINT>(std::min<DWORD>(nPiece, dwSize - dwSent)));
    if (n == 0)
      return FALSE;
    request.Write(piece.data(), n);
    dwSent += n;
  }
  return TRUE;
}

void Write(CHttpFile &request, const CString &strText) {
  request.Write(strText.GetString(), static_cast<UINT>(strText.GetLength()));
}

// The whole reply; FALSE when it is longer than any reply of the servers can be.
BOOL ReadAll(CHttpFile &request, CString *pReply) {
  char buf[1024];
  for (UINT n; (n = request.Read(buf, sizeof buf)) > 0;) {
    if (static_cast<DWORD>(pReply->GetLength()) + n > SHARE_SERVER_REPLY_LIMIT)
      return FALSE;
    pReply->Append(buf, static_cast<int>(n));
  }
  return TRUE;
}

// A status of 200 to 299 and the whole reply, not empty.
BOOL ReadAccepted(CHttpFile &request, CString *pReply) {
  DWORD dwStatus = 0;
  return request.QueryInfoStatusCode(dwStatus) && dwStatus >= 200 && dwStatus <= 299 && ReadAll(request, pReply) &&
         !pReply->IsEmpty();
}

}  // namespace

CString CUpDownDataDlg::GetNamePart(const char *pszPath) {
  const CString name = CMultipartBody::BaseName(pszPath);
  const int nDot = name.ReverseFind('.');
  return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

CString CUpDownDataDlg::BuildTestPartHeader(const char *pszField, const char *pszFileName, const char *pszExt) {
  CString s;
  s.Format("--%s\r\nContent-Disposition: form-data; name =\"%s\"; filename=\"%s\"\r\nContent-Type: json/x-%s\r\n\r\n",
           kTestBoundary, pszField, CMultipartBody::QuoteSafe(pszFileName).GetString(), pszExt);
  return s;
}

CString CUpDownDataDlg::BuildPairHeader() {
  CString s;
  s.Format("Content-Type: multipart/form-data;charset=UTF-8;boundary=%s\r\n", kPairBoundary);
  return s;
}

CString CUpDownDataDlg::BuildPairPartHeader(const char *pszField, const char *pszFileName, const char *pszType) {
  CString s;
  s.Format("\r\n--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\nContent-Type: %s\r\n\r\n",
           kPairBoundary, pszField, pszFileName, pszType);
  return s;
}

CString CUpDownDataDlg::BuildPairClosing() { return Closing(kPairBoundary); }

CString CUpDownDataDlg::UploadFileToTestServer(const char *pszFilePath) {
  const CString ext = GetNamePart(pszFilePath);
  const char *pszField = TestField(ext);
  CFile file;
  if (!pszField || !file.Open(pszFilePath, CFile::modeRead | CFile::typeBinary))
    return CString();
  try {
    const uint64_t nSize = file.GetLength();
    if (nSize > kLargestFile)
      return CString();
    CInternetSession session("UploadFile");
    session.SetTimeouts(SHARE_SERVER_TIMEOUT_MS);
    std::unique_ptr<CHttpConnection> connection(
        session.GetHttpConnection(TEST_UPLOAD_SERVER_ADDRESS, TEST_UPLOAD_SERVER_PORT));
    std::unique_ptr<CHttpFile> request(connection ? connection->OpenRequest("POST", TEST_UPLOAD_PATH, nullptr, 1,
                                                                            nullptr, nullptr,
                                                                            INTERNET_FLAG_EXISTING_CONNECT)
                                                  : nullptr);
    if (!request)
      return CString();
    CString header;
    header.Format("Content-Type: multipart/form-data; boundary=%s\r\n", kTestBoundary);
    request->AddRequestHeaders(header, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    const CString part = BuildTestPartHeader(pszField, CMultipartBody::BaseName(pszFilePath), ext);
    const CString closing = Closing(kTestBoundary);
    request->SendRequestEx(static_cast<DWORD>(part.GetLength() + nSize + closing.GetLength()));
    Write(*request, part);
    if (!SendPieces(*request, file, static_cast<DWORD>(nSize), kTestPiece, false))
      return CString();  // the request is dropped unfinished
    Write(*request, closing);
    request->EndRequest();
    CString reply, key;
    if (ReadAccepted(*request, &reply) && CCloudReply::ParseDataKey(reply, &key) == CCloudReply::REPLY_OK)
      return key;
  } catch (const CException &) {
  }
  return CString();
}

// The all-presets part goes empty: the routine is given one file, the single preset.
int CUpDownDataDlg::UploadPresetPair(const char *pszFilePath) {
  CFile file;
  if (!file.Open(pszFilePath, CFile::modeRead | CFile::typeBinary)) {
    ShowMessage(CT_CANNOT_OPEN_FILE);
    return 0;
  }
  int nStored = 0;
  try {
    const uint64_t nSize = file.GetLength();
    if (nSize > kLargestFile) {
      ShowMessage(CT_CANNOT_OPEN_FILE);
      return 0;
    }
    if (!m_internet) {
      m_internet.reset(new CInternetSession());
      m_internet->SetTimeouts(SHARE_SERVER_TIMEOUT_MS);
    }
    m_pRequest.reset();
    m_pConnection.reset(m_internet->GetHttpConnection(SHARE_SERVER_ADDRESS, SHARE_SERVER_PORT));
    if (m_pConnection)
      m_pRequest.reset(m_pConnection->OpenRequest("POST", SHARE_PATH_UPLOAD, nullptr, 1, nullptr, nullptr,
                                                  INTERNET_FLAG_EXISTING_CONNECT));
    if (m_pRequest) {
      m_pRequest->AddRequestHeaders(BuildPairHeader(), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
      const CString single = BuildPairPartHeader("single_file", ".jssh", "jssh/jssh");
      const CString all = BuildPairPartHeader("all_file", ".jsah", "jsah/jsah");
      const CString closing = BuildPairClosing();
      m_pRequest->SendRequestEx(
          static_cast<DWORD>(single.GetLength() + nSize + all.GetLength() + closing.GetLength()));
      Write(*m_pRequest, single);
      if (SendPieces(*m_pRequest, file, static_cast<DWORD>(nSize), kPairPiece, true)) {
        Write(*m_pRequest, all);
        Write(*m_pRequest, closing);
        m_pRequest->EndRequest();
        CString reply;
        nStored = ReadAccepted(*m_pRequest, &reply) &&
                  CCloudReply::ParseCode(CCloudReply::FirstLine(reply, reply.GetLength())) == CCloudReply::REPLY_OK;
      }
    }
  } catch (const CException &e) {
    MessageBox(e.what());
    nStored = 0;
  }
  // No connection stays open between uploads.
  m_pRequest.reset();
  m_pConnection.reset();
  return nStored;
}
