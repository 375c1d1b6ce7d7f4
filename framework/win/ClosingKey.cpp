#include "framework/win/ClosingKey.h"

namespace {

// The keys that close a box or a dialog on their press.
const int kClosingKeys[] = {VK_RETURN, VK_ESCAPE};

// The key held since a modal window closed (0: none), and the hook that watches it.
thread_local int t_nKey = 0;
thread_local HHOOK t_hHook = nullptr;

// The key was already down: a held key's repeat, or a character made from one.
bool IsRepeat(LPARAM lParam) { return (lParam & (1L << 30)) != 0; }

}  // namespace

// The thread's own key state says down when the press that closed the window was taken
// here and its release not yet.
void CClosingKey::AfterModalClosed() {
  for (int nKey : kClosingKeys) {
    if (::GetKeyState(nKey) < 0) {
      t_nKey = nKey;
      if (!t_hHook)
        t_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &CClosingKey::OnMessage, nullptr, ::GetCurrentThreadId());
      return;
    }
  }
}

// Seen as the message leaves the queue, before any loop, filter or dialog manager.
LRESULT CALLBACK CClosingKey::OnMessage(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HC_ACTION && wParam == PM_REMOVE) {
    MSG *pMsg = reinterpret_cast<MSG *>(lParam);
    if (Drops(*pMsg))
      pMsg->message = WM_NULL;
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// The key's repeats and their characters (the keys watched are their own characters),
// and its release, which ends the watch; a fresh press ends it and goes through.
bool CClosingKey::Drops(const MSG &msg) {
  if (!t_nKey || static_cast<int>(msg.wParam) != t_nKey)
    return false;
  switch (msg.message) {
    case WM_KEYDOWN:
      if (IsRepeat(msg.lParam))
        return true;
      Release();
      return false;
    case WM_CHAR:
      return IsRepeat(msg.lParam);
    case WM_KEYUP:
      Release();
      return true;
    default:
      return false;
  }
}

void CClosingKey::Release() {
  t_nKey = 0;
  if (t_hHook)
    ::UnhookWindowsHookEx(t_hHook);
  t_hHook = nullptr;
}
