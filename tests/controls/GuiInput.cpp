/*
 * Injects mouse and keyboard input, drains the thread's message queue and reads back what windows
 * drew or received. The send functions only queue input: MoveTo pumps it through itself, while the
 * button and key functions leave that to the caller. PumpOnce tallies each message it takes by
 * window and message number, and the waits poll that tally or a flag through PumpUntil up to a
 * deadline. The tally is not reset, so a wait for new messages needs a count taken beforehand.
 */
#include "tests/controls/GuiInput.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "tests/BuildPaths.h"

namespace {

std::map<std::pair<HWND, UINT>, int> &Dispatched() {
  static std::map<std::pair<HWND, UINT>, int> counts;
  return counts;
}

}  // namespace

void PumpOnce() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Counted before the pre-translate step, so a message swallowed there still counts. Messages
    // sent straight to a window, or dispatched by a modal loop of its own, do not pass here.
    ++Dispatched()[std::make_pair(msg.hwnd, msg.message)];
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

void Pump(DWORD ms) {
  // The signed difference stays right when the tick counter wraps: an end of 5 seen from
  // 0xFFFFFFFB is 10 ms ahead, not far in the past.
  const DWORD end = ::GetTickCount() + ms;
  do {
    PumpOnce();
    ::Sleep(1);
  } while (static_cast<LONG>(end - ::GetTickCount()) > 0);
}

bool PumpUntil(const std::function<bool()> &done, DWORD timeoutMs) {
  const DWORD end = ::GetTickCount() + timeoutMs;
  // The condition is tested before the deadline, so one that already holds returns without pumping
  // and one met by the last pump still succeeds.
  while (!done()) {
    if (static_cast<LONG>(end - ::GetTickCount()) <= 0) return false;
    PumpOnce();
    ::Sleep(1);
  }
  return true;
}

::testing::AssertionResult PumpUntilHolds(const char *what, const std::function<bool()> &done, DWORD timeoutMs) {
  if (PumpUntil(done, timeoutMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << what << "; it never held";
}

int DispatchedCount(HWND hWnd, UINT message) {
  const auto it = Dispatched().find(std::make_pair(hWnd, message));
  return it == Dispatched().end() ? 0 : it->second;
}

int DispatchedTotal(UINT message) {
  int n = 0;
  for (const auto &e : Dispatched())
    if (e.first.second == message) n += e.second;
  return n;
}

::testing::AssertionResult PumpTicks(HWND hWnd, int n) {
  const int start = DispatchedCount(hWnd, WM_TIMER);
  if (PumpUntil([&] { return DispatchedCount(hWnd, WM_TIMER) >= start + n; }, kGuiWaitMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << kGuiWaitMs << " ms for " << n << " timer ticks of the window; saw "
                                       << DispatchedCount(hWnd, WM_TIMER) - start;
}

::testing::AssertionResult PumpUntilDispatched(HWND hWnd, UINT message, int total) {
  if (PumpUntil([&] { return DispatchedCount(hWnd, message) >= total; }, kGuiWaitMs))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << kGuiWaitMs << " ms for message 0x" << std::hex << message
                                       << " handled " << std::dec << total << " times; saw "
                                       << DispatchedCount(hWnd, message);
}

namespace {

// A timer callback gets no user pointer, so its result travels through this flag.
bool s_bTimerFired = false;

// Windows timers repeat, so the callback kills its own at the first firing.
void CALLBACK OnPastTimer(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  s_bTimerFired = true;
}

}  // namespace

::testing::AssertionResult PumpPastTimer(UINT ms) {
  // Cleared first, or the firing of an earlier call would end this wait at once.
  s_bTimerFired = false;
  const UINT_PTR id = ::SetTimer(nullptr, 0, ms, &OnPastTimer);
  if (!id) return ::testing::AssertionFailure() << "no timer to wait with";
  if (PumpUntil([] { return s_bTimerFired; }, kGuiWaitMs + ms)) return ::testing::AssertionSuccess();
  ::KillTimer(nullptr, id);
  return ::testing::AssertionFailure() << "waited " << kGuiWaitMs + ms << " ms for a " << ms << " ms timer to fire";
}

void SendMouseAt(DWORD flags, DWORD time) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.time = time;
  ::SendInput(1, &in, sizeof(in));
}

void SendMouse(DWORD flags, int x, int y, DWORD data) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.mouseData = data;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    // Rounded up because scaling back to pixels truncates: on a screen 800 wide, x = 1 becomes 82,
    // and 82 * 800 / 65536 is 1, while 81 would land on pixel 0.
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
  }
  ::SendInput(1, &in, sizeof(in));
}

void MoveTo(CWnd &wnd, int x, int y) {
  POINT pt{x, y};
  ::ClientToScreen(wnd.m_hWnd, &pt);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  // Pumped after each move, since Windows merges queued moves and the control would see only the
  // last position.
  PumpOnce();
}

void MoveToCentre(CWnd &wnd) {
  RECT r;
  ::GetClientRect(wnd.m_hWnd, &r);
  MoveTo(wnd, r.right / 2, r.bottom / 2);
}

void LeftDown() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
void LeftUp() { SendMouse(MOUSEEVENTF_LEFTUP); }

void KeyPress(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, in, sizeof(INPUT));
}

