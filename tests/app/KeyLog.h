// KeyLog: the keys that the thread which makes it takes out of its queue, as its loops see
// them (key, repeat, the title of the top-level window they go to), for the message of a failing case.
#pragma once
#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "framework/TextConv.h"
#include "tests/controls/WindowFinder.h"

class KeyLog {
public:
  KeyLog() {
    s_pLog = this;
    m_hHook = SetWindowsHookExW(WH_GETMESSAGE, &KeyLog::OnMessage, nullptr, GetCurrentThreadId());
  }
  ~KeyLog() {
    UnhookWindowsHookEx(m_hHook);
    s_pLog = nullptr;
  }
  std::string Text() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strText;
  }

private:
  static const char *NameOf(UINT nMessage) {
    switch (nMessage) {
      case WM_KEYDOWN:
        return "down";
      case WM_KEYUP:
        return "up";
      case WM_CHAR:
        return "char";
      default:
        return "other";
    }
  }
  static LRESULT CALLBACK OnMessage(int nCode, WPARAM wParam, LPARAM lParam) {
    const MSG *p = reinterpret_cast<const MSG *>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pLog && p->message >= WM_KEYFIRST && p->message <= WM_KEYLAST) {
      char sz[200];
      snprintf(sz, sizeof sz, "\n  %s %02x%s to %s", NameOf(p->message), static_cast<unsigned>(p->wParam),
               (p->lParam & (1L << 30)) ? " (repeat)" : "",
               WideToUtf8(finder::TitleOf(GetAncestor(p->hwnd, GA_ROOT)).c_str()).GetString());
      std::lock_guard<std::mutex> lock(s_pLog->m_mutex);
      s_pLog->m_strText += sz;
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
  }
  static KeyLog *s_pLog;
  HHOOK m_hHook;
  std::mutex m_mutex;
  std::string m_strText;
};
inline KeyLog *KeyLog::s_pLog = nullptr;

