/*
 * Paints a menu item as a filled, framed rectangle whose colours depend on the selected state, and
 * measures it with a fixed width and the system's menu height.
 */
#include "controls/ColorMenu.h"
#include "framework/win/DC.h"

namespace {
const COLORREF kSelectedFill = RGB(182, 189, 210);
const COLORREF kSelectedBorder = RGB(10, 36, 106);
const UINT kItemWidth = 150;
}  // namespace

void CColorMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  CBrush brush;
  CPen pen;
  if (selected) {
    brush.CreateSolidBrush(kSelectedFill);
    pen.CreatePen(PS_SOLID, 1, kSelectedBorder);
  } else {
    brush.CreateSolidBrush(::GetSysColor(COLOR_MENU));
    // Same colour as the fill, so an unselected item shows no frame.
    pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_MENU));
  }
  CPen *oldPen = pDC->SelectObject(&pen);
  CBrush *oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&lpDIS->rcItem);
  // The old objects go back before the local pen and brush are destroyed: GDI must not delete an
  // object that is still selected.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

void CColorMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  lpMIS->itemWidth = kItemWidth;
  lpMIS->itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENU));
}
