// The engine's messages reach a real window: posted ones through the queue, sent ones
// through the window procedure with its result.
#include <gtest/gtest.h>

#include "model/PrivateMessages.h"
#include "link/win/HwndMsgTarget.h"

namespace {

LRESULT CALLBACK TestProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_ROUTING_RECEIVED) return (LRESULT)(wParam + 40);
  return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

TEST(HwndMsgTarget, PostsAndSendsToTheWindow) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = TestProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TK57LinkTestSink";
  RegisterClassW(&wc);
  HWND hWnd = CreateWindowW(L"TK57LinkTestSink", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(nullptr, hWnd);
  CHwndMsgTarget target(hWnd);
  target.PostMsg(WM_PRESET_RECEIVED, 4, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, hWnd, WM_PRESET_RECEIVED, WM_PRESET_RECEIVED, PM_REMOVE));
  EXPECT_EQ(4u, msg.wParam);
  EXPECT_EQ(41, target.SendMsg(WM_ROUTING_RECEIVED, 1, 0));
  DestroyWindow(hWnd);
  CHwndMsgTarget none;
  none.PostMsg(WM_PRESET_RECEIVED, 0, 0);  // no window yet: nothing happens
  EXPECT_EQ(0, none.SendMsg(WM_ROUTING_RECEIVED, 0, 0));
}

}  // namespace
