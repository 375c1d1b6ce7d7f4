#include "framework/win/DisplayStacking.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {
thread_local bool t_bRaising = false;  // the raises below move no focus, but guard anyway

BOOL CALLBACK AddWindow(HWND hWnd, LPARAM lp) {
  reinterpret_cast<std::vector<HWND> *>(lp)->push_back(hWnd);
  return TRUE;
}

// Wine's X11 driver reads its "Managed" switch from the program's own defaults first, then
// from the driver's key, and takes the first letter: y, t or 1 is on. Without it, on.
// -1: the key does not say.
int ManagedSwitch(const std::wstring &strKey) {
  wchar_t szValue[16] = {};
  DWORD cb = sizeof szValue;
  if (::RegGetValueW(HKEY_CURRENT_USER, strKey.c_str(), L"Managed", RRF_RT_REG_SZ, nullptr, szValue, &cb) !=
      ERROR_SUCCESS)
    return -1;
  return std::wstring(L"yYtT1").find(szValue[0]) != std::wstring::npos ? 1 : 0;
}

std::wstring ProgramFileName() {
  wchar_t szPath[MAX_PATH] = {};
  const std::wstring strPath(szPath, ::GetModuleFileNameW(nullptr, szPath, MAX_PATH));
  return strPath.substr(strPath.find_last_of(L"\\/") + 1);
}

bool UnderWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool Overlap(HWND a, HWND b) {
  RECT ra, rb, r;
  return ::GetWindowRect(a, &ra) && ::GetWindowRect(b, &rb) && ::IntersectRect(&r, &ra, &rb);
}
}  // namespace

// Only Wine's display driver raises on its own, and only windows no manager stacks; a
// Windows desktop keeps its order.
bool CDisplayStacking::Unmanaged() {
  static const bool bUnmanaged = [] {
    if (!UnderWine()) return false;
    int nSwitch = ManagedSwitch(L"Software\\Wine\\AppDefaults\\" + ProgramFileName() + L"\\X11 Driver");
    if (nSwitch < 0) nSwitch = ManagedSwitch(L"Software\\Wine\\X11 Driver");
    return nSwitch == 0;
  }();
  return bUnmanaged;
}

void CDisplayStacking::FocusMoved(HWND hFocus) {
  if (t_bRaising || !Unmanaged()) return;
  if (HWND hTop = ::GetAncestor(hFocus, GA_ROOT)) RaiseCovered(hTop);
}

void CDisplayStacking::ShownBehind(HWND hShown) {
  if (!t_bRaising && Unmanaged()) RaiseCovered(hShown);
}

// Only the windows hTop covers: one beside it lies where it was.
void CDisplayStacking::RaiseCovered(HWND hTop) {
  std::vector<HWND> windows;  // the thread's top-level windows, the front one first
  ::EnumThreadWindows(::GetCurrentThreadId(), &AddWindow, reinterpret_cast<LPARAM>(&windows));
  const auto at = std::find(windows.begin(), windows.end(), hTop);
  if (at == windows.end()) return;
  t_bRaising = true;
  for (auto it = std::make_reverse_iterator(at); it != windows.rend(); ++it)
    if (::IsWindowVisible(*it) && Overlap(*it, hTop)) RaiseAgain(*it);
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
