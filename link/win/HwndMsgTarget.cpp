/*
 * Forwards messages to the window; without one, a post is dropped and a send returns 0.
 */
#include "link/win/HwndMsgTarget.h"

void CHwndMsgTarget::PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd) PostMessageW(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CHwndMsgTarget::SendMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? SendMessageW(m_hWnd, nMsg, wParam, lParam) : 0;
}
