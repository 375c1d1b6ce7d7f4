// The fixture of the tests that a modal window keeps the rest of the program out of reach:
// the real view against the simulator (ModalViewFixture), the left presses the UI thread
// takes from its queue noted by window, and the finders and clicks the drivers share.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "tests/app/ModalViewFixture.h"
#include "tests/controls/XServer.h"

namespace modal_owner {

// The left presses the UI thread took from its queue, by window (read by the driver).
inline std::mutex g_mtxPresses;
inline std::map<HWND, int> g_presses;

inline LRESULT CALLBACK NotePress(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG *pMsg = reinterpret_cast<const MSG *>(lParam);
  if (nCode == HC_ACTION && wParam == PM_REMOVE &&
      (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK)) {
    std::lock_guard<std::mutex> lock(g_mtxPresses);
    ++g_presses[pMsg->hwnd];
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

inline int PressesOn(HWND h) {
  std::lock_guard<std::mutex> lock(g_mtxPresses);
  return g_presses[h];
}

// The presses taken by hRoot or any window inside it.
inline int PressesWithin(HWND hRoot) {
  std::lock_guard<std::mutex> lock(g_mtxPresses);
  int n = 0;
  for (const auto &p : g_presses)
    n += (p.first == hRoot || IsChild(hRoot, p.first)) ? p.second : 0;
  return n;
}

struct OtherDialog {
  HWND hExcept;
  HWND hFound;
};

inline BOOL CALLBACK FindOtherDialog(HWND h, LPARAM lp) {
  auto *p = reinterpret_cast<OtherDialog *>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  if (h != p->hExcept && IsWindowVisible(h) && wcscmp(cls, L"#32770") == 0) {
    p->hFound = h;
    return FALSE;
  }
  return TRUE;
}

// A visible dialog of the thread other than hExcept (the file dialog over the update dialog).
inline HWND OtherDialogOf(DWORD dwThread, HWND hExcept) {
  OtherDialog s{hExcept, nullptr};
  EnumThreadWindows(dwThread, &FindOtherDialog, reinterpret_cast<LPARAM>(&s));
  return s.hFound;
}

// Driver thread: a click through the display on a control, refused when another window is
// shown there.
inline void ClickControl(HWND h, const char *pszWhat) {
  std::string strWhy;
  EXPECT_TRUE(xserver::ClickOn(h, xserver::CentreOf(h), &strWhy)) << pszWhat << ": " << strWhy;
}

}  // namespace modal_owner

class ModalOwnerFixture : public ModalViewFixture {
protected:
  explicit ModalOwnerFixture(const char *pszRegistryKey) : ModalViewFixture(pszRegistryKey) {}

  void SetUp() override {
    ModalViewFixture::SetUp();
    m_hHook = SetWindowsHookExW(WH_GETMESSAGE, modal_owner::NotePress, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(m_hHook);
  }
  void TearDown() override {
    if (m_hHook)
      UnhookWindowsHookEx(m_hHook);
  }

  HHOOK m_hHook = nullptr;
};
