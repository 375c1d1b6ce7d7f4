// CListCtrl: the common list-view control.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/Wnd.h"
#include <commctrl.h>

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("SysListView32", "", dwStyle, rect, pParentWnd, nID);
  }
  HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
  int InsertColumn(int nCol, const char *lpszHeading, int nWidth) {
    std::wstring w = Utf8ToWide(lpszHeading ? lpszHeading : "");
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = &w[0];
    col.cx = nWidth;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col)));
  }
  int InsertItem(int nItem, const char *lpszItem) {
    std::wstring w = Utf8ToWide(lpszItem ? lpszItem : "");
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = &w[0];
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int GetSelectedCount() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT)); }
};
