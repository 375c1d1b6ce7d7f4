// A strip's speaker popup: what it offers, an assignment at the processor, the position
// field a new code shows, and the crossover it brings to the page.
#include "tests/pages/OutputStripsFixture.h"

// The popup offers what the output could take if it held no code; a choice is assigned
// by the view and reaches the processor with items 6 and 7 and the output's filters.
TEST_F(OutputStripsTest, SpeakerPopupStatesAndAnAssignmentAtTheDevice) {
  COutRoute_Dlg &s2 = m_pView->m_OutStrips[2];  // front left midrange (2)
  const std::vector<int> kDefaultCodes = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};
  ASSERT_EQ(kDefaultCodes, std::vector<int>(g_SpeakerAssign.bySlotCode, g_SpeakerAssign.bySlotCode + KTV_OUT_COUNT));
  CMenu *pPopup = g_menuSpeaker.GetSubMenu(0);
  ASSERT_NE(nullptr, pPopup);
  auto state = [&](CMenu *pMenu, int nPos) {
    return pMenu->GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
  };
  // The popup of a strip: its own code checked, codes the other outputs hold checked and
  // grey, the free ones plain, the rest grey; "NULL" always plain.
  auto expectPopup = [&](COutRoute_Dlg &strip, int nOwn, const std::vector<int> &free) {
    const SPEAKER_ASSIGN before = g_SpeakerAssign;
    strip.PrepareSpeakerMenu(pPopup);
    EXPECT_EQ(0, memcmp(&before, &g_SpeakerAssign, sizeof(before))) << "the shared table is put back";
    EXPECT_EQ(0u, state(pPopup, 0)) << "NULL";
    for (int code = 1; code <= 24; ++code) {
      const bool bHeld = std::count(kDefaultCodes.begin(), kDefaultCodes.end(), code) != 0;
      const UINT want = code == nOwn ? MF_CHECKED
                        : bHeld      ? (MF_CHECKED | MF_GRAYED)
                        : std::count(free.begin(), free.end(), code) ? 0u
                                                                     : MF_GRAYED;
      const int top = code <= 12 ? 1 : code <= 18 ? 2 : code <= 21 ? 3 : 4;
      CMenu *pMenu = pPopup->GetSubMenu(top);
      int pos = 0;
      if (top <= 2) {
        const int first = top == 1 ? (code <= 6 ? 1 : 7) : (code <= 15 ? 13 : 16);
        pMenu = pMenu->GetSubMenu(top == 1 ? (code <= 6 ? 0 : 1) : (code <= 15 ? 0 : 1));
        pos = code - first;
      } else {
        pos = code - (top == 3 ? 19 : 22);
      }
      EXPECT_EQ(want, state(pMenu, pos)) << "the popup of the output holding " << nOwn << ", code " << code;
    }
  };
  // Every part of both front sides is taken: nothing is free for the midrange but itself.
  expectPopup(s2, 2, {});
  // The mono subwoofer leaves both side subwoofers free.
  expectPopup(m_pView->m_OutStrips[11], 24, {22, 23});

  // Choosing its own code posts nothing; choosing another, front left full range (6),
  // assigns it.
  const size_t nMark = Mark();
  s2.SendMessage(WM_COMMAND, 4102, 0);
  PumpOnce();  // whatever it posted, taken
  EXPECT_EQ(2, g_SpeakerAssign.bySlotCode[2]);
  s2.SendMessage(WM_COMMAND, 4106, 0);
  EXPECT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[2] == 6; }, 30000, "the code assigned"));
  EXPECT_EQ(6, g_SysBlock.system_spk_type[2]);
  EXPECT_EQ(SpeakerCaption(6), Text(s2.m_btnSpeaker));
  EXPECT_EQ(0, g_nScanOrder);
  EXPECT_TRUE(Page().m_SpeakerBtn[COutputDlg::SpeakerPosition(6, FALSE)].IsWindowVisible());
  EXPECT_FALSE(Page().m_SpeakerBtn[COutputDlg::SpeakerPosition(2, FALSE)].IsWindowVisible());
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> keys = KeysSince(nMark);
  const auto at = [&](const std::string &k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_LT(at("A1 00 09 06 00"), at("A1 00 09 07 00"));
  EXPECT_LT(at("A1 00 09 07 00"), static_cast<long>(keys.size()));
  m_Server.WithDevice([&](CSimDevice &d) { EXPECT_EQ(6, reinterpret_cast<SYSTEM_BLOCK *>(d.System())->system_spk_type[2]); });

  // "NULL" releases the code: the mix rows go before the filters from now on.
  s2.SendMessage(WM_COMMAND, 4100, 0);
  EXPECT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[2] == 0; }, 30000, "the code released"));
  EXPECT_EQ(1, g_nScanOrder);
  EXPECT_EQ(SpeakerCaption(0), Text(s2.m_btnSpeaker));
  ASSERT_TRUE(WaitQuiet());
}

