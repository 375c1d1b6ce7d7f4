// Test stand-ins for the windows the engine reports to: they record what arrives.
#pragma once
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "link/LinkGlobals.h"
#include "link/LinkLog.h"
#include "framework/MsgTarget.h"
#include "link/ProgressTarget.h"
#include "link/StatusTextTarget.h"

struct RecordedMsg {
  UINT nMsg;
  WPARAM wParam;
  LPARAM lParam;
  bool bSent;  // SendMsg rather than PostMsg
  bool operator==(const RecordedMsg &o) const {
    return nMsg == o.nMsg && wParam == o.wParam && lParam == o.lParam && bSent == o.bSent;
  }
};

// With checkLock set it also counts messages that arrive while another thread could not
// take g_csSend: the engine must never hold the lock while it posts or sends.
class CRecordingMsgTarget : public CMsgTarget {
public:
  void PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    msgs.push_back({nMsg, wParam, lParam, false});
    CheckLock();
  }
  LRESULT SendMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    msgs.push_back({nMsg, wParam, lParam, true});
    CheckLock();
    if (onSend) onSend();
    return 0;
  }
  std::vector<RecordedMsg> msgs;
  std::function<void()> onSend;
  bool checkLock = false;
  int lockHeld = 0;

private:
  void CheckLock() {
    if (!checkLock) return;
    bool bFree = false;
    std::thread t([&] {
      bFree = g_csSend.TryLock();
      if (bFree) g_csSend.Unlock();
    });
    t.join();
    if (!bFree) ++lockHeld;
  }
};

class CRecordingProgress : public CProgressTarget {
public:
  int GetPos() override { return pos; }
  int GetUpper() override { return upper; }
  void SetPos(int n) override {
    pos = n;
    ++sets;
  }
  int pos = 0, upper = 100, sets = 0;
};

class CRecordingText : public CStatusTextTarget {
public:
  void SetStatusText(const char *psz) override { texts.push_back(psz); }
  std::vector<std::string> texts;
};

class CRecordingLog : public CLinkLog {
public:
  void LogLine(const char *psz) override { lines.push_back(psz); }
  std::vector<std::string> lines;
};
