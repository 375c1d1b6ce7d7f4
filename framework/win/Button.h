// CButton: the system button control; owner-drawn buttons override DrawItem. A hidden
// button that a dialog's template left out (CDialogTemplate) waits without a window
// until it is shown.
#pragma once
#include "framework/win/DialogTemplate.h"
#include "framework/win/Wnd.h"

#include <memory>

class CButton : public CWnd {
 public:
  BOOL Create(const char *lpszCaption, DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
  }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
  HBITMAP SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
  }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  // A waiting button's window is made when it is shown; enabling it only changes the
  // style its window will be made with.
  BOOL ShowWindow(int nCmdShow);
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;

  // Binds the button to a control the template of the dialog hWndParent left out.
  void BindWaiting(HWND hWndParent, const CDialogTemplate::Item &item);
  BOOL IsWaitingIn(HWND hWndParent) const;
  // Makes the window of a waiting button; FALSE when there is none and cannot be one.
  BOOL EnsureWindow();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override {
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }

 private:
  std::unique_ptr<CDialogTemplate::WaitingItem> m_pWaiting;
};