// Output 3 comes from the processor without a speaker code and with a delay of 5 ms.
class OutputStripsUncodedTest : public OutputStripsTest {
protected:
  void SeedDevice() override {
    OutputStripsTest::SeedDevice();
    DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(0));
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      pCur->out[i].wDelay = static_cast<WORD>(48 + 10 * i);
    pCur->out[2].wDelay = 240;
    reinterpret_cast<SYSTEM_BLOCK *>(m_Device.System())->system_spk_type[2] = 0;
  }
};

// A speaker assignment shows the position field of the new code with its output's delay,
// and a delay typed into it moves the linked outputs by what the user changed there.
TEST_F(OutputStripsUncodedTest, AFieldShownByAnAssignmentShowsItsOutputsDelay) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_SpeakerAssign.bySlotCode[2]);
  ASSERT_EQ(240, Out(2)->GetDelay());
  ASSERT_TRUE(page.m_AllLinkBtn.IsWindowVisible());
  Click(page.m_AllLinkBtn);
  ASSERT_TRUE(WaitFor([] { return g_nDelayLinkMode == 2; }, 30000, "the all-speaker link on"));
  Click(m_pView->m_OutStrips[2].m_btnTitle);
  ASSERT_EQ(2, g_nCurOut);
  // The free front left full range (6) from output 3's speaker popup.
  m_pView->m_OutStrips[2].SendMessage(WM_COMMAND, 4106, 0);
  ASSERT_TRUE(WaitFor([] { return g_SpeakerAssign.bySlotCode[2] == 6; }, 30000, "the code assigned"));
  const int k6 = COutputDlg::SpeakerPosition(6, FALSE);
  ASSERT_TRUE(page.m_SpeakerDelayEdit[k6].IsWindowVisible());
  EXPECT_EQ(240, page.m_SpeakerDelayEdit[k6].GetValue());
  EXPECT_EQ("5.000", Text(page.m_SpeakerDelayEdit[k6]));  // ms with three decimals
  ASSERT_TRUE(WaitQuiet());

  // 1 ms more: output 3 takes 6 ms and every other output up to code 21 moves by 48 steps.
  short before[12];
  for (int i = 0; i < 12; ++i)
    before[i] = Out(i)->GetDelay();
  Type(page.m_SpeakerDelayEdit[k6], "6");
  EXPECT_EQ(288, Out(2)->GetDelay());
  for (int i = 0; i < 12; ++i) {
    if (i == 2)
      continue;
    const int want = g_SpeakerAssign.bySlotCode[i] >= 22 ? before[i] : std::min(960, before[i] + 48);
    EXPECT_EQ(want, Out(i)->GetDelay()) << "output " << i;
  }
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
  Click(page.m_AllLinkBtn);
}

