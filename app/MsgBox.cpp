/*
 * Shows a modal message box that closes itself: a timer on a hidden window fires while the box
 * runs its own message loop, and the handler then types Enter.
 */
#include "app/MsgBox.h"

#include "framework/win/WinApp.h"

IMPLEMENT_DYNAMIC(CMsgBox, CWnd)

BEGIN_MESSAGE_MAP(CMsgBox, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CMsgBox::CMsgBox() : m_bCreated(0) {}

CMsgBox::CMsgBox(CWnd *pParent) : m_bCreated(0) {
  CreateHidden(pParent);
}

void CMsgBox::CreateHidden(CWnd *pParent) {
  if (m_bCreated)
    return;
  Create(nullptr, "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}", 0, CRect(0, 0, 0, 0), pParent, 1000);
  m_bCreated = 1;
}

void CMsgBox::Show(const char *pszText) {
  // The timer starts first because AfxMessageBox returns only after the box has closed.
  SetTimer(TIMER_PRESS, 1000, nullptr);
  AfxMessageBox(pszText, MB_OK, 0);
}

// Enter goes to the box that has the focus, which closes through its default button.
void CMsgBox::PressEnter() {
  keybd_event(VK_RETURN, 0, 0, 0);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
}

void CMsgBox::OnTimer(UINT_PTR nIDEvent) {
  PressEnter();
  KillTimer(TIMER_PRESS);
  CWnd::OnTimer(nIDEvent);
}
