// The engine's messages to a window: posted with PostMessage, sent with SendMessage.
#pragma once
#include "framework/MsgTarget.h"

class CHwndMsgTarget : public CMsgTarget {
public:
  explicit CHwndMsgTarget(HWND hWnd = nullptr) : m_hWnd(hWnd) {}
  void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
  HWND GetWindow() const { return m_hWnd; }
  void PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT SendMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
  HWND m_hWnd;
};
