// A question that is up stays on top of the read's progress window, and a click on its
// button is taken: the link comes up while the program asks the user something, its full
// read starts (the processor holds its answers from the read's first requests on, so the
// progress window stays up), and the user's click through the X server on the question's
// Yes must reach the question, where the display shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/MVR512App.h"
#include "framework/win/WinApp.h"
#include "tests/app/ModalViewFixture.h"
#include "tests/app/ProgressWindow.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using namespace view_driver;

const int kBoxText = 1001;  // the program's message dialog: its text, and its first button IDOK

class QuestionOverProgressTest : public ModalViewFixture {
protected:
  QuestionOverProgressTest() : ModalViewFixture("TK57EditorQuestionTest") {}

  // The window goes through the fixture's own tear-down: left open, its I/O thread and
  // watchdog would run on into the program's exit, beside the simulator and the statics
  // they use as those are destroyed.
  void TearDown() override {
    m_Server.AnswersLeft = -1;
    ModalViewFixture::TearDown();
  }

  // The held answers wait longer than the link's step limit of a busy machine.
  void GiveHeldAnswersRoom() {
    NET_TIME_LIMITS limits = g_NetTimeLimits;
    limits.nTransactionSec = 120;
    limits.nRecvStepMs = 90000;
    m_pView->m_NetLink.SetTimeLimits(limits);
  }
};

TEST_F(QuestionOverProgressTest, AClickOnTheQuestionIsTakenWhileTheReadShowsItsProgress) {
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  GiveHeldAnswersRoom();
  m_Server.AnswersLeft = 0;  // the version request waits until the question is up
  ClickConnect();

  // The driver works the display from its own thread while this one runs the question.
  bool bProgressAtClick = false;
  std::atomic<bool> bDone{false};
  std::thread driver([&] {
    HWND hBox = Dialog(kBoxText);
    std::string why;
    EXPECT_NE(nullptr, hBox) << "no question";
    EXPECT_TRUE(hBox && xserver::WaitShownOnTopAt(hBox, xserver::CentreOf(hBox), &why)) << why;
    // One answer at a time until the read has started (after the greeting and the
    // version): it then waits at its next request, far from its end.
    for (int i = 0; i < 8 && !ProgressShown(); ++i) {
      m_Server.AnswersLeft = 1;
      Poll([&] { return m_Server.AnswersLeft == 0; });
      Poll([] { return ProgressShown(); }, 3000);
    }
    EXPECT_TRUE(ProgressShown()) << "the read showed no progress";
    WaitHandled(m_hFrame);
    bProgressAtClick = ProgressShown();
    if (hBox) {
      // Where the two meet, the display shows the question.
      RECT rcBox{}, rcProgress{}, rcBoth{};
      GetWindowRect(hBox, &rcBox);
      GetWindowRect(g_pDisplayDlg->GetSafeHwnd(), &rcProgress);
      EXPECT_TRUE(IntersectRect(&rcBoth, &rcBox, &rcProgress)) << "the progress window lies beside the question";
      const POINT ptBoth{(rcBoth.left + rcBoth.right) / 2, (rcBoth.top + rcBoth.bottom) / 2};
      EXPECT_TRUE(xserver::WaitShownOnTopAt(hBox, ptBoth, &why)) << "the question under the progress: " << why;
      HWND hYes = GetDlgItem(hBox, IDOK);
      EXPECT_TRUE(xserver::ClickOn(hYes, xserver::CentreOf(hYes), &why)) << "the question's Yes: " << why;
      EXPECT_TRUE(Poll([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); })) << "the click was lost";
      if (IsWindow(hBox) && IsWindowVisible(hBox))  // the test has failed: the question is closed as Esc closes it
        PostMessageW(hBox, WM_COMMAND, IDCANCEL, 0);
    }
    m_Server.AnswersLeft = -1;
    bDone = true;
  });
  const int nAnswer = AfxMessageBox("The firmware update is not finished. Quit anyway?", MB_YESNO);
  EXPECT_TRUE(WaitFor([&] { return bDone.load(); }, 120000, "the driver's steps"));
  driver.join();
  EXPECT_TRUE(bProgressAtClick) << "the read had ended before the click";
  EXPECT_EQ(IDYES, nAnswer);
  EXPECT_TRUE(WaitOnline());
}

}  // namespace
