// CSpinButtonCtrl: the common up-down control. A hidden one of a dialog template waits
// without a window (CDialogTemplate) and keeps its range and buddy itself; its window is
// made, with that range and buddy, when the buddy first hears an up or down arrow key
// or the wheel, or when a call needs the window.
#pragma once
#include "framework/win/DialogTemplate.h"
#include "framework/win/Wnd.h"
#include <commctrl.h>

#include <memory>

class CSpinButtonCtrl : public CWnd {
 public:
  CSpinButtonCtrl() = default;
  ~CSpinButtonCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
    return CWnd::Create("msctls_updown32", "", dwStyle, rect, pParentWnd, nID);
  }
  void SetRange32(int nLower, int nUpper);
  void GetRange32(int &nLower, int &nUpper) const;
  int SetPos32(int nPos);
  int GetPos32(BOOL *lpbError = nullptr);
  CWnd *SetBuddy(CWnd *pWndBuddy);
  CWnd *GetBuddy() const;
  int SetBase(int nBase);
  BOOL SetAccel(int nAccel, UDACCEL *pAccel);
  BOOL ShowWindow(int nCmdShow);
  BOOL EnableWindow(BOOL bEnable = TRUE);

  // Binds the spin to a control the template of the dialog hWndParent left out.
  void BindWaiting(HWND hWndParent, const CDialogTemplate::Item &item);
  BOOL IsWaitingIn(HWND hWndParent) const;
  // Makes the window of a waiting spin; FALSE when there is none and cannot be one.
  BOOL EnsureWindow();
  // Called by the entry procedure for every window: the arrow keys and the wheel of a
  // waiting spin's buddy make the spin and go to the buddy again, through the spin's
  // hold on it. TRUE when the message was handled so.
  static BOOL RouteBuddyInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);

 private:
  struct Waiting : CDialogTemplate::WaitingItem {
    int nLower = 100;  // the control's own range until one is set
    int nUpper = 0;
    HWND hBuddy = nullptr;
  };
  void SetWaitingBuddy(HWND hBuddy);

  std::unique_ptr<Waiting> m_pWaiting;
};
