#include "framework/win/DisplayStacking.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {
thread_local bool t_bRaising = false;  // the raises below move no focus, but guard anyway

BOOL CALLBACK AddWindow(HWND hWnd, LPARAM lp) {
  reinterpret_cast<std::vector<HWND> *>(lp)->push_back(hWnd);
  return TRUE;
}
}  // namespace

// Only Wine's display driver raises on a focus change; a Windows desktop keeps its order.
bool CDisplayStacking::UnderWine() {
  static const bool bWine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return bWine;
}

void CDisplayStacking::FocusMoved(HWND hFocus) {
  if (t_bRaising || !UnderWine()) return;
  HWND hTop = ::GetAncestor(hFocus, GA_ROOT);
  if (!hTop) return;
  std::vector<HWND> windows;  // the thread's top-level windows, the front one first
  ::EnumThreadWindows(::GetCurrentThreadId(), &AddWindow, reinterpret_cast<LPARAM>(&windows));
  const auto at = std::find(windows.begin(), windows.end(), hTop);
  if (at == windows.end()) return;
  t_bRaising = true;
  for (auto it = std::make_reverse_iterator(at); it != windows.rend(); ++it)
    if (::IsWindowVisible(*it)) RaiseAgain(*it);
  t_bRaising = false;
}

// A move to the front of its group is no change for the front window itself, and Wine then
// sends nothing to the display: the window leaves its top-most group for a moment and comes
// back to the front of it, which it is then.
void CDisplayStacking::RaiseAgain(HWND hWnd) {
  const bool bTopMost = (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  ::SetWindowPos(hWnd, bTopMost ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0, flags);
  ::SetWindowPos(hWnd, bTopMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}