// A new speaker code brings its crossover: the page's filter lists follow it, the family
// lists shown exactly while their filter has a slope above the first.
TEST_F(OutputStripsTest, ANewSpeakerCodeShowsItsCrossoverOnThePage) {
  COutputDlg &page = Page();
  Click(m_pView->m_OutStrips[2].m_btnTitle);
  ASSERT_TRUE(WaitFor([] { return g_nCurOut == 2; }, 30000, "output 2 current"));
  Out(2)->GetHPF()->SetSlope(0, TRUE);
  Out(2)->GetLPF()->SetSlope(0, TRUE);
  page.LoadCurrentOutput();
  auto shown = [](CWnd &w) { return (::GetWindowLongW(w.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; };
  ASSERT_FALSE(shown(page.m_HpfFamilyCmb));
  ASSERT_FALSE(shown(page.m_LpfFamilyCmb));
  ASSERT_EQ(2, g_SpeakerAssign.bySlotCode[2]);
  for (BYTE byCode : {BYTE(6), BYTE(0), BYTE(2)}) {
    m_pView->SendMessage(WM_ASSIGN_SPEAKER, 2, byCode);
    PumpOnce();
    CFilter *pHigh = Out(2)->GetHPF(), *pLow = Out(2)->GetLPF();
    EXPECT_EQ(pHigh->GetSlope() != 0, shown(page.m_HpfFamilyCmb)) << "code " << int(byCode);
    EXPECT_EQ(pLow->GetSlope() != 0, shown(page.m_LpfFamilyCmb)) << "code " << int(byCode);
    EXPECT_EQ(pHigh->GetSlope(), page.m_HpfSlopeCmb.GetCurSel()) << "code " << int(byCode);
    EXPECT_EQ(pLow->GetSlope(), page.m_LpfSlopeCmb.GetCurSel()) << "code " << int(byCode);
    EXPECT_EQ(pHigh->GetFreq(), page.m_HpfFreqSpin.GetPos()) << "code " << int(byCode);
  }
  ASSERT_TRUE(Out(2)->GetHPF()->GetSlope() != 0 || Out(2)->GetLPF()->GetSlope() != 0) << "a case that shows a list";
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// The strips name the speaker codes as they arrive in a read: the processor held right
// after its reply to item 7, the read far from its end, every caption already shows the
// code the processor gave its output.
TEST_F(OutputStripsTest, CaptionsFollowTheSpeakerCodesBeforeTheReadEnds) {
  const BYTE kCodes[KTV_OUT_COUNT] = {24, 21, 16, 13, 17, 14, 7, 1, 8, 2, 9, 3};  // none where it was
  ASSERT_NO_FATAL_FAILURE(CloseLink());
  m_Server.WithDevice([&](CSimDevice &d) {
    memcpy(reinterpret_cast<SYSTEM_BLOCK *>(d.System())->system_spk_type, kCodes, sizeof(kCodes));
  });
  NET_TIME_LIMITS limits = g_NetTimeLimits;  // the held reply waits longer than a step of a busy machine
  limits.nTransactionSec = 120;
  limits.nRecvStepMs = 90000;
  m_pView->m_NetLink.SetTimeLimits(limits);
  m_Server.HoldAfterSystemRead = KTV_SYS_SPK_TYPE_B;
  ClickConnect();
  const bool bTaken = WaitFor([&] { return memcmp(g_SpeakerAssign.bySlotCode, kCodes, sizeof(kCodes)) == 0; }, 60000,
                              "the view's slots to take the twelve codes");
  EXPECT_TRUE(bTaken);
  EXPECT_EQ(0, m_Server.AnswersLeft.load()) << "the processor holds its next answer: the read goes on";
  for (int i = 0; bTaken && i < KTV_OUT_COUNT; ++i)
    EXPECT_EQ(SpeakerCaption(kCodes[i]), Text(m_pView->m_OutStrips[i].m_btnSpeaker)) << "strip " << i + 1;
  m_Server.HoldAfterSystemRead = -1;
  m_Server.AnswersLeft = -1;
  ASSERT_TRUE(WaitOnline());
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    EXPECT_EQ(SpeakerCaption(kCodes[i]), Text(m_pView->m_OutStrips[i].m_btnSpeaker)) << "strip " << i + 1;
  GiveLinkRoom(m_pView->m_NetLink);
}
