// The firmware transfer over the network link, one transaction per cycle of the device
// I/O thread: the head firmware request out as one 65-byte report over TCP (the wake
// request as wake reports for 4 s), then the reply, each receive bounded by the
// command's time-out. A broken connection is reconnected a bounded number of times, and
// for a bounded while after HEXApply, when the module restarts with the processor;
// HEXEnd's reply is awaited for a while, and an update whose end is not confirmed is
// reported as such.
//
// Threads: wiring on the user-interface thread before the I/O thread starts; the rest
// on the I/O thread.
#pragma once
#include <functional>

#include "framework/WinTypes.h"

class CKTVCommand;
class CFirmwareImage;
class CMsgTarget;
class CNet_Socket;
class CStatusTextTarget;

struct NET_UPGRADE_LIMITS {
  DWORD dwWakeMs;          // wake reports go out this long: 4000
  DWORD dwWakeResendMs;    // after a failed wake send, before reconnecting: 2000
  DWORD dwSendRetryMs;     // after a failed send, before reconnecting: 1000
  DWORD dwResetPauseMs;    // after a reset connection: 2000
  DWORD dwEndReplyMs;      // how long HEXEnd's reply is awaited: 2000
  int nMaxReconnects;      // connect attempts per request, then the update fails: 3
  DWORD dwComeBackMs;      // after HEXApply the module restarts with the processor; it is
                           // tried for this long from the apply's send: 20000
  DWORD dwRetryMs;         // between two connect attempts: 500
};
extern const NET_UPGRADE_LIMITS g_NetUpgradeLimits;

class CNetUpgradeLink {
public:
  CNetUpgradeLink(CKTVCommand &engine, CNet_Socket &net, CFirmwareImage &image)
      : m_Command(engine), m_Net(net), m_Image(image) {}
  CNetUpgradeLink(const CNetUpgradeLink &) = delete;
  CNetUpgradeLink &operator=(const CNetUpgradeLink &) = delete;

  void SetOwner(CMsgTarget *pOwner) { m_pOwner = pOwner; }  // WM_LINK_FAILED
  void SetStatusText(CStatusTextTarget *pTip) { m_pTip = pTip; }
  void SetLimits(const NET_UPGRADE_LIMITS &limits) { m_Limits = limits; }
  void SetPause(std::function<bool(DWORD)> fn) { m_fnPause = std::move(fn); }
  // Tests: runs on the I/O thread right after each request went out, before its reply is
  // awaited (a test holds the thread there).
  void SetAfterWrite(std::function<void(int)> fn) { m_fnAfterWrite = std::move(fn); }
  void Begin() {
    m_nReconnects = 0;
    m_bFailed = FALSE;
    m_bApplySent = FALSE;
    m_dwDownSince = 0;
  }

  // I/O thread.
  BOOL NetUpgradeTransact();
  BOOL NetUpgradeWrite();
  BOOL NetUpgradeRead();

private:
  BOOL LinkDown();
  BOOL SendWake();
  BOOL SendRequest();
  BOOL ReadEndReply();
  BOOL Reconnect(DWORD dwPauseMs);
  BOOL InComeBackWindow() const;
  void PostFailed();
  void Status(const char *pszEn, const char *pszCn);
  bool Pause(DWORD dwMs);
  int ElapsedMs() const;

  CKTVCommand &m_Command;
  CNet_Socket &m_Net;
  CFirmwareImage &m_Image;
  CMsgTarget *m_pOwner = nullptr;
  CStatusTextTarget *m_pTip = nullptr;
  std::function<bool(DWORD)> m_fnPause;
  std::function<void(int)> m_fnAfterWrite;
  NET_UPGRADE_LIMITS m_Limits = g_NetUpgradeLimits;
  int m_nFwCommand = 0;
  int m_nReconnects = 0;  // of the head request
  DWORD m_dwStart = 0;
  BOOL m_bFailed = FALSE;  // told the view once; the step idles until the thread ends
  BOOL m_bApplySent = FALSE;
  DWORD m_dwApplySent = 0;  // when HEXApply first went out
  DWORD m_dwDownSince = 0;  // when the step first found the module's link down
};
