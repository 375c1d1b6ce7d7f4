// winsock2.h must come before anything that includes windows.h.
#include <winsock2.h>
#include <iphlpapi.h>

#include "link/win/Net_Socket.h"

#include <mbstring.h>

#include <cstdio>
#include <cstring>

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "framework/MsgTarget.h"
#include "link/win/Ping_Net_Thread.h"
#include "model/Globals.h"

int g_nNetPort = NET_DEFAULT_PORT;
const NET_SOCKET_LIMITS g_NetSocketLimits = {3000, 3000, 1000, 5000, 30000};

namespace {

const char kPingFormat[] = "ping.exe -n 1 %s";
const int kPingLineSize = 80;
const int kConnectSliceMs = 50;
const int kPingSliceMs = 50;

BOOL QuerySystemAdapters(std::vector<NET_ADAPTER> &arrAdapters) {
  ULONG nSize = sizeof(IP_ADAPTER_INFO);
  std::vector<BYTE> buf(nSize);
  DWORD dwResult = ::GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO *>(buf.data()), &nSize);
  if (dwResult == ERROR_BUFFER_OVERFLOW) {
    buf.assign(nSize, 0);
    dwResult = ::GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO *>(buf.data()), &nSize);
  }
  if (dwResult != ERROR_SUCCESS) return FALSE;
  for (IP_ADAPTER_INFO *p = reinterpret_cast<IP_ADAPTER_INFO *>(buf.data()); p; p = p->Next)
    arrAdapters.push_back({p->IpAddressList.IpAddress.String, p->IpAddressList.IpMask.String});
  return TRUE;
}

NET_ADAPTER_QUERY g_pfnAdapterQuery = &QuerySystemAdapters;

BOOL StartProcess(char *pszLine, STARTUPINFOA *pStart, PROCESS_INFORMATION *pProcess) {
  return ::CreateProcessA(nullptr, pszLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr, pStart, pProcess);
}
NET_PROCESS_START g_pfnProcessStart = &StartProcess;

// Errors of a start that says nothing about the program or the module: the system was short
// of something, or (under Wine) the new process ended before it was set up.
bool IsPassingStartFailure(DWORD dwError) {
  return dwError == ERROR_INTERNAL_ERROR || dwError == ERROR_NOT_ENOUGH_MEMORY || dwError == ERROR_OUTOFMEMORY ||
         dwError == ERROR_NO_SYSTEM_RESOURCES || dwError == ERROR_COMMITMENT_LIMIT;
}
const DWORD kStartAgainMs = 200;

// A dotted IPv4 address, or INADDR_NONE for anything else.
ULONG ParseAddress(const char *pszText) {
  // The system's parser stops at a blank and takes what stood before it.
  if (!pszText || !*pszText || strspn(pszText, "0123456789.") != strlen(pszText)) return INADDR_NONE;
  return ::inet_addr(pszText);
}

// Appends what waits in the pipe to szOut, never blocking; what does not fit is read and
// dropped, so that the program never waits on a full pipe.
void ReadWaitingOutput(HANDLE hPipe, char *szOut, int &nLength, int nRoom) {
  DWORD nAvail = 0;
  while (::PeekNamedPipe(hPipe, nullptr, 0, nullptr, &nAvail, nullptr) && nAvail > 0) {
    char buf[256];
    DWORD nRead = 0;
    if (!::ReadFile(hPipe, buf, nAvail < sizeof(buf) ? nAvail : sizeof(buf), &nRead, nullptr) || nRead == 0) return;
    const int nTake = nRead < static_cast<DWORD>(nRoom - 1 - nLength) ? static_cast<int>(nRead) : nRoom - 1 - nLength;
    memcpy(szOut + nLength, buf, nTake);
    nLength += nTake;
    szOut[nLength] = 0;
  }
}

