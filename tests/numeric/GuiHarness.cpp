/*
 * Drives real windows for the tests and records how they answer. Input helpers turn client points
 * into screen points, queue events with SendInput and pump messages, so controls react before the
 * helper returns. What the controls then tell their parent reaches CTestHost, which appends it to
 * m_Msgs for Of to filter. Pictures and pixels are read from the screen, so the host has to be in
 * view. InitGuiTests comes first, since it registers the common control classes that CreateBound
 * may name.
 */
#include "GuiHarness.h"

#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>

#include <vector>
#include <string>

#include "framework/TextConv.h"
#include "framework/win/Font.h"
#include "tests/controls/Screenshot.h"

BEGIN_MESSAGE_MAP(CTestHost, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CTestHost::CreateHost(const char *title, int width, int height) {
  CRect rc(20, 20, 20 + width, 20 + height);
  // Width and height are those of the whole window, so the client area is smaller by the caption
  // and borders.
  if (!CreateEx(0, nullptr, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, rc, nullptr, 0))
    return FALSE;
  SetForegroundWindow();
  Pump(50);
  return TRUE;
}

BOOL CTestHost::Prepare(const char *title, int width, int height) {
  if (!m_hWnd) return CreateHost(title, width, height);
  SetWindowText(title);
  // The same corner and outer size as in CreateHost, so a reused window matches a fresh one.
  SetWindowPos(nullptr, 20, 20, width, height, SWP_NOZORDER);
  Invalidate(TRUE);
  SetForegroundWindow();
  SetFocus();
  Pump(20);
  // Cleared after the pump, so messages set off by the resize and the focus change stay out of the
  // next test's record.
  Clear();
  return TRUE;
}

CTestHost &SharedHost() {
  // Held by pointer and never deleted, so no static destructor tears the window down at exit.
  static CTestHost *host = new CTestHost;  // lives as long as the program
  return *host;
}

BOOL CTestHost::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Recorded before the base class acts, so anything the handling sends back is listed after its
  // cause.
  m_Msgs.push_back(RecordedMsg{WM_COMMAND, wParam, lParam, ::GetTickCount()});
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CTestHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Keeps the private range 0x0400 to 0x7FFF. WM_COMMAND lies below it and is added by OnCommand
  // alone, so it is not recorded twice.
  if (message >= WM_USER && message < 0x8000) m_Msgs.push_back(RecordedMsg{message, wParam, lParam, ::GetTickCount()});
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CTestHost::OnEraseBkgnd(CDC *pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, RGB(227, 228, 238));
  return TRUE;
}

// Returns copies in order of arrival; a negative id matches every sender. An edit's EN_CHANGE, for
// example, has a nonzero high word and is left out, so typing does not count as a notice.
std::vector<RecordedMsg> CTestHost::Of(UINT message, int id) const {
  std::vector<RecordedMsg> out;
  for (const RecordedMsg &m : m_Msgs)
    if (m.message == message && (id < 0 || LOWORD(m.wParam) == id) && (message != WM_COMMAND || HIWORD(m.wParam) == 0))
      out.push_back(m);
  return out;
}

BOOL CreateBound(CWnd &ctrl, const char *className, const char *text, DWORD style, const RECT &rc, CWnd *pParent,
                 UINT nID) {
  std::wstring cls = Utf8ToWide(className), name = Utf8ToWide(text);
  // For a child window the menu argument carries the control id. WS_CHILD is added here, so
  // callers need not pass it.
  HWND h = ::CreateWindowExW(0, cls.c_str(), name.c_str(), style | WS_CHILD, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, pParent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                             ::GetModuleHandleW(nullptr), nullptr);
  if (!h) return FALSE;
  // Sent before the subclassing, so the system class receives the font and not yet ctrl.
  if (CFont *pFont = pParent->GetFont()) ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->m_hObject), 0);
  return ctrl.SubclassWindow(h);
}

namespace {

POINT ToScreen(CWnd *pWnd, int x, int y) {
  POINT pt{x, y};
  pWnd->ClientToScreen(&pt);
  return pt;
}

// Flags of 0 mean a move. Absolute positions run from 0 to 65535 over the primary screen, and
// adding half the divisor rounds to the nearest. On a screen 1920 wide, x = 960 gives (960 * 65535
// + 959) / 1919 = 32785.
void SendMouse(DWORD flags, POINT pt, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  int cx = ::GetSystemMetrics(SM_CXSCREEN) - 1, cy = ::GetSystemMetrics(SM_CYSCREEN) - 1;
  in.mi.dx = (pt.x * 65535 + cx / 2) / cx;
  in.mi.dy = (pt.y * 65535 + cy / 2) / cy;
  in.mi.mouseData = data;
  // Buttons and the wheel act where the pointer is; only a move carries a position.
  in.mi.dwFlags = flags ? flags : (MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE);
  ::SendInput(1, &in, sizeof in);
}

}  // namespace

void MoveMouse(CWnd *pWnd, int x, int y) {
  SendMouse(0, ToScreen(pWnd, x, y));
  PumpOnce();
}

// The move has to come first, because the button event ignores the point it is given.
void MouseDown(CWnd *pWnd, int x, int y) {
  SendMouse(0, ToScreen(pWnd, x, y));
  SendMouse(MOUSEEVENTF_LEFTDOWN, ToScreen(pWnd, x, y));
  PumpOnce();
}

