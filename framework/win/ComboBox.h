// CComboBox: the system combo box; owner-drawn lists override DrawItem/MeasureItem.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/ItemText.h"
#include "framework/win/Wnd.h"

// Drives a system combo box by sending it CB_ messages and casting the replies. Calls that carry
// text go through the shared helpers SendTextMessage and GetControlItemText instead of a plain
// SendMessage. In the other direction, OnChildNotify hands draw and measure requests to the
// virtual DrawItem and MeasureItem and leaves other messages to CWnd.
class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", "", dwStyle, rect, pParentWnd, nID);
  }
  int AddString(const char *lpszString) { return SendTextMessage(this, CB_ADDSTRING, 0, lpszString); }
  // An nIndex of -1 appends. Unlike CB_ADDSTRING, this message does not sort a CBS_SORT list.
  int InsertString(int nIndex, const char *lpszString) { return SendTextMessage(this, CB_INSERTSTRING, nIndex, lpszString); }
  // Later items move down by one, so a loop that deletes several should run from the end.
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  // CB_ERR (-1) when nothing is selected.
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // An nSelect of -1 clears the selection. The parent gets no CBN_SELCHANGE for a change made this
  // way.
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  void GetLBText(int nIndex, CString &rString) const {
    GetControlItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
  }
  // The search begins after nIndexStart and wraps round, so -1 covers the list from its first
  // item. Case is ignored.
  int FindStringExact(int nIndexStart, const char *lpszFind) const {
    return SendTextMessage(this, CB_FINDSTRINGEXACT, nIndexStart, lpszFind);
  }
  DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
  }
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override {
    if (message == WM_DRAWITEM) {
      DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
      MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
      return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // TRUE tells the sender of either owner-draw message that it was processed.
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
};
