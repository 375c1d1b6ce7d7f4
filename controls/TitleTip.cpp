/*
 * Shows a cell's full text in a popup over the cell when it does not fit, and takes the popup away
 * once the pointer leaves the hover area. Create must succeed before Show does anything. Show
 * captures the mouse, so moves outside the tip still reach OnMouseMove. That method and
 * PreTranslateMessage hide the tip first and then hand the mouse message to the window beneath
 * through PassOn, while keys go to the parent.
 */
#include "controls/TitleTip.h"

#include "framework/win/ClientDC.h"
#include "framework/win/Font.h"
#include "framework/win/WinApp.h"

namespace {
const wchar_t kClassName[] = L"TkTitleTip";

bool RegisterTitleTipClass() {
  WNDCLASSW wc{};
  // The constructor and Create both come here, for each tip; a class that is already registered
  // counts as success.
  if (::GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc)) return true;
  // Windows keeps the pixels under the tip and can put them back when it hides, which spares the
  // windows below a repaint.
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  // A class brush given as a system colour must be the colour's index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
  wc.lpszClassName = kClassName;
  return ::RegisterClassW(&wc) != 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTitleTip::CTitleTip() { RegisterTitleTipClass(); }

CTitleTip::~CTitleTip() = default;

BOOL CTitleTip::Create(CWnd *pParentWnd) {
  if (!RegisterTitleTipClass()) return FALSE;  // no class: no tip
  m_pParentWnd = pParentWnd;
  CRect rc(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "TkTitleTip", nullptr, WS_POPUP | WS_BORDER, rc, nullptr, 0);
}

void CTitleTip::Show(CRect rectTitle, const char *lpszTitleText, int xOffset, LPRECT lpHoverRect,
                     const LOGFONTW *lpLogFont) {
  if (!m_hWnd || rectTitle.IsRectEmpty()) return;
  // Kept in screen coordinates: the tip moves before the pointer is tested against it.
  m_rectHover = lpHoverRect ? CRect(*lpHoverRect) : rectTitle;
  if (m_pParentWnd) m_pParentWnd->ClientToScreen(&m_rectHover);
  // The hover area above is renewed even for a visible tip; the rest runs only for a hidden one,
  // and only while a window of this thread has the focus.
  if (IsWindowVisible() || !CWnd::GetFocus()) return;

  m_rectTitle.SetRect(-xOffset - 1, -1, rectTitle.Width() - xOffset, rectTitle.Height() + 1);
  if (m_pParentWnd) m_pParentWnd->ClientToScreen(&rectTitle);

  CClientDC dc(this);
  CString text = CString(" ") + (lpszTitleText ? lpszTitleText : "") + " ";
  CFont font;
  CFont *pFont = nullptr;
  // Without a given font, or when it cannot be made, the parent's font is used.
  if (lpLogFont && font.CreateFontIndirect(lpLogFont))
    pFont = &font;
  else if (m_pParentWnd)
    pFont = m_pParentWnd->GetFont();
  CFont *pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  TEXTMETRICW tm;
  ::GetTextMetricsW(dc.m_hDC, &tm);
  int width = dc.GetTextExtent(text).cx + tm.tmOverhang;

  CRect display = rectTitle;
  display.left += xOffset;
  display.right = display.left + width + xOffset;
  // For a cell from x = 200 to 300, offset 4 and text 90 wide, the tip would end at 204 + 90 + 4 =
  // 298, beyond the limit of 296, so it is shown. Text 80 wide ends at 288, and no tip appears.
  if (display.right > rectTitle.right - xOffset) {  // the text does not fit: show it whole
    ::SetWindowPos(m_hWnd, HWND_TOP, display.left, display.top, display.Width(), display.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, text);
    // Without the capture, the tip would get no mouse moves from outside its own area and would
    // not notice the pointer leaving.
    SetCapture();
  }
  if (pOld) dc.SelectObject(pOld);
}

void CTitleTip::Hide() {
  if (!m_hWnd) return;
  // Released only when the tip holds it, so another window's capture is left alone.
  if (GetCapture() == this) ::ReleaseCapture();
  ShowWindow(SW_HIDE);
}

// Hands a mouse message to the window under the pointer (the parent when that is the tip).
void CTitleTip::PassOn(UINT message, UINT ncMessage, WPARAM keys, POINT screen) {
  // Callers hide the tip before this, so the search can find the window that lay under it.
  HWND target = ::WindowFromPoint(screen);
  if (!target || target == m_hWnd) target = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!target) return;
  LRESULT hit = ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  // Client messages carry client coordinates and the key flags; non-client ones carry screen
  // coordinates and the hit-test code instead.
  if (hit == HTCLIENT) {
    POINT pt = screen;
    ::ScreenToClient(target, &pt);
    ::PostMessageW(target, message, keys, MAKELPARAM(pt.x, pt.y));
  } else {
    ::PostMessageW(target, ncMessage, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
  }
}

void CTitleTip::OnMouseMove(UINT nFlags, CPoint point) {
  POINT screen = point;
  ClientToScreen(&screen);
  // Inside the hover area the tip stays and the move goes no further.
  if (m_rectHover.PtInRect(screen)) return;
  Hide();
  PassOn(WM_MOUSEMOVE, WM_NCMOUSEMOVE, nFlags, screen);
}

BOOL CTitleTip::PreTranslateMessage(MSG *pMsg) {
  switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // The casts keep the sign: with the capture held, a point left of the tip is negative, and
      // 0xFFF6 must read as -10, not 65526.
      POINT screen{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
      ::ClientToScreen(pMsg->hwnd, &screen);
      Hide();
      UINT nc = pMsg->message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN
                                                : (pMsg->message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN : WM_NCMBUTTONDOWN);
      PassOn(pMsg->message, nc, pMsg->wParam, screen);
      return TRUE;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Hide();
      if (m_pParentWnd) m_pParentWnd->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    default:
      break;
  }
  // Once this thread has lost the focus the tip goes away, and the message in hand is dropped.
  if (!CWnd::GetFocus()) {
    Hide();
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}