// The probe's output on one line, for a message.
std::string TrimmedLines(const char *pszOut) {
  std::string s(pszOut);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  for (char &c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

struct PIPE_PAIR {
  HANDLE hRead = nullptr;
  HANDLE hWrite = nullptr;
  ~PIPE_PAIR() { CloseBoth(); }
  void CloseBoth() {
    if (hRead) ::CloseHandle(hRead);
    if (hWrite) ::CloseHandle(hWrite);
    hRead = hWrite = nullptr;
  }
  // The child inherits only its own end.
  BOOL Create(BOOL bChildReads) {
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    if (!::CreatePipe(&hRead, &hWrite, &sa, 0)) return FALSE;
    return ::SetHandleInformation(bChildReads ? hWrite : hRead, HANDLE_FLAG_INHERIT, 0);
  }
};

}  // namespace

void CNet_Socket::SetAdapterQuery(NET_ADAPTER_QUERY pfnQuery) {
  g_pfnAdapterQuery = pfnQuery ? pfnQuery : &QuerySystemAdapters;
}

void CNet_Socket::SetProcessStart(NET_PROCESS_START pfnStart) {
  g_pfnProcessStart = pfnStart ? pfnStart : &StartProcess;
}

CNet_Socket::CNet_Socket() : m_hSocket(INVALID_SOCKET), m_strPingFormat(kPingFormat) {
  memset(m_szPingOut, 0, sizeof(m_szPingOut));
  m_hInterrupt = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_pWatchdog = CPing_Net_Thread::Begin();
}

CNet_Socket::~CNet_Socket() {
  Close();
  if (m_pWatchdog) StopWatchdog(FALSE);
  if (m_hInterrupt) ::CloseHandle(m_hInterrupt);
}

void CNet_Socket::InterruptConnect(BOOL bOn) {
  if (!m_hInterrupt) return;
  if (bOn)
    ::SetEvent(m_hInterrupt);
  else
    ::ResetEvent(m_hInterrupt);
}

BOOL CNet_Socket::IsInterrupted() const {
  return m_hInterrupt && ::WaitForSingleObject(m_hInterrupt, 0) == WAIT_OBJECT_0;
}

// ---- watchdog -------------------------------------------------------------------------------

void CNet_Socket::StartWatchdog() {
  if (!m_pWatchdog) return;
  m_pWatchdog->StartTimer(this, NET_WATCHDOG_PERIOD);
}

void CNet_Socket::StopWatchdog(BOOL bTimerOnly) {
  if (!m_pWatchdog) return;
  m_pWatchdog->StopTimer();
  if (bTimerOnly) return;
  CPing_Net_Thread *pThread = m_pWatchdog;
  m_pWatchdog = nullptr;
  pThread->Quit(5000);
}

void CNet_Socket::Pause(int nMs, const std::atomic<BYTE> *pbTimerOn) {
  for (int nLeft = nMs; nLeft > 0 && *pbTimerOn; nLeft -= 50) ::Sleep(nLeft < 50 ? nLeft : 50);
}

void CNet_Socket::NotifyDeviceFound() {
  if (CMsgTarget *pNotify = m_pNotify.load())
    pNotify->PostMsg(WM_NET_DEVICE_FOUND, 0, 0);
}

int CNet_Socket::PollLink(const std::atomic<BYTE> *pbTimerOn) {
  if (!FindAdapter()) {
    if (*pbTimerOn) {
      m_bLinkUp = 0;
      m_nAnnounceRetries = NET_ANNOUNCE_RETRIES;  // a module found anew gets its retries
      Pause(m_Limits.nTickPause, pbTimerOn);
    }
    return m_bLinkUp;
  }
  if (!*pbTimerOn) return m_bLinkUp;
  if (!m_bLinkUp || m_bAnnounce) PingAndAnnounce(pbTimerOn);
  if (*pbTimerOn) Pause(m_Limits.nTickPause, pbTimerOn);
  return m_bLinkUp;
}

// A reply is stored whether or not the timer stopped meanwhile: a connect reads the flag.
// A ping cut short by an interrupt or by the timer's stop says nothing about the module:
// the flag and an announce asked for stay. The stop cuts it so that the thread that stops
// the timer never waits for a slow ping's start.
void CNet_Socket::PingAndAnnounce(const std::atomic<BYTE> *pbTimerOn) {
  m_bPingResult = Ping(pbTimerOn);
  if (!m_bPingResult) {
    if (!IsInterrupted() && *pbTimerOn) m_bLinkUp = 0;
    return;
  }
  if (LinkState().ModuleRestarting()) {
    // The module restarts after a firmware update; give it time before connecting.
    Pause(m_Limits.nUpgradeWait, pbTimerOn);
    if (!*pbTimerOn) {
      m_bLinkUp = 1;
      m_bAnnounce = 1;  // announced when the timer runs again
      return;
    }
  }
  LinkState().EndModuleRestart();
  // The view may connect before this thread runs again, and a connect needs the flag.
  m_bLinkUp = 1;
  m_bAnnounce = 0;  // an ask from before this point is answered by the notice below
  NotifyDeviceFound();
}

// ---- probes ---------------------------------------------------------------------------------

BOOL CNet_Socket::IsInSubnet(const char *pszAdapterAddr, const char *pszMask, const char *pszDevAddr) {
  ULONG nAddr = ParseAddress(pszAdapterAddr), nMask = ParseAddress(pszMask), nDev = ParseAddress(pszDevAddr);
  if (nAddr == INADDR_NONE || nDev == INADDR_NONE) return FALSE;
  const BYTE *pAddr = reinterpret_cast<const BYTE *>(&nAddr);
  const BYTE *pMask = reinterpret_cast<const BYTE *>(&nMask);
  const BYTE *pDev = reinterpret_cast<const BYTE *>(&nDev);
  BOOL bAnyFull = FALSE;
  for (int i = 0; i < 4; ++i) {
    if (pMask[i] != 255) continue;
    bAnyFull = TRUE;
    if (pAddr[i] != pDev[i]) return FALSE;
  }
  return bAnyFull;
}

BOOL CNet_Socket::IsDeviceInSubnet() {
  CSingleLock lock(&m_csAdapter, TRUE);
  return IsInSubnet(m_strAdapterAddr.GetString(), m_strAdapterMask.GetString(), g_strDevAddr.GetString());
}

BOOL CNet_Socket::FindAdapter() {
  std::vector<NET_ADAPTER> arrAdapters;
  if (!g_pfnAdapterQuery(arrAdapters)) return FALSE;
  CSingleLock lock(&m_csAdapter, TRUE);
  for (const NET_ADAPTER &adapter : arrAdapters) {
    m_strAdapterAddr = adapter.strAddr.c_str();
    m_strAdapterMask = adapter.strMask.c_str();
    if (IsDeviceInSubnet()) return TRUE;
  }
  return FALSE;
}

BOOL CNet_Socket::Ping(const std::atomic<BYTE> *pbKeepOn, std::string *pAccount) {
  CSingleLock lock(&m_csPing, TRUE);
  CString strAddr = g_strDevAddr;
  // Only a dotted address goes onto the command line.
  if (ParseAddress(strAddr.GetString()) == INADDR_NONE) return FALSE;
  char szLine[kPingLineSize];
  int n = snprintf(szLine, sizeof(szLine), m_strPingFormat.GetString(), strAddr.GetString());
  if (n < 0 || n >= kPingLineSize - 1) return FALSE;

  const DWORD dwFrom = ::GetTickCount();
  PIPE_PAIR outPipe, inPipe;
  if (!outPipe.Create(FALSE) || !inPipe.Create(TRUE)) {
    NotePingEnd("no pipe for its output", dwFrom, ::GetLastError());
    if (pAccount) *pAccount = GetPingEnd();
    return FALSE;
  }
  memset(m_szPingOut, 0, sizeof(m_szPingOut));
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdOutput = outPipe.hWrite;
  si.hStdError = outPipe.hWrite;
  si.hStdInput = inPipe.hRead;
  PROCESS_INFORMATION pi = {};
  if (!StartProbe(szLine, si, pi, dwFrom, pbKeepOn)) {
    NotePingEnd("its program did not start", dwFrom, ::GetLastError());
    if (pAccount) *pAccount = GetPingEnd();
    return FALSE;
  }
  // Our copies of the child's ends would keep the pipe from ever reporting its end.
  ::CloseHandle(outPipe.hWrite);
  outPipe.hWrite = nullptr;

  // Filled here and stored once: the other threads see the last ping's whole output.
  char szOut[sizeof(m_szPingOut)] = {};
  const PING_END end = CollectPingOutput(pi.hProcess, outPipe.hRead, szOut, sizeof(szOut), pbKeepOn);
  DWORD dwExit = 0;
  if (end != PING_ENDED) {
    ::TerminateProcess(pi.hProcess, 1);
    ::WaitForSingleObject(pi.hProcess, 1000);
  } else {
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
  }
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  memcpy(m_szPingOut, szOut, sizeof(m_szPingOut));
  static const char *const kEnds[] = {"its program ended", "past its limit", "cut short"};
  NotePingEnd(kEnds[end], dwFrom, dwExit);
  if (pAccount) *pAccount = GetPingEnd() + ", it said \"" + TrimmedLines(m_szPingOut) + "\"";
  // A reply that came before the limit counts; a ping cut short says nothing.
  return end != PING_CUT && _mbsstr(reinterpret_cast<const unsigned char *>(m_szPingOut),
                                    reinterpret_cast<const unsigned char *>("TTL=")) != nullptr;
}

BOOL CNet_Socket::StartProbe(char *pszLine, STARTUPINFOA &si, PROCESS_INFORMATION &pi, DWORD dwFrom,
                             const std::atomic<BYTE> *pbKeepOn) {
  for (;;) {
    if (g_pfnProcessStart(pszLine, &si, &pi)) return TRUE;
    const DWORD dwError = ::GetLastError();
    const bool bWithinLimit = static_cast<int>(::GetTickCount() - dwFrom) < m_Limits.nPingStart;
    const bool bKeptOn = (!pbKeepOn || *pbKeepOn) && !IsInterrupted();
    if (!IsPassingStartFailure(dwError) || !bWithinLimit || !bKeptOn) {
      ::SetLastError(dwError);
      return FALSE;
    }
    ::Sleep(kStartAgainMs);
  }
}

// The run's limit counts from the program's first output, and the start until then has
// a limit of its own: a start held up by a busy PC must not spend the probe's time.
CNet_Socket::PING_END CNet_Socket::CollectPingOutput(HANDLE hProcess, HANDLE hOutput, char *szOut, int nRoom,
                                                     const std::atomic<BYTE> *pbKeepOn) {
  HANDLE hWait[2] = {hProcess, m_hInterrupt};
  DWORD dwSince = ::GetTickCount();
  BOOL bTalking = FALSE;
  int nLength = 0;
  for (;;) {
    const DWORD dwWait = ::WaitForMultipleObjects(m_hInterrupt ? 2 : 1, hWait, FALSE, kPingSliceMs);
    // After the end this takes all it wrote.
    ReadWaitingOutput(hOutput, szOut, nLength, nRoom);
    if (dwWait == WAIT_OBJECT_0) return PING_ENDED;
    if (dwWait != WAIT_TIMEOUT || (pbKeepOn && !*pbKeepOn)) return PING_CUT;
    if (!bTalking && nLength > 0) {
      bTalking = TRUE;
      dwSince = ::GetTickCount();
    }
    const int nLimit = bTalking ? m_Limits.nPing : m_Limits.nPingStart;
    if (static_cast<int>(::GetTickCount() - dwSince) >= nLimit) return PING_LIMIT;
  }
}

void CNet_Socket::NotePingEnd(const char *pszEnd, DWORD dwFrom, DWORD dwCode) {
  m_dwPingEndMs = ::GetTickCount() - dwFrom;
  m_dwPingCode = dwCode;
  m_pszPingEnd = pszEnd;
}

std::string CNet_Socket::GetPingEnd() const {
  std::string s = std::string(m_pszPingEnd.load()) + " after " + std::to_string(m_dwPingEndMs.load()) + " ms";
  const DWORD dwCode = m_dwPingCode;
  return dwCode ? s + " (code " + std::to_string(dwCode) + ")" : s;
}

// ---- link -----------------------------------------------------------------------------------

BOOL CNet_Socket::IsOpen() const { return m_hSocket != INVALID_SOCKET; }

BOOL CNet_Socket::Connect() {
  if (!m_bLinkUp || !CanConnect()) return FailConnect("no module found");
  if (IsInterrupted()) return FailConnect("interrupted");
  std::string strPing;
  if (!Ping(nullptr, &strPing)) return FailConnect("no answer to the ping", 0, strPing);
  Close();  // a link left open would leak its socket and its library start
  WSADATA wsa;
  const int nStartError = ::WSAStartup(MAKEWORD(2, 0), &wsa);  // its error is its result
  if (nStartError != 0) return FailConnect("no socket library", nStartError);
  m_bWsaStarted = TRUE;
  if (wsa.wVersion != MAKEWORD(2, 0) || !OpenSocket()) {
    FailConnect("no socket", ::WSAGetLastError());
    Close();
    return FALSE;
  }
  if (!ConnectWithin(m_Limits.nConnect)) {
    Close();
    return FALSE;
  }
  FailConnect("");
  return TRUE;
}

BOOL CNet_Socket::FailConnect(const char *pszStep, int nSocketError, const std::string &strPing) {
  CSingleLock lock(&m_csConnectPing, TRUE);
  m_strConnectPing = strPing;
  m_nConnectError = nSocketError;
  m_pszConnectFailure = pszStep;
  return FALSE;
}

std::string CNet_Socket::GetConnectFailure() const {
  CSingleLock lock(&m_csConnectPing, TRUE);
  const char *pszStep = m_pszConnectFailure.load();
  const int nError = m_nConnectError;
  if (nError) return std::string(pszStep) + " (socket error " + std::to_string(nError) + ")";
  return m_strConnectPing.empty() ? std::string(pszStep) : std::string(pszStep) + " (its ping: " + m_strConnectPing + ")";
}

BOOL CNet_Socket::OpenSocket() {
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return FALSE;
  m_hSocket = s;
  // The ping probe's child inherits handles; it must not keep the link open.
  ::SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  int nZero = 0;
  DWORD dwSend = static_cast<DWORD>(m_nSendTimeout), dwRecv = static_cast<DWORD>(m_nRecvTimeout);
  ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char *>(&nZero), sizeof(nZero));
  ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char *>(&nZero), sizeof(nZero));
  ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char *>(&dwSend), sizeof(dwSend));
  m_nSocketRecvTimeout = -1;
  return ApplyReceiveTimeout(static_cast<int>(dwRecv));
}

