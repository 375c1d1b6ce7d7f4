// Helpers of the network tests: a thread-safe message recorder, fake adapter lists and
// ping commands, and a bounded wait that keeps the calling thread's messages flowing.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "framework/MsgTarget.h"
#include "link/win/NetLink.h"
#include "link/win/Net_Socket.h"
#include "tests/net/SimNetServer.h"

class CLockedMsgTarget : public CMsgTarget {
public:
  void PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_msgs.push_back({nMsg, wParam, lParam});
  }
  LRESULT SendMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    PostMsg(nMsg, wParam, lParam);
    return 0;
  }
  int Count(UINT nMsg) {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const MSG_REC &m : m_msgs) n += m.nMsg == nMsg;
    return n;
  }
  LPARAM LastLParam(UINT nMsg) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_msgs.rbegin(); it != m_msgs.rend(); ++it)
      if (it->nMsg == nMsg) return it->lParam;
    return -1;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_msgs.clear();
  }

private:
  struct MSG_REC {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::mutex m_mutex;
  std::vector<MSG_REC> m_msgs;
};

// Ping stand-ins: cmd.exe prints what a reply or a lost request looks like.
#define FAKE_PING_REPLY "cmd.exe /c echo Reply from %s: bytes=32 time=1ms TTL=64"
#define FAKE_PING_LOST "cmd.exe /c echo Request timed out. %s"

// The view tests' ping: the stand-in answers at once, but starting cmd.exe, or a connect,
// on a busy machine can take longer than the program's 3 s limits, and a module found but
// not connected is not announced again; so these tests give both room (the limits' own
// tests keep them).
const int kSlowMachineProbeMs = 30000;

inline void GiveSocketRoom(CNet_Socket &socket) {
  NET_SOCKET_LIMITS limits = g_NetSocketLimits;
  limits.nPing = kSlowMachineProbeMs;
  limits.nConnect = kSlowMachineProbeMs;
  socket.SetLimits(limits);
}

inline void UseFakePing(CNet_Socket &socket) {
  socket.SetPingCommand(FAKE_PING_REPLY);
  GiveSocketRoom(socket);
}

// The link of view tests that do not test its time-outs: the in-process simulator's reply
// can take longer than the program's 1 s receive step on a busy machine, and a link that
// failed so would not be found again while the module still answers its ping.
inline void GiveLinkRoom(CNetLink &link) {
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.nTransactionSec = 20;
  limits.nRecvStepMs = 5000;
  link.SetTimeLimits(limits);
}

// The fake adapter list the tests switch between.
struct FakeAdapters {
  static std::vector<NET_ADAPTER> &List() {
    static std::vector<NET_ADAPTER> list;
    return list;
  }
  static std::mutex &Mutex() {
    static std::mutex m;
    return m;
  }
  static void Set(std::vector<NET_ADAPTER> list) {
    std::lock_guard<std::mutex> lock(Mutex());
    List() = std::move(list);
  }
  static BOOL Query(std::vector<NET_ADAPTER> &out) {
    std::lock_guard<std::mutex> lock(Mutex());
    out = List();
    return TRUE;
  }
};

// Waits until pred holds or nMs pass, dispatching the calling thread's messages (the
// watchdog's timer is a timer of this thread).
inline bool PumpMessagesUntil(const std::function<bool()> &pred, DWORD nMs) {
  DWORD dwStart = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - dwStart > nMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  return true;
}

inline DWORD Elapsed(DWORD dwStart) { return GetTickCount() - dwStart; }

// A step that ended by a cause of its own (a refusal, a closed peer, a limit of a few
// seconds) took less than this: far above what a starved machine adds, and far below the
// ten-minute limits the tests set where the other cause would have to wait.
const DWORD kEndedMs = 60000;
const int kFarMs = 600000;

// What tells the causes of a link that did not come up apart: whether the watchdog found
// the module, the connects the simulator took and whether it still serves one, where the
// program's last connect gave up, and what the last ping answered.
inline std::string LinkDiagnosis(const CNet_Socket &socket, const CSimNetServer &server) {
  std::string s = "module found " + std::to_string(socket.IsLinkUp()) + ", connects taken " +
                  std::to_string(server.Accepted()) + ", one served now " + std::to_string(server.Serving());
  const std::string strFailure = socket.GetConnectFailure();
  s += strFailure.empty() ? ", the last connect connected" : ", the last connect gave up: " + strFailure;
  std::string strPing = socket.GetPingOutput();
  while (!strPing.empty() && (strPing.back() == '\n' || strPing.back() == '\r'))
    strPing.pop_back();
  return s + "; the last ping: " + socket.GetPingEnd() + ", it said \"" + strPing + "\"";
}
