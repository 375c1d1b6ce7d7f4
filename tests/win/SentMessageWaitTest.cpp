// The wait of a thread that owns windows for a thread that may be sending to one of them.
#include "framework/win/SentMessageWait.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

const UINT WM_TEST_SENT = WM_APP + 11;
const DWORD kLimitMs = 30000;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_TEST_SENT) {
    ++*reinterpret_cast<LONG *>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return 1;
  }
  return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

DWORD WINAPI SendOnce(LPVOID pWnd) {
  ::SendMessageW(static_cast<HWND>(pWnd), WM_TEST_SENT, 0, 0);
  return 0;
}

// A message-only window of this thread that counts WM_TEST_SENT.
class SentMessageWaitTest : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TK57SentWaitTest";
    ::RegisterClassW(&wc);
    m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, m_hWnd);
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_nDelivered));
  }
  void TearDown() override {
    if (m_hSender) {
      // Whatever the verdict, the sender is let go before the window goes.
      MSG msg;
      while (::WaitForSingleObject(m_hSender, 0) == WAIT_TIMEOUT)
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      ::CloseHandle(m_hSender);
    }
    if (m_hWnd) ::DestroyWindow(m_hWnd);
  }

  // Starts the sender and waits until its message waits in this thread's queue. The
  // status call also marks the message as seen, as any peek of the queue does.
  bool StartSenderAndSeeItsMessage() {
    m_hSender = ::CreateThread(nullptr, 0, SendOnce, m_hWnd, 0, nullptr);
    const DWORD dwStart = ::GetTickCount();
    while (!(LOWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) {
      if (::GetTickCount() - dwStart > kLimitMs) return false;
      ::Sleep(1);
    }
    return true;
  }

  HWND m_hWnd = nullptr;
  HANDLE m_hSender = nullptr;
  LONG m_nDelivered = 0;
};

// A message already seen before the wait began is delivered all the same, so the sender
// ends and the wait sees it end: a stop waiting for a thread inside such a send returns.
TEST_F(SentMessageWaitTest, AMessageSeenBeforeTheWaitIsDeliveredAndTheSenderEnds) {
  ASSERT_TRUE(StartSenderAndSeeItsMessage()) << "the sender's message never reached this thread's queue";
  ASSERT_EQ(0, m_nDelivered);
  const DWORD dwStart = ::GetTickCount();
  BOOL bEnded = FALSE;
  while (!bEnded && ::GetTickCount() - dwStart < kLimitMs)
    bEnded = WaitDeliveringSent(m_hSender, kLimitMs);
  EXPECT_EQ(1, m_nDelivered) << "the sent message delivered by the wait";
  EXPECT_TRUE(bEnded) << "the sender ended within " << kLimitMs << " ms; it was waited for "
                      << ::GetTickCount() - dwStart << " ms";
}

// With no object, the wait still delivers what was seen before it.
TEST_F(SentMessageWaitTest, ATimedWaitDeliversAMessageSeenBeforeIt) {
  ASSERT_TRUE(StartSenderAndSeeItsMessage()) << "the sender's message never reached this thread's queue";
  EXPECT_FALSE(WaitDeliveringSent(nullptr, kLimitMs));
  EXPECT_EQ(1, m_nDelivered) << "the sent message delivered by the wait";
  EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_hSender, kLimitMs)) << "the sender ended";
}

}  // namespace