// A blocking connect to an absent host waits for the system's own limit (many seconds);
// this one gives up after nMs.
BOOL CNet_Socket::ConnectWithin(int nMs) {
  SOCKET s = static_cast<SOCKET>(m_hSocket);
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = ParseAddress(g_strDevAddr.GetString());
  sa.sin_port = ::htons(static_cast<u_short>(g_nNetPort));
  if (sa.sin_addr.s_addr == INADDR_NONE || g_nNetPort <= 0 || g_nNetPort > 65535)
    return FailConnect("no valid address");
  u_long nNonBlocking = 1;
  if (::ioctlsocket(s, FIONBIO, &nNonBlocking) != 0) return FailConnect("no non-blocking mode", ::WSAGetLastError());
  if (::connect(s, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0) {
    if (::WSAGetLastError() != WSAEWOULDBLOCK) return FailConnect("connect refused at once", ::WSAGetLastError());
    if (!WaitConnected(nMs)) return FALSE;
    int nError = 0, nLen = sizeof(nError);
    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&nError), &nLen) != 0 || nError != 0) {
      return FailConnect("connect failed", nError);
    }
  }
  u_long nBlocking = 0;
  return ::ioctlsocket(s, FIONBIO, &nBlocking) == 0 ? TRUE : FailConnect("no blocking mode", ::WSAGetLastError());
}

