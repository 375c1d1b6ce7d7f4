// Offline edits, resets, layouts and loads: nothing is queued or lost.
#include "tests/input/InputMixViewFixture.h"

namespace {

// Offline a reset of the equaliser changes the channel objects only: no mute of the master
// output waits in the queue for the next connection.
TEST_F(InputMixViewTest, AnEqualiserResetOfflineQueuesNothing) {
  Open(false);
  ASSERT_FALSE(m_pView->m_bConnected);
  Out(0)->GetBand(6)->SetGainCode(260);
  const int nQueued = m_pView->m_Command.GetQueueCount();
  CTestHooks::AnswerMessageBox("reset All EQ", IDYES);
  m_pView->m_OutputPage.SendMessage(WM_COMMAND, MAKEWPARAM(5687, BN_CLICKED), 0);
  ASSERT_TRUE(PumpTimerTicks(1, kQuietTimerMs));  // what the reset left for later has run
  EXPECT_EQ(200, Out(0)->GetBand(6)->GetGainCode());
  EXPECT_EQ(nQueued, m_pView->m_Command.GetQueueCount());
}

TEST_F(InputMixViewTest, ALayoutChosenOfflineKeepsTheEditsMadeBeforeIt) {
  Open(false);
  ASSERT_FALSE(g_bDevOnline);
  CKTV_OutData *pOut = Out(3);
  const short nLevel = static_cast<short>(pOut->GetLevel() - 55);
  pOut->SetLevel(nLevel);
  const int nImageGain = g_CurImage.out[3].band[4].wGain;
  pOut->GetBand(4)->SetGainCode(pOut->GetBand(4)->GetGainCode() + 30);
  const int nGain = pOut->GetBand(4)->GetGainCode();
  m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, 1311, 3);
  ASSERT_TRUE(PumpTimerTicks(1, kQuietTimerMs));
  pOut = Out(3);
  EXPECT_EQ(nLevel, pOut->GetLevel());
  EXPECT_EQ(nGain, pOut->GetBand(4)->GetGainCode());
  EXPECT_EQ(nImageGain + 30, g_CurImage.out[3].band[4].wGain);
  EXPECT_EQ(nLevel, g_CurImage.out[3].wLevel);
  // The layout's own mix reached objects, image and page alike.
  ShowMixPage();
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(g_CurImage.out[0].byMix[k - 1], Out(0)->GetMixLevel(k)) << k;
    EXPECT_EQ(g_CurImage.out[0].byMix[k - 1], Mix().m_editLevel[k - 1].GetValue()) << k;
  }
}

TEST_F(InputMixViewTest, ALoadWithARefusedLevelShowsEverySourceAndSaysSo) {
  Open(false);
  g_CurImage.out[0].byMix[8] = 150;  // source 9
  g_CurImage.out[0].byMix[11] = 33;  // source 12, after it
  CTestHooks::AnswerMessageBox("Data exception", IDYES);
  const int nQueued = m_pView->m_Command.GetQueueCount();
  EXPECT_FALSE(Mix().LoadCurrentOutput());  // before the page was ever shown
  EXPECT_EQ(nQueued + 1, m_pView->m_Command.GetQueueCount()) << "one range report";
  ShowMixPage();
  EXPECT_EQ(100, Mix().m_editLevel[8].GetValue());
  EXPECT_EQ(33, Mix().m_editLevel[11].GetValue()) << "the load went on after the refusal";
  // Answered No, the level is taken as the nearest bound and the load succeeds.
  CTestHooks::Reset();
  CTestHooks::AnswerMessageBox("Data exception", IDNO);
  const int nShownQueued = m_pView->m_Command.GetQueueCount();
  EXPECT_TRUE(Mix().LoadCurrentOutput());
  EXPECT_EQ(nShownQueued, m_pView->m_Command.GetQueueCount());
}

// Offline nothing is sent, so the image keeps exactly what the page wrote into it.
TEST_F(InputMixViewTest, QuickEditsOfSeveralSourcesLandInTheirOwnImageBytes) {
  Open(false);
  ShowMixPage();
  for (int k = 0; k < 16; ++k)
    PressButton(Out(0)->GetMixLevel(k + 1) > 0 ? g_MixSourceIds[k].nDown : g_MixSourceIds[k].nUp);
  ASSERT_TRUE(PumpTimerTicks(1, kQuietTimerMs));
  for (int k = 1; k <= 16; ++k)
    EXPECT_EQ(Out(0)->GetMixLevel(k), g_CurImage.out[0].byMix[k - 1]) << "source " << k;
}

}  // namespace
