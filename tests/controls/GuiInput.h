// Real input and message pumping for the GUI tests of the controls: the pointer moves
// and buttons go through SendInput, so the controls see what a user's hand gives them.
#pragma once
#include "framework/win/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

void PumpOnce();
void Pump(DWORD ms);
bool PumpUntil(const std::function<bool()> &done, DWORD timeoutMs = 15000);
// Long enough for a machine under any load; a wait that runs out is a failure, not a guess.
const DWORD kGuiWaitMs = 30000;
// Pumps until done() holds; the failure names what was awaited and how long.
::testing::AssertionResult PumpUntilHolds(const char *what, const std::function<bool()> &done,
                                          DWORD timeoutMs = kGuiWaitMs);
// How many messages of a kind PumpOnce has dispatched to a window: a control's WM_TIMER
// ticks counted this way show that its timer has run, where a fixed wait only guesses.
int DispatchedCount(HWND hWnd, UINT message);
// The same count over every window: a key's release goes wherever the focus is by then.
int DispatchedTotal(UINT message);
// Pumps until the window's timer has ticked n more times.
::testing::AssertionResult PumpTicks(HWND hWnd, int n);
// Pumps until a thread timer set now for ms has fired. Timers fire in the order they fall
// due, after the input and posted messages already queued, so any timer of the program due
// sooner has had its turn first however loaded the machine is: what must not come by then
// would have come.
::testing::AssertionResult PumpPastTimer(UINT ms);
// Pumps until PumpOnce has dispatched `total` messages of a kind to the window in all: a
// later input handled shows that the ones before it were handled too.
::testing::AssertionResult PumpUntilDispatched(HWND hWnd, UINT message, int total);
// One mouse event through SendInput; x and y are screen pixels with MOUSEEVENTF_ABSOLUTE,
// data the wheel's delta with MOUSEEVENTF_WHEEL.
void SendMouse(DWORD flags, int x = 0, int y = 0, DWORD data = 0);
// A button event stamped with a message time of the test's choosing: double clicks are
// told by these times, so a loaded machine cannot stretch or shrink the gap between clicks.
void SendMouseAt(DWORD flags, DWORD time);
void MoveTo(CWnd &wnd, int x, int y);  // client point of wnd
void MoveToCentre(CWnd &wnd);
void LeftDown();
void LeftUp();
void KeyPress(WORD vk);
// The pointer from a to b in steps of at most nStep pixels, pumping in between.
void DragPath(CWnd &wnd, POINT a, POINT b, int nStep = 6);
// A pixel of what the window shows now (no repaint).
COLORREF ScreenPixel(CWnd &wnd, int x, int y);
// Counts client pixels that pass a test.
int CountPixels(CWnd &wnd, const RECT &area, const std::function<bool(COLORREF)> &test);

// Where a screenshot of this name goes (the build's screenshot folder, made if missing).
std::wstring ScreenshotPath(const char *name);

// One message that a recording window received.
struct RecordedReport {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD tick;
};

// A plain top-level window that records chosen messages sent or posted to it.
class CRecordingWnd : public CWnd {
 public:
  BOOL CreatePopup(const char *title, int x, int y, int cx, int cy);
  void Watch(UINT message) { m_watched.push_back(message); }
  std::vector<RecordedReport> Reports(UINT message) const;
  void Clear() { m_reports.clear(); }
  std::vector<RecordedReport> m_reports;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<UINT> m_watched;
};
