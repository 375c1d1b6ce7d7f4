#include "framework/win/ClosingKey.h"

namespace {

// The keys that close a box or a dialog.
const int kClosingKeys[] = {VK_RETURN, VK_ESCAPE, VK_SPACE};

// The key held since a modal window closed (0: none), and the hook that watches it.
thread_local int t_nKey = 0;
thread_local HHOOK t_hHook = nullptr;

bool IsRepeat(LPARAM lParam) { return (lParam & (1L << 30)) != 0; }

}  // namespace

void CClosingKey::AfterModalClosed() {
  for (int nKey : kClosingKeys) {
    // The thread's own state: down when the press that closed the window was taken here
    // and its release not yet.
    if (::GetKeyState(nKey) < 0) {
      t_nKey = nKey;
      if (!t_hHook)
        t_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &CClosingKey::OnMessage, nullptr, ::GetCurrentThreadId());
      return;
    }
  }
}

LRESULT CALLBACK CClosingKey::OnMessage(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HC_ACTION && wParam == PM_REMOVE) {
    MSG *pMsg = reinterpret_cast<MSG *>(lParam);
    if (Drops(*pMsg))
      pMsg->message = WM_NULL;
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// The key's repeats and their characters (the key codes watched are their own characters);
// its release or a fresh press ends the watch.
bool CClosingKey::Drops(const MSG &msg) {
  if (!t_nKey || static_cast<int>(msg.wParam) != t_nKey)
    return false;
  if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
    if (IsRepeat(msg.lParam))
      return true;
    if (msg.message == WM_KEYDOWN)
      Release();
  } else if (msg.message == WM_KEYUP) {
    Release();
  }
  return false;
}

void CClosingKey::Release() {
  t_nKey = 0;
  if (t_hHook)
    ::UnhookWindowsHookEx(t_hHook);
  t_hHook = nullptr;
}
