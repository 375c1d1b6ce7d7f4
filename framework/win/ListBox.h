// CListBox: the system list box; owner-drawn lists override DrawItem/MeasureItem.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/ItemText.h"
#include "framework/win/Wnd.h"

// Wraps the system list box: most methods are one LB_ message, with the control's own result
// passed back, so a negative value such as LB_ERR (-1) means failure. The control holds the items,
// and nothing is cached here. Drawing works the other way round: OnChildNotify receives the
// owner-draw messages and calls the virtual methods.
class CListBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("LISTBOX", "", dwStyle, rect, pParentWnd, nID);
  }
  int AddString(const char *lpszItem) { return SendTextMessage(this, LB_ADDSTRING, 0, lpszItem); }
  // An index of -1 appends. Unlike AddString, this does not sort, even in a list with the sort
  // style.
  int InsertString(int nIndex, const char *lpszItem) { return SendTextMessage(this, LB_INSERTSTRING, nIndex, lpszItem); }
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // Passing -1 clears the selection; the control then returns LB_ERR although nothing went wrong.
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
  int GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    // The height travels in the low word of lParam.
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
  }
  int GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
  }
  void GetText(int nIndex, CString &rString) const {
    GetControlItemText(this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
  }
  // A stored value of -1 looks the same as LB_ERR.
  DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
  }
  // The defaults draw and measure nothing, so an owner-drawn list has to override them.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  // Handles the two owner-draw messages and leaves others to CWnd. Returning TRUE, with TRUE in
  // pResult, marks the message as dealt with.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override {
    if (message == WM_DRAWITEM) {
      DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
      MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
      return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
};