void DragPath(CWnd &wnd, POINT a, POINT b, int nStep) {
  const int dist = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  // Rounded up so that no step exceeds nStep: 20 pixels at 6 make 4 steps of 5. When a equals b,
  // one move is still sent.
  const int steps = std::max(1, (dist + nStep - 1) / nStep);
  for (int i = 1; i <= steps; ++i) {
    MoveTo(wnd, a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    Pump(4);
  }
}

COLORREF ScreenPixel(CWnd &wnd, int x, int y) {
  HDC dc = ::GetDC(wnd.m_hWnd);
  COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(wnd.m_hWnd, dc);
  return c;
}

int CountPixels(CWnd &wnd, const RECT &area, const std::function<bool(COLORREF)> &test) {
  HDC dc = ::GetDC(wnd.m_hWnd);
  HDC mem = ::CreateCompatibleDC(dc);
  const int w = area.right - area.left, h = area.bottom - area.top;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height stores the rows top down. At 32 bits a row needs no padding, so the pixels
  // read as one array of w * h values.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HBITMAP bmp = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, w, h, dc, area.left, area.top, SRCCOPY);
  ::GdiFlush();
  int n = 0;
  const DWORD *px = static_cast<const DWORD *>(bits);
  for (int i = 0; i < w * h; ++i) {
    const DWORD v = px[i];
    // The bitmap keeps blue in the lowest byte, COLORREF keeps red there: 0x00B4B3B3 reaches the
    // test as RGB(180, 179, 179).
    if (test(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF))) ++n;
  }
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::ReleaseDC(wnd.m_hWnd, dc);
  return n;
}

BOOL CRecordingWnd::CreatePopup(const char *title, int x, int y, int cx, int cy) {
  const char *cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return CreateEx(0, cls, title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(x, y, x + cx, y + cy), nullptr, 0);
}

std::vector<RecordedReport> CRecordingWnd::Reports(UINT message) const {
  std::vector<RecordedReport> out;
  for (const RecordedReport &r : m_reports)
    if (r.message == message) out.push_back(r);
  return out;
}

// Records before the base class handles the message, so the report is there whatever the handler
// does. A message watched twice is still recorded once.
LRESULT CRecordingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::find(m_watched.begin(), m_watched.end(), message) != m_watched.end())
    m_reports.push_back(RecordedReport{message, wParam, lParam, ::GetTickCount()});
  return CWnd::WindowProc(message, wParam, lParam);
}

std::wstring ScreenshotPath(const char *name) {
  return build_paths::ScreenshotPath(name);
}
