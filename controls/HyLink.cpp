/*
 * Draws the control's text in a normal or a hover colour and passes that text to an open function
 * on a click. The first mouse move sets the hover state and captures the mouse; a later move
 * outside the client area ends both. The open function is one static pointer, shared by all links.
 */
#include "controls/HyLink.h"

#include <shellapi.h>

#include "controls/HandCursor.h"
#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/PaintDC.h"

namespace {
void ShellOpen(const CString &strTarget) {
  std::wstring target = Utf8ToWide(strTarget);
  ::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWMINIMIZED);  // result not examined
}

CHyLink::OpenFn s_pfnOpen = &ShellOpen;
const DWORD kEllipsisStyles = 0xC000;
const DWORD kNoWrapStyles = 0xC20C;
}  // namespace

BEGIN_MESSAGE_MAP(CHyLink, CStatic)
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_KILLFOCUS()
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CHyLink::CHyLink() { m_hCursor = LoadHandCursor(); }

CHyLink::~CHyLink() = default;

// Replaces the function for every link at once; null brings back the shell's open.
void CHyLink::SetOpenFunction(OpenFn pfn) { s_pfnOpen = pfn ? pfn : &ShellOpen; }

void CHyLink::RedrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CHyLink::ClearHover() {
  m_bHover = FALSE;
  if (GetCapture() == this) ::ReleaseCapture();
  RedrawNow();
}

BOOL CHyLink::OnSetCursor(CWnd * /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  if (m_hCursor)
    ::SetCursor(m_hCursor);
  else
    m_hCursor = LoadHandCursor();  // tried again; the cursor stays as it is this time
  // TRUE stops further cursor handling, which would otherwise put the arrow back.
  return TRUE;
}

void CHyLink::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  Default();
  if (!m_bHover) {
    m_bHover = TRUE;
    RedrawNow();
    // Without the capture the moves outside the control would not arrive here, and the hover
    // colour would stay on.
    SetCapture();
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(point)) {
    m_bHover = FALSE;
    ::ReleaseCapture();
  }
  RedrawNow();
}

UINT CHyLink::TextFormat() const {
  DWORD style = GetStyle();
  UINT fmt = 0;
  // The alignment is a value in the type bits, not a flag of its own, so it is compared under the
  // mask.
  if ((style & SS_TYPEMASK) == SS_CENTER) fmt |= DT_CENTER;
  if ((style & SS_TYPEMASK) == SS_RIGHT) fmt |= DT_RIGHT;
  if (style & SS_CENTERIMAGE) fmt |= DT_SINGLELINE | DT_VCENTER;
  if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
  // SS_WORDELLIPSIS is the end and path bits together, so that style gets all three ellipsis
  // flags.
  if (style & kEllipsisStyles) fmt |= DT_WORD_ELLIPSIS;
  if (style & SS_ENDELLIPSIS) fmt |= DT_END_ELLIPSIS;
  if (style & SS_PATHELLIPSIS) fmt |= DT_PATH_ELLIPSIS;
  if (!(style & kNoWrapStyles)) fmt |= DT_WORDBREAK;
  return fmt;
}

void CHyLink::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_crBack);
  dc.SetTextColor(m_bHover ? m_crHover : m_crNormal);
  dc.SetBkMode(TRANSPARENT);
  CFont *pFont = GetFont();
  CFont *pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  dc.DrawText(GetWindowText(), &rc, TextFormat());
  if (pOld) dc.SelectObject(pOld);
}

HBRUSH CHyLink::CtlColor(CDC *pDC, UINT /*nCtlColor*/) {
  pDC->SetTextColor(m_bHover ? m_crHover : m_crNormal);
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(g_brushDlg.m_hObject);
}

void CHyLink::OnClicked() {
  // The capture is given up before the target opens, so the mouse is free for other windows.
  if (GetCapture() == this) ::ReleaseCapture();
  RedrawNow();
  s_pfnOpen(GetWindowText());
}

void CHyLink::OnKillFocus(CWnd * /*pNewWnd*/) { Default(); }
