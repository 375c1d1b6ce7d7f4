// The network transaction of the device I/O thread: the head request out in one send,
// the reply in through receive steps fed to the command engine, within the receive
// time-out per step and the limit per transaction; a broken connection is repaired by
// reconnecting while the processor's subnet is still present. The main view owns one
// and forwards its network transaction members to it.
//
// Threads: everything here runs on the I/O thread, except the wiring, which the view
// sets before the link opens.
#pragma once
#include <atomic>
#include <functional>

#include "framework/WinTypes.h"

class CKTVCommand;
class CMsgTarget;
class CNet_Socket;
class CSendData;

// Time limits of the network transaction. A limit is exceeded when the elapsed time is
// strictly greater (the transaction limit counts whole seconds).
struct NET_TIME_LIMITS {
  int nTransactionSec;    // from the transaction start to a complete reply: 4
  DWORD dwReconnectMs;    // pause between closing and reconnecting: 2000
  DWORD dwResetWaitMs;    // after the Wi-Fi module reset request, until g_bBusy clears: 30000
  DWORD dwResetResultMs;  // then until WM_WIFI_RESET_RESULT: 4000
  int nRecvStepMs;        // the socket's receive time-out; one step without data ends the try: 1000
};
extern const NET_TIME_LIMITS g_NetTimeLimits;

// Sends of one request before the link is given up.
#define NET_MAX_SENDS 2

class CNetLink {
public:
  CNetLink(CKTVCommand &engine, CNet_Socket &net) : m_Command(engine), m_Net(net) {}
  CNetLink(const CNetLink &) = delete;
  CNetLink &operator=(const CNetLink &) = delete;

  // Wiring (set before the link opens).
  void SetOwner(CMsgTarget *pOwner) { m_pOwner = pOwner; }  // WM_LINK_FAILED, WM_WIFI_RESET_RESULT
  void SetChangeSource(std::function<CSendData *()> fn) { m_fnNextChange = std::move(fn); }
  void SetConnectedFlag(const std::atomic<int> *pConnected) { m_pConnected = pConnected; }
  void SetTimeLimits(const NET_TIME_LIMITS &limits) { m_Limits = limits; }
  void SetSleep(std::function<void(DWORD)> fn) { m_fnSleep = std::move(fn); }

  // I/O thread.
  BOOL NetTransact();
  BOOL NetSend();
  BOOL NetReceive();
  int GetRxLength() const { return m_nNetRxLen; }
  // Close, pause, connect; a frame half assembled from the old connection is dropped.
  BOOL Reconnect(DWORD dwPauseMs);

private:
  BOOL QueueNextChange();
  void PostLinkFailed(LPARAM lParam);
  void Pause(DWORD dwMs);
  BOOL ReconnectOrFail(LPARAM lParam);
  int ElapsedMs() const;

  CKTVCommand &m_Command;
  CNet_Socket &m_Net;
  CMsgTarget *m_pOwner = nullptr;
  std::function<CSendData *()> m_fnNextChange;
  std::function<void(DWORD)> m_fnSleep;
  const std::atomic<int> *m_pConnected = nullptr;
  NET_TIME_LIMITS m_Limits = g_NetTimeLimits;
  int m_nNetRxLen = 0;
};