// In short slices, so that an interrupt ends the wait at once.
BOOL CNet_Socket::WaitConnected(int nMs) {
  SOCKET s = static_cast<SOCKET>(m_hSocket);
  const DWORD dwStart = ::GetTickCount();
  for (;;) {
    if (IsInterrupted()) return FailConnect("interrupted");
    const int nLeft = nMs - static_cast<int>(::GetTickCount() - dwStart);
    if (nLeft <= 0) return FailConnect("no connect within its limit");
    const int nSlice = nLeft < kConnectSliceMs ? nLeft : kConnectSliceMs;
    fd_set wr, ex;
    FD_ZERO(&wr);
    FD_ZERO(&ex);
    FD_SET(s, &wr);
    FD_SET(s, &ex);
    timeval tv = {nSlice / 1000, (nSlice % 1000) * 1000};
    const int nReady = ::select(0, nullptr, &wr, &ex, &tv);
    if (nReady < 0) return FailConnect("waiting for the connect failed", ::WSAGetLastError());
    if (nReady > 0) {
      if (FD_ISSET(s, &wr)) return TRUE;
      int nError = 0, nLen = sizeof(nError);
      ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&nError), &nLen);
      return FailConnect("connect refused", nError);
    }
  }
}

BOOL CNet_Socket::Close() {
  if (m_hSocket != INVALID_SOCKET) {
    ::closesocket(static_cast<SOCKET>(m_hSocket));
    m_hSocket = INVALID_SOCKET;
  }
  if (m_bWsaStarted) {
    ::WSACleanup();
    m_bWsaStarted = FALSE;
  }
  return TRUE;
}

