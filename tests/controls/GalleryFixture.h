// The control gallery: each skinned control on a real dialog, driven with real
// mouse and key input, checked by what it reports to its owner and what it paints.
#pragma once
#include "tests/controls/GalleryDlg.h"

#include "model/PrivateMessages.h"
#include "controls/ColorMenu.h"
#include "controls/ModelLink.h"
#include "controls/ResourceBitmap.h"
#include "controls/SharedGdi.h"
#include "tests/BuildPaths.h"
#include "controls/HandCursor.h"
#include "tests/controls/CursorProbe.h"
#include "tests/controls/GalleryIds.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"

#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// ---- message pump and input --------------------------------------------------

inline void RightDown() { SendMouse(MOUSEEVENTF_RIGHTDOWN); }
inline void RightUp() { SendMouse(MOUSEEVENTF_RIGHTUP); }
inline void Wheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta)); }

inline void Key(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, in, sizeof(INPUT));
}

// ---- pixels ------------------------------------------------------------------

inline COLORREF PixelOf(CWnd &wnd, int x, int y) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  HDC dc = ::GetDC(wnd.m_hWnd);
  COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(wnd.m_hWnd, dc);
  return c;
}

// Counts the client pixels that pass a test (without repainting first).
inline int CountPixels(CWnd &wnd, const std::function<bool(COLORREF)> &test) {
  CRect r;
  wnd.GetClientRect(&r);
  HDC dc = ::GetDC(wnd.m_hWnd);
  int n = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x)
      if (test(::GetPixel(dc, x, y))) ++n;
  ::ReleaseDC(wnd.m_hWnd, dc);
  return n;
}

// Pumps until the mark at (3, 3) of a button's face shows the colour.
inline ::testing::AssertionResult PumpUntilFace(CWnd &b, COLORREF mark) {
  COLORREF seen = 0;
  if (PumpUntil([&] { return (seen = PixelOf(b, 3, 3)) == mark; }, kGuiWaitMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited for the face mark 0x" << std::hex << mark << "; saw 0x" << seen;
}

// A thread timer that notes how many reports of a kind the dialog held when it fired.
// Timers fire in the order they fall due, and after the input and posted messages
// already queued, so a report that beats it beat its time however loaded the machine is.
class ReportDeadline {
 public:
  ReportDeadline(const CGalleryDlg &dlg, UINT message, UINT ms) : m_dlg(dlg), m_message(message) {
    s_pThis = this;
    m_id = ::SetTimer(nullptr, 0, ms, &Fire);
  }
  ~ReportDeadline() {
    if (m_id) ::KillTimer(nullptr, m_id);
    s_pThis = nullptr;
  }
  ReportDeadline(const ReportDeadline &) = delete;
  ReportDeadline &operator=(const ReportDeadline &) = delete;
  // Pumps until the deadline has passed; answers the reports there were by then.
  int ReportsByThen() {
    EXPECT_TRUE(PumpUntilHolds("the deadline timer", [&] { return m_nAtDeadline >= 0; }));
    return m_nAtDeadline;
  }

 private:
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ReportDeadline *self = s_pThis;
    if (!self || self->m_id != id) return;
    self->m_id = 0;
    self->m_nAtDeadline = static_cast<int>(self->m_dlg.Reports(self->m_message).size());
  }
  inline static ReportDeadline *s_pThis = nullptr;
  const CGalleryDlg &m_dlg;
  UINT m_message;
  UINT_PTR m_id = 0;
  int m_nAtDeadline = -1;
};

inline bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; }
inline bool IsBlack(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }

// The mark colours painted at (3, 3) of each button face (tools/skingen.py).
const COLORREF kMarkNormal = RGB(10, 20, 200), kMarkHover = RGB(10, 200, 20), kMarkPressed = RGB(200, 20, 10);
const COLORREF kMarkChkNormal = RGB(10, 200, 200), kMarkChkHover = RGB(200, 200, 10);
const COLORREF kMarkDisabled = RGB(100, 100, 10), kMarkDisabledChk = RGB(10, 100, 100);
const COLORREF kMarkHighlight = RGB(100, 10, 100);

// One gallery window serves every test (Wine takes seconds to take a top-level
// window down without a window manager); each test starts from its first state.
class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dlg = new CGalleryDlg;
    ASSERT_TRUE(s_dlg->Create(IDD_GALLERY));
    s_dlg->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    s_dlg->ShowWindow(SW_SHOW);
  }
  static void TearDownTestSuite() {
    delete s_dlg;
    s_dlg = nullptr;
  }
  void SetUp() override {
    g_bPresetSlotDlg = 0;
    dlg.Configure();
    dlg.ApplyLanguage(false);
    dlg.SetForegroundWindow();
    Pump(30);
    ParkPointer();
    dlg.m_reports.clear();
  }
  void TearDown() override {
    LeftUp();
    RightUp();
    Pump(20);
  }
  // Puts the pointer on an empty part of the dialog.
  void ParkPointer() {
    CRect r;
    dlg.GetClientRect(&r);
    MoveTo(dlg, r.right - 10, r.bottom - 10);
    Pump(20);
  }
  static CGalleryDlg *s_dlg;
  CGalleryDlg &dlg = *s_dlg;
};
