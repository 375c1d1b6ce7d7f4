// CEdit: the system edit control.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/Wnd.h"

// Wraps the edit control's messages; text and selection live in the control, not in this object.
class CEdit : public CWnd {
 public:
  // Whether hWnd is a system edit control (the program's numeric fields are ones too).
  static BOOL IsEditWindow(HWND hWnd) {
    // A longer class name is cut to 15 characters and still cannot equal "Edit". Window class
    // names ignore case, hence _wcsicmp.
    wchar_t cls[16] = {};
    return hWnd && ::GetClassNameW(hWnd, cls, 16) && _wcsicmp(cls, L"Edit") == 0;
  }
  static BOOL IsEditWindow(CWnd *pWnd) { return pWnd && IsEditWindow(pWnd->GetSafeHwnd()); }
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("EDIT", "", dwStyle, rect, pParentWnd, nID);
  }
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
    // 0 and -1 select the whole text; a start of -1 removes the selection. EM_SETSEL does not
    // scroll, so the caret is brought into view separately.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  void GetSel(int &nStartChar, int &nEndChar) const {
    // The positions come through pointers because the message's return value has only 16 bits for
    // each.
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    nStartChar = static_cast<int>(s);
    nEndChar = static_cast<int>(e);
  }
  void ReplaceSel(const char *lpszNewText, BOOL bCanUndo = FALSE) {
    // Null acts as empty text, which deletes the selection.
    std::wstring w = Utf8ToWide(lpszNewText ? lpszNewText : "");
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(w.c_str()));
  }
  // Zero does not forbid typing: it sets the control's largest limit.
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
  BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
  void SetPasswordChar(wchar_t ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
  void SetMargins(UINT nLeft, UINT nRight) { SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight)); }
};
