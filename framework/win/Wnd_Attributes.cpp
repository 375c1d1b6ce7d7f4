// CWnd: attributes, geometry, painting, input and timers.
#include "framework/TextConv.h"
#include "framework/win/Font.h"
#include "framework/win/Menu.h"
#include "framework/win/TestHooks.h"
#include "framework/win/Wnd.h"

#include <vector>

// GetDlgCtrlID answers 0 on failure, and for a window that has no identifier as well.
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd *CWnd::GetDlgItem(int nID) const { return FromHandle(FindDlgItem(nID)); }
// The first call with bIndex builds the index. From then on each lookup on this window goes
// through it, whether or not the caller asks for it, so it must hear of new children from
// NoteChildMade. Without an index the system searches the children. The index is created inside a
// const method because it is only a cache.
HWND CWnd::FindDlgItem(int nID, BOOL bIndex) const {
  if (bIndex && !m_pDlgItems) m_pDlgItems = std::make_unique<CDlgItemIndex>();
  return m_pDlgItems ? m_pDlgItems->Find(m_hWnd, nID) : ::GetDlgItem(m_hWnd, nID);
}
// GA_PARENT gives the true parent and never the owner, which ::GetParent would return for an owned
// popup. A popup therefore does not enter its owner's index. A parent without an object or without
// an index needs no update.
void CWnd::NoteChildMade(HWND hChild) {
  HWND hParent = ::GetAncestor(hChild, GA_PARENT);
  CWnd *pParent = FromHandlePermanent(hParent);
  if (pParent && pParent->m_pDlgItems) pParent->m_pDlgItems->Added(hParent, hChild);
}
// For an owned popup ::GetParent gives the owner, for a child window the parent, and for an
// unowned top-level window null.
CWnd *CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// GA_ROOT climbs the chain of parents and does not go on to owners, so for a dialog owned by
// another window the result is the dialog itself.
CWnd *CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

// Text is UTF-8 in the program and UTF-16 in the system. A null pointer sets an empty text.
void CWnd::SetWindowText(const char *lpszString) {
  ::SetWindowTextW(m_hWnd, Utf8ToWide(lpszString ? lpszString : "").c_str());
}

void CWnd::GetWindowText(CString &rString) const {
  int n = ::GetWindowTextLengthW(m_hWnd);
  // The length asked for first may be larger than the real one, so the text is cut to what was
  // copied. With n = 5 the buffer holds 7 characters, and the call may fill 6 of them, its
  // terminating zero included. A failed or empty read gives 0 and so an empty string.
  std::vector<wchar_t> buf(static_cast<size_t>(n) + 2, L'\0');
  int got = ::GetWindowTextW(m_hWnd, buf.data(), n + 1);
  rString = WideToUtf8(buf.data(), static_cast<size_t>(got > 0 ? got : 0));
}

CString CWnd::GetWindowText() const {
  CString s;
  GetWindowText(s);
  return s;
}

// Measured on the converted text, since the system counts UTF-16 units and the two lengths differ
// once the text leaves ASCII.
int CWnd::GetWindowTextLength() const { return GetWindowText().GetLength(); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }

// A hidden window that stays hidden changes nothing on the screen when it moves: the
// erase of its parent that a move asks for at once is only a round of requests under Wine.
static UINT NoEraseWhenHidden(HWND h, UINT nFlags) {
  // IsWindowVisible is also false for a shown child of a hidden parent, so such a child gets the
  // extra flag too. A call that shows the window keeps its flags as they are, because it does
  // change the screen.
  return (nFlags & SWP_SHOWWINDOW) || ::IsWindowVisible(h) ? nFlags : nFlags | SWP_DEFERERASE;
}

static BOOL ModifyLong(HWND h, int index, DWORD remove, DWORD add, UINT nFlags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(h, index));
  // Bits are removed before they are added, so a bit named in both ends up set: 0x5 with 0x4
  // removed and 0x2 added gives 0x3.
  DWORD next = (style & ~remove) | add;
  // FALSE means that nothing had to change, and then the window position call is left out as well.
  if (style == next) return FALSE;
  ::SetWindowLongPtrW(h, index, static_cast<LONG_PTR>(next));
  // With no flags the new style is only stored. A caller that changes the frame passes
  // SWP_FRAMECHANGED, since the window keeps its old frame metrics until then.
  if (nFlags)
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0, NoEraseWhenHidden(h, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags));
  return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// A hidden window is drawn whole when shown: its redraw now is only a request to the server.
void CWnd::SetFont(CFont *pFont, BOOL bRedraw) {
  // The window receives the bare handle and does not own it, so the font must outlive its use
  // there. A null font selects the system font.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr),
              bRedraw && ::IsWindowVisible(m_hWnd));
}
CFont *CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}
CMenu *CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null menu removes the present one. The menu that was replaced is not destroyed, so its owner
// still has to free it.
BOOL CWnd::SetMenu(CMenu *pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }

void CWnd::SetDlgItemText(int nID, const char *lpszString) {
  ::SetDlgItemTextW(m_hWnd, nID, Utf8ToWide(lpszString ? lpszString : "").c_str());
}
// A missing control gives an empty string, which the caller cannot tell from an empty control.
CString CWnd::GetDlgItemText(int nID) const {
  CWnd *p = GetDlgItem(nID);
  return p ? p->GetWindowText() : CString();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
// A result of 0 may be a real zero or text that is no number; only lpTrans tells them apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL *lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
void CWnd::CheckDlgButton(int nID, UINT nCheck) { ::CheckDlgButton(m_hWnd, nID, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nID) const { return ::IsDlgButtonChecked(m_hWnd, nID); }
// Checks nIDCheck and clears the other buttons from nIDFirst to nIDLast, so the group's
// identifiers must be consecutive.
void CWnd::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) {
  ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck);
}
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// The result is the former state: nonzero if the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
// The result tells whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
// A RECT has the layout of two POINTs, so its corners are converted one after the other in place.
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  // What ::MoveWindow does, with the erase left out for a hidden window.
  ::SetWindowPos(m_hWnd, nullptr, x, y, nWidth, nHeight,
                 NoEraseWhenHidden(m_hWnd, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW)));
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  // Turns edges into a size: left 10, top 20, right 110, bottom 50 becomes 100 by 30 at (10, 20).
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd *pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // A null pWndInsertAfter equals HWND_TOP and raises the window, so pass SWP_NOZORDER to keep the
  // order.
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                        NoEraseWhenHidden(m_hWnd, nFlags));
}
void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }
// A window off the screen has nothing to repaint (showing it repaints it whole), and under
// Wine each invalidation is a request to the server: the pages' set-up makes hundreds.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  if (::IsWindowVisible(m_hWnd))
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}
CDC *CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
// Each GetDC needs this call on the same window and thread. The wrapper is read here, so pDC must
// not be null.
int CWnd::ReleaseDC(CDC *pDC) { return ::ReleaseDC(m_hWnd, pDC->m_hDC); }

// Without a callback the timer arrives as WM_TIMER. Reusing an identifier on the same window
// replaces the running timer.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK *lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
// Returns the window that had the focus before, as SetCapture does for the mouse capture.
CWnd *CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd *CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd *CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd *CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

int CWnd::MessageBox(const char *lpszText, const char *lpszCaption, UINT nType) {
  return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
