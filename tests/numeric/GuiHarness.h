// A top-level window that records what the controls tell their owner, and real input
// (SendInput) with message pumping and screenshots for the control tests.
#pragma once
#include <vector>

#include "framework/String.h"
#include "framework/win/Wnd.h"
#include "tests/controls/GuiInput.h"

struct RecordedMsg {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // GetTickCount at arrival
};

class CTestHost : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  BOOL CreateHost(const char *title, int width, int height);
  // Creates the window on first use, else retitles and resizes it; clears the record.
  BOOL Prepare(const char *title, int width, int height);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::vector<RecordedMsg> m_Msgs;
  void Clear() { m_Msgs.clear(); }
  // Recorded messages of one kind (WM_COMMAND: notification code 0 only, and only those for
  // the control id when one is given).
  std::vector<RecordedMsg> Of(UINT message, int id = -1) const;

 protected:
  BOOL OnEraseBkgnd(CDC *pDC);
};

// One host window for the whole test program: destroying a top-level window under Wine
// costs seconds, so the tests share one and only their controls come and go.
CTestHost &SharedHost();

// Makes a system control of a window class and binds the object to it, as a dialog's data
// exchange binds the controls of its template (so PreSubclassWindow runs).
BOOL CreateBound(CWnd &ctrl, const char *className, const char *text, DWORD style, const RECT &rc, CWnd *pParent,
                 UINT nID);

// Real input through the system's queue, handled before each returns (the system queues
// it at once; what it sets off by timers is for the test to wait for). Points are client
// coordinates of pWnd.
void MoveMouse(CWnd *pWnd, int x, int y);
void MouseDown(CWnd *pWnd, int x, int y);
void MouseUp(CWnd *pWnd, int x, int y);
void Click(CWnd *pWnd, int x, int y);
void DoubleClick(CWnd *pWnd, int x, int y);
void Wheel(CWnd *pWnd, int x, int y, int delta);
void PressKey(WORD vk);
void TypeText(const wchar_t *text);
// A key pressed while a modifier (VK_CONTROL...) is held.
void PressCombo(WORD modifier, WORD vk);

// Copies the visible popups of this thread over a capture of hCaptured's screen area.
void OverlayPopups(HDC hMem, HWND hCaptured, const CRect &rcCaptured);
// Saves the screen area of a window as a PNG under screenshots/ of the test's build folder,
// with the popups of this thread over it.
bool SaveScreenshot(CWnd *pWnd, const char *name);
// The colour of one client pixel as the screen shows it.
COLORREF ScreenPixel(CWnd *pWnd, int x, int y);

// Common controls and GDI+ for the whole test program.
void InitGuiTests();
