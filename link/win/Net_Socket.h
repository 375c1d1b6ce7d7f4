// The TCP client of the processor's Wi-Fi module, with the probes its watchdog runs:
// the adapter subnet test and the ping probe. The same device frames as on USB travel
// over the link unchanged. Construction starts the watchdog thread; StartWatchdog starts
// its 500 ms ticks.
//
// Every wait is bounded: connect, send and each receive step have their own limits, the
// ping probe ends after its limit, and a tick's pauses end early when the timer stops.
// The header stays free of the socket headers so that any window code may include it.
#pragma once
#include "framework/WinTypes.h"
#include "framework/CriticalSection.h"
#include "framework/String.h"
#include "framework/win/Wnd.h"

#include <atomic>
#include <string>
#include <vector>

class CPing_Net_Thread;
class CMsgTarget;

// TCP port of the module (8899 unless the settings change it).
extern int g_nNetPort;

#define NET_DEFAULT_PORT 8899
#define NET_RX_SIZE 400     // one receive step, the size of g_byNetRxBuf
#define NET_RX_SHORT 16     // one receive step of the firmware transfer
#define NET_WATCHDOG_PERIOD 500  // ms between watchdog ticks
#define NET_ANNOUNCE_RETRIES 3   // announcements again of a module whose connect failed

// What one receive step found. The length is above 0 only with NET_RECV_DATA.
enum NET_RECV_RESULT {
  NET_RECV_DATA,     // bytes arrived
  NET_RECV_CLOSED,   // the peer closed or reset the connection
  NET_RECV_TIMEOUT,  // nothing arrived within the limit
  NET_RECV_ERROR,    // no link, or a socket error
};

// Time limits of the link and its probes, in ms.
struct NET_SOCKET_LIMITS {
  int nConnect;      // TCP connect: 3000 (a blocking connect would wait the system's own limit)
  int nPing;         // the ping program's run from its first output: 3000, then it is ended
  int nTickPause;    // after each watchdog tick: 1000
  int nUpgradeWait;  // before announcing the module after a firmware update: 5000
  // The ping program's start until its first output: 30000. On a busy PC starting a
  // process can take longer than the whole run, and that says nothing about the module.
  int nPingStart;
};
extern const NET_SOCKET_LIMITS g_NetSocketLimits;

// One adapter as the subnet test sees it: its first IPv4 address and mask, dotted.
struct NET_ADAPTER {
  std::string strAddr;
  std::string strMask;
};
// Lists the PC's adapters; FALSE when the system cannot tell.
typedef BOOL (*NET_ADAPTER_QUERY)(std::vector<NET_ADAPTER> &arrAdapters);
// Starts the probe's program (CreateProcess with inherited handles); FALSE with the
// system's error set when it did not start.
typedef BOOL (*NET_PROCESS_START)(char *pszLine, STARTUPINFOA *pStart, PROCESS_INFORMATION *pProcess);

class CNet_Socket : public CWnd {
public:
  CNet_Socket();
  ~CNet_Socket() override;

  // Watchdog: StartWatchdog does nothing while the timer already runs.
  void StartWatchdog();
  void StopWatchdog(BOOL bTimerOnly);
  CPing_Net_Thread *GetWatchdog() const { return m_pWatchdog; }

  // The link.
  BOOL Connect();
  BOOL Close();  // closes what is open; safe to call again
  BOOL IsOpen() const;
  BOOL Send(const BYTE *pData, int nLength, int nFlags = 0);
  // One receive step into g_byNetRxBuf; nWaitMs < 0 waits the receive time-out.
  NET_RECV_RESULT Receive(int &nLength, int nWaitMs = -1);
  NET_RECV_RESULT ReceiveShort(int &nLength, int nWaitMs = -1);
  BOOL SetReceiveTimeout(int nMs);
  BOOL CanConnect() { return TRUE; }

  // Probes. The ping ends early, and fails, on the interrupt and when *pbKeepOn clears.
  // *pAccount (when given): how it ended and what it said, taken before another ping can start.
  BOOL Ping(const std::atomic<BYTE> *pbKeepOn = nullptr, std::string *pAccount = nullptr);
  BOOL FindAdapter();
  BOOL IsDeviceInSubnet();
  BOOL CheckSubnet() { return FindAdapter(); }
  BOOL IsNetworkAvailable() { return FindAdapter(); }
  // The subnet rule: every octet where the mask octet is 255 is equal in the adapter's
  // and the device's address, and at least one mask octet is 255.
  static BOOL IsInSubnet(const char *pszAdapterAddr, const char *pszMask, const char *pszDevAddr);
  // One watchdog tick; answers the link flag.
  int PollLink(const std::atomic<BYTE> *pbTimerOn);

