/*
 * Replaces the caller's wParam for WM_LINK_FAILED; other messages pass on unchanged.
 */
#include "app/LinkFailTarget.h"

#include "model/PrivateMessages.h"

void CLinkFailTarget::PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_LINK_FAILED)
    wParam = static_cast<WPARAM>(m_nGeneration.load());
  CHwndMsgTarget::PostMsg(nMsg, wParam, lParam);
}
