/*
 * Paints a slider as a channel bitmap with a thumb bitmap on top. The setters store range, margins
 * and position, and OnPaint works out the thumb's place from them at each paint.
 */
#if !__has_include("controls/BitmapSlider.h")
#include "app/standin/BitmapSlider.h"

#include "framework/win/PaintDC.h"

BEGIN_MESSAGE_MAP(CBitmapSlider, CStatic)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CBitmapSlider::SetBitmapChannel(UINT nNormal, UINT, BOOL, COLORREF, int, int) {
  m_bmpChannel.LoadBitmap(nNormal);
}

void CBitmapSlider::SetBitmapThumb(UINT nNormal, UINT, BOOL, COLORREF, int, int) {
  m_bmpThumb.LoadBitmap(nNormal);
}

void CBitmapSlider::SetRange(int nMin, int nMax, BOOL bRedraw) {
  m_nMin = nMin;
  // Keeps the range at least 1 wide, because OnPaint divides by it: SetRange(5, 5) becomes 5..6.
  m_nMax = nMax > nMin ? nMax : nMin + 1;
  if (bRedraw && m_hWnd)
    Invalidate(FALSE);
}

void CBitmapSlider::SetMargin(int nLeft, int nTop, int nRight, int nBottom) {
  m_rcMargin = CRect(nLeft, nTop, nRight, nBottom);
}

void CBitmapSlider::SetPos(int nPos) {
  // The value is stored as given, so it has to lie within the range already.
  m_nPos = nPos;
  if (m_hWnd)
    Invalidate(FALSE);
}

void CBitmapSlider::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  if (m_bmpChannel.GetSafeHandle()) {
    CBitmap *pOld = mem.SelectObject(&m_bmpChannel);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  }
  BITMAP bm = {};
  if (m_bmpThumb.GetSafeHandle() && m_bmpThumb.GetBitmap(&bm)) {
    // The thumb's width is taken off because x is its left edge. A client 200 wide with margins of
    // 10 and a thumb of 20 leaves 160; position 25 in 0..100 then gives x = 10 + 40 = 50.
    const int span = rc.Width() - m_rcMargin.left - m_rcMargin.right - bm.bmWidth;
    const int x = m_rcMargin.left + span * (m_nPos - m_nMin) / (m_nMax - m_nMin);
    CBitmap *pOld = mem.SelectObject(&m_bmpThumb);
    dc.BitBlt(x, (rc.Height() - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  }
}
#endif
