// The main frame's mode commands and the caption page.
#include "tests/app/MenuCommandsFixture.h"

namespace {

// The main frame's mode commands: the editor modes refuse without their template, the
// caption page replaces the editor, and its buttons' editor modes refuse as well.
TEST_F(MenuCommandsTest, ModeCommandsAndTheCaptionPage) {
  ASSERT_TRUE(WaitIdle());
  m_pFrame->SendMessage(WM_COMMAND, 8000, 0);
  m_pFrame->SendMessage(WM_COMMAND, 8001, 0);
  PumpFor(0);
  ASSERT_NE(nullptr, m_pFrame->MDIGetActive());
  EXPECT_EQ(m_pView, m_pFrame->MDIGetActive()->GetActiveView()) << "the editor stays";

  g_strMachineType = "TK57";
  m_pFrame->SendMessage(WM_COMMAND, 32774, 0);
  m_pView = nullptr;  // closed with its document
  ASSERT_TRUE(WaitFor([&] {
    CMDIChildWnd *pChild = m_pFrame->MDIGetActive();
    return pChild && dynamic_cast<CCaptionView *>(pChild->GetActiveView());
  }, 30000, "the caption page active"));
  CFormView *pPage = m_pFrame->MDIGetActive()->GetActiveView();
  EXPECT_EQ("TK57", TextOf(m_hFrame));
  HWND hButton = ::GetDlgItem(pPage->GetSafeHwnd(), 1781);
  ASSERT_TRUE(IsWindowVisible(hButton));
  SetForegroundWindow(m_hFrame);
  ClickNow(hButton);
  PumpFor(0);  // the click was queued at once: it runs here
  EXPECT_EQ(pPage, m_pFrame->MDIGetActive()->GetActiveView()) << "editor mode 1 refused";
}

}  // namespace
