// CListCtrl: the common list-view control.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/Wnd.h"
#include <commctrl.h>

// Wraps the system list view, which holds all rows and columns itself. Texts are widened into a
// local string on the way in and copied out through fixed buffers on the way back. A report list
// needs its columns first, then InsertItem for each row, then SetItemText for the further cells of
// that row.
class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("SysListView32", "", dwStyle, rect, pParentWnd, nID);
  }
  // Gives the bare window handle, not a CHeaderCtrl.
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
    // The row goes into the structure, not into wParam. The control returns the index the item
    // really got, which can differ in a sorted list, so use that for later calls.
    item.iItem = nItem;
    item.pszText = &w[0];
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int GetSelectedCount() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT)); }

  // Report lists: columns with a format, cell texts, colours.
  int InsertColumn(int nCol, const char *lpszHeading, int nFormat, int nWidth, int nSubItem) {
    std::wstring w = Utf8ToWide(lpszHeading ? lpszHeading : "");
    LVCOLUMNW col{};
    // A negative nSubItem leaves out LVCF_SUBITEM, and the control then ignores the iSubItem set
    // below.
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
    col.fmt = nFormat;
    col.pszText = &w[0];
    col.cx = nWidth;
    col.iSubItem = nSubItem;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col)));
  }
  // Column nCol's heading; FALSE when the list has no such column.
  BOOL GetColumnHeading(int nCol, CString &rString) const {
    wchar_t buf[256] = {};
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = buf;
    // Room for 255 characters and the terminating null; a longer heading is cut. On failure
    // rString is left as it was.
    col.cchTextMax = 256;
    if (!SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col))) return FALSE;
    rString = WideToUtf8(buf);
    return TRUE;
  }
  BOOL SetItemText(int nItem, int nSubItem, const char *lpszText) {
    std::wstring w = Utf8ToWide(lpszText ? lpszText : "");
    LVITEMW item{};
    // Subitem 0 is the item's own label; 1 and up are the further columns. The row has to exist
    // already, as this message adds none.
    item.iSubItem = nSubItem;
    item.pszText = &w[0];
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
  }
  CString GetItemText(int nItem, int nSubItem) const {
    // Starts zeroed, so a cell that can't be read gives an empty string. Texts longer than 1023
    // characters are cut.
    wchar_t buf[1024] = {};
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = buf;
    item.cchTextMax = 1024;
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    return WideToUtf8(buf);
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  DWORD SetExtendedStyle(DWORD dwNewStyle) {
    // With a mask of 0 in wParam the whole set of extended styles is replaced, so pass those to
    // keep as well. The previous set is returned.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
  }
  BOOL SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
  // Colours only the area behind the texts; SetBkColor does the rest of the list.
  BOOL SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr))); }
  BOOL SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr))); }
};
