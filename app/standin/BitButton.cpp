/*
 * Paints a push button from six bitmaps, three looks for each check state, and two optional ones
 * for the disabled state. The setters and mouse handlers change the stored state, and DrawItem
 * picks the bitmap from that state and the flags Windows passes in. DrawItem depends on the
 * owner-draw style that PreSubclassWindow sets.
 */
#if !__has_include("controls/BitButton.h")
#include "app/standin/BitButton.h"

#include "framework/win/DC.h"

BEGIN_MESSAGE_MAP(CBitButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CBitButton::Load(CBitmap &bmp, UINT nId) {
  // The old bitmap is released first, so a slot can be loaded again when the skin changes. Id 0
  // leaves the slot empty.
  bmp.DeleteObject();
  if (nId)
    bmp.LoadBitmap(nId);
}

void CBitButton::SetBitmaps(UINT nNormal, UINT nHover, UINT nPressed, UINT nChecked, UINT nCheckedHover,
                            UINT nCheckedPressed) {
  // A checked id of 0 takes its unchecked partner: 10, 11, 12, 0, 0, 0 loads 10, 11, 12 into both
  // halves.
  const UINT ids[6] = {nNormal, nHover, nPressed, nChecked ? nChecked : nNormal,
                       nCheckedHover ? nCheckedHover : nHover, nCheckedPressed ? nCheckedPressed : nPressed};
  for (int i = 0; i < 6; ++i)
    Load(m_bmp[i], ids[i]);
  if (m_hWnd)
    Invalidate(FALSE);
}

// Asks for no repaint, so the new pictures show when the button is next drawn.
void CBitButton::SetDisabledBitmaps(UINT nUnchecked, UINT nChecked) {
  Load(m_bmpDisabled[0], nUnchecked);
  Load(m_bmpDisabled[1], nChecked);
}

void CBitButton::SetCheck(BOOL bCheck) {
  m_bChecked = bCheck;
  if (m_hWnd)
    Invalidate(FALSE);
}

void CBitButton::PreSubclassWindow() {
  // The low four style bits hold the button type, which must be cleared before another type is
  // set.
  ModifyStyle(0x0F, BS_OWNERDRAW);
}

void CBitButton::OnMouseMove(UINT, CPoint) {
  if (!m_bHover) {
    m_bHover = TRUE;
    // Windows reports the mouse leaving once per request, so tracking is started anew on each
    // entry. Without it the hover look would stay on.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    Invalidate(FALSE);
  }
  Default();
}

void CBitButton::OnMouseLeave() {
  m_bHover = FALSE;
  Invalidate(FALSE);
  Default();
}

void CBitButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  const bool disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  const int base = m_bChecked ? 3 : 0;
  // Pressed wins over hover. A checked button under the mouse takes index 3 + 1 = 4.
  CBitmap *pBmp = &m_bmp[base + ((lpDIS->itemState & ODS_SELECTED) ? 2 : m_bHover ? 1 : 0)];
  // With no disabled bitmap for this check state, the choice made above stands.
  if (disabled && m_bmpDisabled[m_bChecked ? 1 : 0].GetSafeHandle())
    pBmp = &m_bmpDisabled[m_bChecked ? 1 : 0];
  if (pBmp->GetSafeHandle()) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap *pOld = mem.SelectObject(pBmp);
    BITMAP bm;
    pBmp->GetBitmap(&bm);
    ::StretchBlt(*pDC, rc.left, rc.top, rc.Width(), rc.Height(), mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it is taken out before mem is
    // destroyed.
    mem.SelectObject(pOld);
  } else {
    pDC->FillSolidRect(&rc, RGB(40, 44, 52));
  }
  CString text = GetWindowText();
  if (!text.IsEmpty()) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(disabled ? m_crDisabledText : RGB(232, 236, 242));
    HGDIOBJ hOld = nullptr;
    if (m_pDisabledFont && m_pDisabledFont->GetSafeHandle())
      hOld = pDC->SelectObject(m_pDisabledFont->GetSafeHandle());
    // The indent and the alignment set by the caller apply to a disabled caption; an enabled one
    // is centred.
    rc.left += disabled ? m_nDisabledIndent : 0;
    pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | (disabled ? m_nDisabledFormat : DT_CENTER));
    if (hOld)
      pDC->SelectObject(hOld);
  }
}
#endif
