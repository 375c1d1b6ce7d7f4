#include "controls/DropDismiss.h"

#include "controls/DropWnd.h"
#include "model/PrivateMessages.h"

namespace {
// One list is open at a time on a thread: a press that would open another closes it first.
struct OpenList {
  CDropWnd *pList = nullptr;
  HHOOK hMouse = nullptr;
  HHOOK hKey = nullptr;
  HHOOK hActivate = nullptr;
};
thread_local OpenList t_open;

bool IsPress(WPARAM nMessage) {
  switch (nMessage) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK: case WM_NCXBUTTONDOWN: case WM_NCXBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

void Unhook(HHOOK &hHook) {
  if (hHook) ::UnhookWindowsHookEx(hHook);
  hHook = nullptr;
}
}  // namespace

void CDropDismiss::Watch(CDropWnd *pOpen) {
  if (t_open.pList == pOpen) return;
  if (t_open.pList) t_open.pList->Dismiss();
  const DWORD dwThread = ::GetCurrentThreadId();
  t_open.pList = pOpen;
  t_open.hMouse = ::SetWindowsHookExW(WH_MOUSE, &CDropDismiss::OnMouse, nullptr, dwThread);
  t_open.hKey = ::SetWindowsHookExW(WH_KEYBOARD, &CDropDismiss::OnKey, nullptr, dwThread);
  t_open.hActivate = ::SetWindowsHookExW(WH_CBT, &CDropDismiss::OnActivate, nullptr, dwThread);
}

void CDropDismiss::Unwatch(CDropWnd *pClosed) {
  if (t_open.pList != pClosed) return;
  t_open.pList = nullptr;
  Unhook(t_open.hMouse);
  Unhook(t_open.hKey);
  Unhook(t_open.hActivate);
}

// A press on the list goes to it (with the list's button holding the capture, it comes to
// the button at a point on the list); any other press, its button's own too, only closes it.
LRESULT CALLBACK CDropDismiss::OnMouse(int nCode, WPARAM wParam, LPARAM lParam) {
  CDropWnd *pList = t_open.pList;
  if (nCode == HC_ACTION && pList && IsPress(wParam)) {
    const auto *pMouse = reinterpret_cast<const MOUSEHOOKSTRUCT *>(lParam);
    if (!pList->Holds(pMouse->hwnd) && !pList->Covers(pMouse->pt)) {
      pList->Dismiss();
      return 1;
    }
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK CDropDismiss::OnKey(int nCode, WPARAM wParam, LPARAM lParam) {
  CDropWnd *pList = t_open.pList;
  const bool bPress = (static_cast<DWORD>(lParam) & 0x80000000u) == 0;
  if (nCode == HC_ACTION && pList && wParam == VK_ESCAPE && bPress) {
    pList->Dismiss();
    return 1;
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Not closed inside the activation itself: the list may be the window that loses it.
LRESULT CALLBACK CDropDismiss::OnActivate(int nCode, WPARAM wParam, LPARAM lParam) {
  CDropWnd *pList = t_open.pList;
  if (nCode == HCBT_ACTIVATE && pList && !pList->Holds(reinterpret_cast<HWND>(wParam)))
    pList->PostMessage(WM_DROP_DISMISS);
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