BOOL CNet_Socket::Send(const BYTE *pData, int nLength, int nFlags) {
  if (!IsOpen() || !pData || nLength <= 0) return FALSE;
  int n = ::send(static_cast<SOCKET>(m_hSocket), reinterpret_cast<const char *>(pData), nLength, nFlags);
  return n == nLength;
}

// The link's step is one receive within the socket's own time-out (set again only when a
// step asks for another): under Wine a select before the receive costs several more
// round trips to the wineserver, and the idle link makes this step many times a second.
// After a time-out the link is closed and connected anew, as a socket whose timed
// receive ran out should be.
NET_RECV_RESULT CNet_Socket::Receive(int &nLength, int nWaitMs) {
  nLength = 0;
  if (!IsOpen()) return NET_RECV_ERROR;
  if (nWaitMs < 0) nWaitMs = m_nRecvTimeout;
  // A time-out of 0 would have the socket wait for ever: such a step only looks.
  if (nWaitMs == 0) return ReceiveInto(NET_RX_SIZE, nLength, 0);
  if (!ApplyReceiveTimeout(nWaitMs)) return NET_RECV_ERROR;
  int n = ::recv(static_cast<SOCKET>(m_hSocket), reinterpret_cast<char *>(g_byNetRxBuf), NET_RX_SIZE, 0);
  return ResultOf(n, nLength);
}

