/*
 * Lets a button live in two states: with a window, or waiting, when m_pWaiting holds the template
 * item its window will be made from. Enabling a waiting button edits that item's style; showing it
 * makes the window first and then takes the normal CWnd path.
 */
#include "framework/win/Button.h"

BOOL CButton::ShowWindow(int nCmdShow) {
  if (m_pWaiting && nCmdShow == SW_HIDE) return FALSE;  // hidden already
  EnsureWindow();
  return CWnd::ShowWindow(nCmdShow);
}

BOOL CButton::EnableWindow(BOOL bEnable) {
  if (!m_pWaiting) return CWnd::EnableWindow(bEnable);
  // Read before the style changes, since the result is the previous state, as with the Win32
  // EnableWindow.
  const BOOL bWasDisabled = (m_pWaiting->item.dwStyle & WS_DISABLED) != 0;
  if (bEnable)
    m_pWaiting->item.dwStyle &= ~static_cast<DWORD>(WS_DISABLED);
  else
    m_pWaiting->item.dwStyle |= WS_DISABLED;
  return bWasDisabled;
}

BOOL CButton::IsWindowEnabled() const {
  if (m_pWaiting) return !(m_pWaiting->item.dwStyle & WS_DISABLED);
  return CWnd::IsWindowEnabled();
}

void CButton::BindWaiting(HWND hWndParent, const CDialogTemplate::Item &item) {
  m_pWaiting = std::make_unique<CDialogTemplate::WaitingItem>(CDialogTemplate::WaitingItem{hWndParent, item});
}

BOOL CButton::IsWaitingIn(HWND hWndParent) const { return m_pWaiting && m_pWaiting->IsIn(hWndParent); }

BOOL CButton::EnsureWindow() {
  if (m_hWnd) return TRUE;
  if (!m_pWaiting) return FALSE;
  // Moving the item out ends the waiting state before the window is made, so calls that arrive
  // during creation no longer edit the item.
  const std::unique_ptr<CDialogTemplate::WaitingItem> w = std::move(m_pWaiting);
  return CDialogTemplate::MakeWaitingWindow(this, *w);
}
