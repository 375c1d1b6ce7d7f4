// CDropWnd: the top-most popup that holds a drop-down button's list and reports a pick
// to the button.
#pragma once
#include "controls/DropListBox.h"
#include "framework/win/Wnd.h"

class CDropWnd : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  CDropWnd() = default;
  ~CDropWnd() override;

  // Creates the popup (hidden size, owned by the button) and its list (id DROPLIST_ID).
  BOOL Create(CWnd *pOwner, UINT nID);
  CDropListBox *GetList() { return m_pList; }
  BOOL IsShown() const { return m_bShown; }
  CWnd *GetOwnerButton() const { return m_pOwner; }
  // Hides the list with nothing picked: it selects again what it held when it opened.
  void Dismiss();
  // The window is the popup or inside it; the screen point lies on it.
  bool Holds(HWND hWnd) const;
  bool Covers(POINT pt) const;

 protected:
  void OnSize(UINT nType, int cx, int cy);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnListSelChange();
  void OnDestroy();
  LRESULT OnDismiss(WPARAM wParam, LPARAM lParam);

 private:
  CWnd *m_pOwner = nullptr;
  BOOL m_bShown = FALSE;
  CDropListBox *m_pList = nullptr;
  int m_nOpenSel = LB_ERR;  // the list's selection when it opened
};