void MouseUp(CWnd *pWnd, int x, int y) {
  SendMouse(0, ToScreen(pWnd, x, y));
  SendMouse(MOUSEEVENTF_LEFTUP, ToScreen(pWnd, x, y));
  PumpOnce();
}

// The separate MoveMouse pumps once before the press, so the control can handle the hover first.
void Click(CWnd *pWnd, int x, int y) {
  MoveMouse(pWnd, x, y);
  MouseDown(pWnd, x, y);
  MouseUp(pWnd, x, y);
}

void DoubleClick(CWnd *pWnd, int x, int y) {
  MoveMouse(pWnd, x, y);
  // Both clicks carry one message time: the system tells a double click by it, and a
  // loaded machine cannot part them.
  const DWORD t = ::GetTickCount();
  // No point is passed here, so the pointer must already be where MoveMouse put it. All four
  // events are queued before the single pump.
  for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    SendMouseAt(flags, t);
  PumpOnce();
}

void Wheel(CWnd *pWnd, int x, int y, int delta) {
  SendMouse(0, ToScreen(pWnd, x, y));
  // A negative delta keeps its bits through the cast: -120, one notch towards the user, becomes
  // 0xFFFFFF88.
  SendMouse(MOUSEEVENTF_WHEEL, ToScreen(pWnd, x, y), static_cast<DWORD>(delta));
  PumpOnce();
}

// Press and release go in one SendInput call, so no other input can fall between them. The key
// goes to whichever window has the focus.
void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, in, sizeof(INPUT));
  PumpOnce();
}

void PressCombo(WORD modifier, WORD vk) {
  INPUT in[4] = {};
  for (INPUT &i : in) i.type = INPUT_KEYBOARD;
  // The modifier goes down first and up last, so it is held for both the press and the release of
  // the key.
  in[0].ki.wVk = modifier;
  in[1].ki.wVk = vk;
  in[2].ki.wVk = vk;
  in[2].ki.dwFlags = KEYEVENTF_KEYUP;
  in[3].ki.wVk = modifier;
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(4, in, sizeof(INPUT));
  PumpOnce();
}

void TypeText(const wchar_t *text) {
  for (const wchar_t *p = text; *p; ++p) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the scan code field holds a UTF-16 unit and wVk stays 0, so the text
    // does not depend on the keyboard layout.
    in[0].ki.wScan = in[1].ki.wScan = *p;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
    PumpOnce();
  }
}

namespace {

// Top-level windows of this thread above the captured one, bottom first.
BOOL CALLBACK CollectTopLevel(HWND hWnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND> *>(lParam)->push_back(hWnd);
  return TRUE;
}

}  // namespace

// Without a window manager Wine may stack a top-most popup (a drop list, a tip) under the
// window it belongs to on the X screen, while the program sees it on top. The picture
// shows what the program sees: each popup of ours is copied from its own surface.
void OverlayPopups(HDC hMem, HWND hCaptured, const CRect &rcCaptured) {
  std::vector<HWND> windows;  // top first
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  // Walked from the bottom up, so where popups overlap the upper one is copied last and stays
  // visible.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    HWND h = *it;
    if (h == hCaptured || !::IsWindowVisible(h)) continue;
    CRect rc;
    ::GetWindowRect(h, &rc);
    CRect common;
    if (!common.IntersectRect(&rc, &rcCaptured)) continue;
    // The window DC starts at the outer corner, as GetWindowRect does, so borders are copied too.
    // A popup at (100, 200) over a capture at (20, 20) lands at (80, 180).
    HDC src = ::GetWindowDC(h);
    ::BitBlt(hMem, rc.left - rcCaptured.left, rc.top - rcCaptured.top, rc.Width(), rc.Height(), src, 0, 0, SRCCOPY);
    ::ReleaseDC(h, src);
  }
}

bool SaveScreenshot(CWnd *pWnd, const char *name) {
  // Children made after the host's last paint may lie under its background.
  pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpOnce();
  CRect rc;
  pWnd->GetWindowRect(&rc);
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.Width(), rc.Height());
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, rc.Width(), rc.Height(), screen, rc.left, rc.top, SRCCOPY);
  // Drawn while the bitmap is still selected; it is deselected before saving, as GDI+ requires.
  OverlayPopups(mem, pWnd->m_hWnd, rc);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  ::CreateDirectoryW(L"screenshots", nullptr);
  // Relative to the working directory, as is the folder made above.
  const std::wstring path = L"screenshots\\" + Utf8ToWide(name) + L".png";
  return SaveBitmapPng(bmp, path.c_str());
}

COLORREF ScreenPixel(CWnd *pWnd, int x, int y) {
  POINT pt = ToScreen(pWnd, x, y);
  HDC screen = ::GetDC(nullptr);
  // Reads the screen, so a window lying over pWnd shows through here; a point off the screen gives
  // CLR_INVALID.
  COLORREF c = ::GetPixel(screen, pt.x, pt.y);
  ::ReleaseDC(nullptr, screen);
  return c;
}

void InitGuiTests() {
  // Each test may call this, in any order or alone; only the first call does the work.
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&icc);
  static ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}
