/*
 * Paints the tabs of an owner-drawn tab control: fill, icon, shortened text and edges. The colours
 * come from shared functions that receive the look flags, the index last drawn and the background
 * colours through Context(). The flags in g_dwTabLook serve all instances and are read at each
 * draw, but the owner-draw style is set only in PreSubclassWindow, so EnableCustomLook must run
 * before a control is attached.
 */
#include "controls/EnTabCtrl.h"

#include <commctrl.h>

#include "framework/TextConv.h"
#include "framework/win/DC.h"

namespace {
const int kTextHeight = 20;
const int kMaxTabText = 99;

void Band(CDC *pDC, int l, int t, int r, int b, COLORREF c) {
  CRect rc(l, t, r, b);
  pDC->FillSolidRect(&rc, c);
}

// The length of the last whole UTF-8 character before byte n.
int PrevCharStart(const CString &s, int n) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are stepped over. For the bytes 61 C3 A9
  // and n = 3, the scan goes from 2 to 1 and returns 1, so the two-byte character is cut whole.
  int i = n - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}
}  // namespace

// Drops whole characters from the end until the rest plus three dots fits. Text that fits is left
// untouched. If even the bare dots are too wide they are still used, so the returned extent can
// exceed nWidth.
CSize FitTabText(CString &strText, CDC *pDC, int nWidth) {
  CSize size = pDC->GetTextExtent(strText);
  if (size.cx <= nWidth) return size;
  CString base = strText;
  int n = base.GetLength();
  while (n > 0) {
    n = PrevCharStart(base, n);
    CString candidate = base.Left(n) + "...";
    size = pDC->GetTextExtent(candidate);
    if (size.cx <= nWidth) {
      strText = candidate;
      return size;
    }
  }
  strText = "...";
  return pDC->GetTextExtent(strText);
}

CEnTabCtrl::CEnTabCtrl() : CBaseTabCtrl(0) {
  m_Font.CreateFont(kTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, "Microsoft Verdana");
}

CEnTabCtrl::~CEnTabCtrl() { m_Font.DeleteObject(); }

// Disabling clears all the flags, whatever dwLook holds.
void CEnTabCtrl::EnableCustomLook(BOOL bEnable, DWORD dwLook) { g_dwTabLook = bEnable ? dwLook : 0; }

void CEnTabCtrl::PreSubclassWindow() {
  CBaseTabCtrl::PreSubclassWindow();
  if (g_dwTabLook) ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

TabColorContext CEnTabCtrl::Context() const {
  return TabColorContext{g_dwTabLook, m_nLastDrawn, ::GetSysColor(COLOR_BTNFACE), m_crBack};
}

COLORREF CEnTabCtrl::GetTabColor(BOOL bSelected) { return TabColor(Context(), bSelected); }

COLORREF CEnTabCtrl::GetTabTextColor(BOOL bSelected) { return TabTextColor(bSelected); }

void CEnTabCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  BOOL selected = static_cast<int>(lpDIS->itemID) == GetCurSel();
  // Must be set before a colour is asked for, because Context() passes this index on to the colour
  // functions.
  m_nLastDrawn = static_cast<int>(lpDIS->itemID);
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  if (selected)
    rc.bottom -= 1;
  else
    rc.bottom += 2;

  COLORREF c = GetTabColor(selected);
  // Below 16 bits per pixel there are too few colours for a smooth blend, so the tab gets a flat
  // fill.
  if ((g_dwTabLook & TABLOOK_GRADIENT) && pDC->GetDeviceCaps(BITSPIXEL) >= 16) {
    COLORREF t = TabGradientTarget(Context(), selected);
    int h = rc.Height();
    // Each band is two pixels high, so a tab 20 pixels high takes ten fills.
    for (int y = 0; y < h; y += 2) Band(pDC, rc.left, rc.top + y, rc.right, rc.top + y + 2, TabGradientBand(c, t, y, h));
  } else {
    pDC->FillSolidRect(&rc, c);
  }

  CRect content = rc;
  content.left += 3;
  content.top += selected ? 4 : 3;
  pDC->SetBkMode(TRANSPARENT);

  // The buffer is zeroed and one longer than the length given to the control, so the text stays
  // terminated.
  wchar_t buf[kMaxTabText + 1] = {0};
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = buf;
  item.cchTextMax = kMaxTabText;
  SendMessage(TCM_GETITEMW, lpDIS->itemID, reinterpret_cast<LPARAM>(&item));
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST));
  if (images && item.iImage >= 0) {
    ::ImageList_Draw(images, item.iImage, pDC->m_hDC, content.left, content.top, ILD_TRANSPARENT);
    content.left += 19;
  }
  // On a tab 100 pixels wide with an icon, 100 - 3 - 19 - 3 = 75 pixels remain for the text.
  content.right -= 3;
  CString text = WideToUtf8(buf);
  CFont *pOld = pDC->SelectObject(&m_Font);
  FitTabText(text, pDC, content.Width());
  pDC->SetTextColor(GetTabTextColor(selected));
  // DT_NOPREFIX shows an ampersand in a tab's name as itself instead of underlining the next
  // letter.
  pDC->DrawText(text, &content, DT_CENTER | DT_NOPREFIX | DT_SINGLELINE);
  pDC->SelectObject(pOld);
}

void CEnTabCtrl::DrawItemBorder(LPDRAWITEMSTRUCT lpDIS) {
  BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
  COLORREF base = GetTabColor(selected);
  COLORREF hi = LightenColor(base, 1.5), lo = DarkenColor(base, 0.75);
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  if (selected || (g_dwTabLook & TABLOOK_BACKTABS)) {
    b = selected ? b - 1 : b + 1;
    int index = static_cast<int>(lpDIS->itemID);
    if (index == TAB_PLAIN_INDEX) return;
    if (index == 0 || index == 4) {
      Band(pDC, l, t, l + 4, b, lo);
      Band(pDC, l, t, r, t + 1, lo);
      Band(pDC, r - 3, t, r, b, lo);
    } else if (index == 9) {
      Band(pDC, l, t, l + 3, b, hi);
      Band(pDC, l, t, r, t + 1, hi);
    } else {
      // The bands overlap at the corners and the last one wins, so the top right corner takes the
      // dark colour.
      Band(pDC, l, t, l + 4, b, hi);
      Band(pDC, l, t, r, t + 1, hi);
      Band(pDC, r - 4, t, r, b, lo);
    }
  } else {
    // This band lies in the six pixels left of the item's own rectangle, so it paints over the gap
    // or the neighbour's edge.
    Band(pDC, l - 6, t, l, b, lo);
    Band(pDC, r - 1, t, r, b, lo);
  }
}

void CEnTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT lpDIS) {
  COLORREF base = GetTabColor(FALSE);
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  pDC->Draw3dRect(&rc, LightenColor(base, 1.5), DarkenColor(base, 0.75));
}
