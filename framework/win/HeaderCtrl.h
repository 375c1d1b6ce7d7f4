// CHeaderCtrl: the common header control.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/Wnd.h"
#include <commctrl.h>

// Wraps the system header window: each call becomes one HDM_ message, and results come back as the
// control gives them. Heading texts are UTF-8 here and are widened on the way in.
class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("SysHeader32", "", dwStyle, rect, pParentWnd, nID);
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
  }
  // Returns the new item's index, or -1 on failure. A position past the last item appends.
  int InsertItem(int nPos, const char *lpszText, int nWidth) {
    std::wstring w = Utf8ToWide(lpszText ? lpszText : "");
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    // The structure wants a writable pointer; for an empty text it points at the terminating null.
    item.pszText = &w[0];
    item.cxy = nWidth;
    item.fmt = HDF_LEFT | HDF_STRING;
    return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(&item)));
  }
};