NET_RECV_RESULT CNet_Socket::ReceiveShort(int &nLength, int nWaitMs) {
  return ReceiveInto(NET_RX_SHORT, nLength, nWaitMs);
}

NET_RECV_RESULT CNet_Socket::ReceiveInto(int nMax, int &nLength, int nWaitMs) {
  nLength = 0;
  if (!IsOpen()) return NET_RECV_ERROR;
  SOCKET s = static_cast<SOCKET>(m_hSocket);
  if (nWaitMs < 0) nWaitMs = m_nRecvTimeout;
  // The firmware's slices go on over the same connection after a time-out, so they wait
  // here and the socket's timed receive never runs out under them.
  fd_set rd;
  FD_ZERO(&rd);
  FD_SET(s, &rd);
  timeval tv = {nWaitMs / 1000, (nWaitMs % 1000) * 1000};
  int nReady = ::select(0, &rd, nullptr, nullptr, &tv);
  if (nReady == 0) return NET_RECV_TIMEOUT;
  if (nReady < 0) return NET_RECV_ERROR;
  return ResultOf(::recv(s, reinterpret_cast<char *>(g_byNetRxBuf), nMax, 0), nLength);
}

NET_RECV_RESULT CNet_Socket::ResultOf(int n, int &nLength) {
  if (n > 0) {
    nLength = n;
    return NET_RECV_DATA;
  }
  if (n == 0) return NET_RECV_CLOSED;
  switch (::WSAGetLastError()) {
    case WSAETIMEDOUT:
    case WSAEWOULDBLOCK:
      return NET_RECV_TIMEOUT;
    case WSAECONNRESET:
    case WSAECONNABORTED:
      return NET_RECV_CLOSED;
    default:
      return NET_RECV_ERROR;
  }
}

BOOL CNet_Socket::SetReceiveTimeout(int nMs) {
  m_nRecvTimeout = nMs;
  if (!IsOpen()) return FALSE;
  if (ApplyReceiveTimeout(nMs)) return TRUE;
  Close();
  return FALSE;
}

BOOL CNet_Socket::ApplyReceiveTimeout(int nMs) {
  if (nMs == m_nSocketRecvTimeout) return TRUE;
  DWORD dwMs = static_cast<DWORD>(nMs);
  if (::setsockopt(static_cast<SOCKET>(m_hSocket), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char *>(&dwMs),
                   sizeof(dwMs)) != 0)
    return FALSE;
  m_nSocketRecvTimeout = nMs;
  return TRUE;
}