  int IsLinkUp() const { return m_bLinkUp; }
  void SetLinkUp(int bUp) { m_bLinkUp = bUp; }
  // The watchdog's next tick pings the module again and announces it once it answers, as
  // after start-up. The link flag stays as it is meanwhile: the module is still there for
  // a connect, and only a failed ping clears the flag.
  void Rediscover() {
    m_nAnnounceRetries = NET_ANNOUNCE_RETRIES;
    m_bAnnounce = 1;
  }
  // A module may answer pings before it takes connects (it is still starting): after a
  // failed connect the watchdog pings and announces it again, a few times per discovery.
  BOOL CanAnnounceAgain() const { return m_nAnnounceRetries > 0; }
  void AnnounceAgain() {
    if (m_nAnnounceRetries <= 0) return;
    --m_nAnnounceRetries;
    m_bAnnounce = 1;
  }
  // TRUE: a ping or connect in progress on another thread ends at once and fails, and so
  // does every new one; FALSE allows them again.
  void InterruptConnect(BOOL bOn);
  const char *GetPingOutput() const { return m_szPingOut; }
  // How the last ping ended: its program not started, ended, past a limit or cut short,
  // and after how long; the output alone cannot tell these apart.
  std::string GetPingEnd() const;
  // Where the last connect gave up ("" after a success), with the socket error of that step
  // or, when its ping failed, that ping's end and output.
  std::string GetConnectFailure() const;

  // Seams. WM_NET_DEVICE_FOUND goes to the target, nowhere while none is set (the view
  // sets itself once its window exists; the watchdog may run before that).
  void SetNotifyTarget(CMsgTarget *pTarget) { m_pNotify = pTarget; }
  // The probe's command line, with one %s for the address.
  void SetPingCommand(const char *pszFormat) { m_strPingFormat = pszFormat; }
  void SetLimits(const NET_SOCKET_LIMITS &limits) { m_Limits = limits; }
  // Null restores the system's adapter list.
  static void SetAdapterQuery(NET_ADAPTER_QUERY pfnQuery);
  // Null restores the system's process start.
  static void SetProcessStart(NET_PROCESS_START pfnStart);

private:
  NET_RECV_RESULT ReceiveInto(int nMax, int &nLength, int nWaitMs);
  static NET_RECV_RESULT ResultOf(int nReceived, int &nLength);
  BOOL ApplyReceiveTimeout(int nMs);  // on the open socket, unless it holds that one
  BOOL OpenSocket();
  BOOL ConnectWithin(int nMs);
  BOOL WaitConnected(int nMs);
  BOOL IsInterrupted() const;
  // Records where a connect gave up ("" for none), with the socket's error where a socket
  // call failed or the account of the ping that failed; FALSE.
  BOOL FailConnect(const char *pszStep, int nSocketError = 0, const std::string &strPing = std::string());
  void NotifyDeviceFound();
  void PingAndAnnounce(const std::atomic<BYTE> *pbTimerOn);
  // Reads the ping program's output into szOut (kept to nRoom - 1 bytes, terminated) until
  // the program ends, a limit passes or the ping is cut short, and says which.
  enum PING_END { PING_ENDED, PING_LIMIT, PING_CUT };
  PING_END CollectPingOutput(HANDLE hProcess, HANDLE hOutput, char *szOut, int nRoom,
                             const std::atomic<BYTE> *pbKeepOn);
  // Starts the probe; a start the system failed for a passing cause is made again until
  // the start's limit (from dwFrom) has passed or the ping is cut short.
  BOOL StartProbe(char *pszLine, STARTUPINFOA &si, PROCESS_INFORMATION &pi, DWORD dwFrom,
                  const std::atomic<BYTE> *pbKeepOn);
  // dwCode: the error of a step that failed, or the exit code of the program.
  void NotePingEnd(const char *pszEnd, DWORD dwFrom, DWORD dwCode = 0);
  static void Pause(int nMs, const std::atomic<BYTE> *pbTimerOn);

  UINT_PTR m_hSocket;                   // SOCKET; INVALID_SOCKET when closed
  CPing_Net_Thread *m_pWatchdog = nullptr;
  std::atomic<int> m_bLinkUp{0};
  std::atomic<int> m_bAnnounce{0};         // ping and announce again; taken by the watchdog's tick
  std::atomic<int> m_nAnnounceRetries{NET_ANNOUNCE_RETRIES};  // left for the module found last
  HANDLE m_hInterrupt = nullptr;        // manual-reset: connects give up while it is set
  int m_nSendTimeout = 1000;
  int m_nRecvTimeout = 1000;
  int m_nSocketRecvTimeout = -1;        // what the open socket holds; -1: not known
  char m_szPingOut[1024];
  std::atomic<const char *> m_pszPingEnd{"none yet"};
  std::atomic<DWORD> m_dwPingEndMs{0};   // from its start to that end
  std::atomic<DWORD> m_dwPingCode{0};    // the failed step's error or the exit code
  std::atomic<const char *> m_pszConnectFailure{""};
  std::atomic<int> m_nConnectError{0};
  std::string m_strConnectPing;         // the failed connect's ping; the three under m_csConnectPing
  CString m_strAdapterMask;
  CString m_strAdapterAddr;
  int m_bPingResult = 0;

  BOOL m_bWsaStarted = FALSE;           // one WSAStartup is held by the open link
  CCriticalSection m_csAdapter;         // the subnet test runs on three threads
  CCriticalSection m_csPing;            // so may the ping probe
  mutable CCriticalSection m_csConnectPing;
  std::atomic<CMsgTarget *> m_pNotify{nullptr};
  CString m_strPingFormat;
  NET_SOCKET_LIMITS m_Limits = g_NetSocketLimits;
};
