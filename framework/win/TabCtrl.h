// CTabCtrl: the common tab control.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/Wnd.h"
#include <commctrl.h>

// Items and selection live in the control. Indexes start at 0, and -1 stands for no selection or a
// failed insertion.
class CTabCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("SysTabControl32", "", dwStyle, rect, pParentWnd, nID);
  }
  LONG InsertItem(int nItem, const char *lpszItem) {
    // The wide copy must live until SendMessage returns, by when the control has taken its own
    // copy. Null text becomes an empty label.
    std::wstring w = Utf8ToWide(lpszItem ? lpszItem : "");
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // pszText wants a writable pointer; for empty text &w[0] is the terminator.
    item.pszText = &w[0];
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  int SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
  }
  CSize SetItemSize(CSize size) {
    // Width and height travel as 16-bit halves, and the old size comes back the same way: 80 by 20
    // is sent as 0x00140050.
    LRESULT r = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(r), HIWORD(r));
  }
  // Changes lpRect in place: TRUE turns a display area into the window rectangle around it, FALSE
  // goes the other way.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect)); }
};
