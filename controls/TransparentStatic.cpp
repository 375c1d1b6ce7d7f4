/*
 * Draws a label's text without filling its background, so whatever the parent painted shows
 * through. Since drawing erases nothing, a text change must also repaint the parent below;
 * OnSetText does that for every WM_SETTEXT, including those SetText causes.
 */
#include "controls/TransparentStatic.h"

#include "controls/BackgroundInvalidate.h"
#include "framework/win/PaintDC.h"

IMPLEMENT_DYNAMIC(CTransparentStatic, CStatic)

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR_REFLECT()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

void CTransparentStatic::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  if (m_hWnd) Invalidate(TRUE);
}

void CTransparentStatic::SetText(const CString &strText) {
  // An unchanged text returns early, which avoids repainting the parent. The cache is written only
  // here, so it does not know of texts set by other routes.
  if (strText == m_strCache) return;
  m_strCache = strText;
  SetWindowText(strText);
}

UINT CTransparentStatic::FormatFromStyle(DWORD dwStyle) {
  UINT format = 0;
  const DWORD type = dwStyle & SS_TYPEMASK;
  if (type == SS_RIGHT) format |= DT_RIGHT;
  if (type == SS_CENTER) format |= DT_CENTER;
  if (dwStyle & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
  if (dwStyle & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (dwStyle & 0xC000) format |= DT_WORD_ELLIPSIS;
  if (dwStyle & 0x4000) format |= DT_END_ELLIPSIS;
  if (dwStyle & 0x8000) format |= DT_PATH_ELLIPSIS;
  // Lines wrap only when no bit of the mask is set. SS_RIGHT gives DT_RIGHT with DT_WORDBREAK;
  // SS_CENTER with SS_CENTERIMAGE is 0x201, which meets the 0x200 bit and stays on a single
  // centred line.
  if (!(dwStyle & 0xC20C)) format |= DT_WORDBREAK;
  return format;
}

void CTransparentStatic::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  CString text = GetWindowText();
  CFont *font = GetFont();
  CFont *old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_clrText);
  dc.DrawText(text, &rect, FormatFromStyle(GetStyle()));
  if (old) dc.SelectObject(old);
}

LRESULT CTransparentStatic::OnSetText(WPARAM, LPARAM) {
  // The default handling stores the new text first, so the repaint that follows draws that one.
  LRESULT r = Default();
  InvalidateParentUnder(this);
  return r;
}

HBRUSH CTransparentStatic::CtlColor(CDC *pDC, UINT) {
  pDC->SetBkMode(TRANSPARENT);
  // A stock object, so nobody has to delete it; it paints nothing.
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
