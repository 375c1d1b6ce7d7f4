// Band edits and the cut filters reach the link group and the processor, and a band edit
// on a stored preset sends its new name once.
#include "tests/pages/OutputPageFixture.h"

namespace {

TEST_F(OutputPageTest, EveryWayOfEditingABandReachesTheLinkGroupAndTheDevice) {
  COutputDlg &page = Page();
  g_nOutLinkGroup[1] = g_nOutLinkGroup[0];  // outputs 1 and 2 edited together
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  CFilter *b0[31], *b1[31];
  for (int b = 0; b < 31; ++b) {
    b0[b] = Out(0)->GetBand(b);
    b1[b] = Out(1)->GetBand(b);
  }
  const int nOther = Out(2)->GetBand(4)->GetFreq();
  const size_t nMark = Mark();

  // Typing: a far frequency goes out in octave steps, its last write carrying the value.
  Type(page.m_BandFreqEdit[4], "8000");
  EXPECT_EQ(8000, b0[4]->GetFreq());
  EXPECT_EQ(8000, b1[4]->GetFreq());
  EXPECT_EQ(nOther, Out(2)->GetBand(4)->GetFreq()) << "another link group keeps its own";
  EXPECT_EQ(1, Edited(0));
  EXPECT_EQ(&page.m_BandFreqEdit[4], page.m_pHotEdit);
  EXPECT_EQ(&page.m_BandLabel[4], page.m_pHotLabel);

  // Spin steps with the arrow keys in the Q edit.
  theApp.m_nLinkTable1[0] = 0;  // each way of editing sets the edited flag again
  const int nQ = b0[6]->GetBandwidthStep();
  Click(page.m_BandQEdit[6]);
  KeyPress(VK_UP);
  KeyPress(VK_UP);
  PumpOnce();  // a key steps the spin at once; only a held spin button reports on a tick
  EXPECT_NE(nQ, b0[6]->GetBandwidthStep());
  EXPECT_EQ(b0[6]->GetBandwidthStep(), b1[6]->GetBandwidthStep());
  EXPECT_EQ(1, Edited(0));
  theApp.m_nLinkTable1[0] = 0;

  // The gain slider dragged to its top: +12.0 dB.
  CBitmapSlider &sld = page.m_BandGainSlider[10];
  CRect rc;
  sld.GetClientRect(&rc);
  Drag(sld, {rc.Width() / 2, rc.Height() / 2}, {rc.Width() / 2, -30});
  EXPECT_EQ(320, b0[10]->GetGainCode());
  EXPECT_EQ(320, b1[10]->GetGainCode());
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[10]));
  EXPECT_EQ(1, Edited(0));
  theApp.m_nLinkTable1[0] = 0;

  // Bypass: off at +12 dB, then back to +12 dB; a band at 0 dB stays checked.
  Click(page.m_BandBypassBtn[10]);
  EXPECT_EQ(1, Edited(0));
  EXPECT_TRUE(b0[10]->IsOff());
  EXPECT_TRUE(b1[10]->IsOff());
  EXPECT_EQ("0.0", Text(page.m_BandGainEdit[10]));
  EXPECT_TRUE(page.m_BandBypassBtn[10].GetCheck());
  Click(page.m_BandBypassBtn[10]);
  EXPECT_FALSE(b0[10]->IsOff());
  EXPECT_EQ(320, b0[10]->GetGainCode());
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[10]));
  ASSERT_EQ(200, b0[20]->GetGainCode());
  Click(page.m_BandBypassBtn[20]);
  EXPECT_TRUE(page.m_BandBypassBtn[20].GetCheck());

  // A graph drag of band 14's handle: the page's edits follow, and after the release
  // the focus is in the band's gain edit.
  page.m_EqGraph.Redraw(14);
  PumpOnce();
  const CRect rcHandle = b0[14]->GetHandleRect();
  theApp.m_nLinkTable1[0] = 0;
  const int nFreqBefore = b0[14]->GetFreq();
  Drag(page.m_EqGraph, rcHandle.CenterPoint(), {rcHandle.CenterPoint().x + 60, rcHandle.CenterPoint().y - 40});
  ASSERT_TRUE(WaitGraphReported(page.m_EqGraph));
  EXPECT_NE(nFreqBefore, b0[14]->GetFreq());
  EXPECT_EQ(b0[14]->GetFreq(), b1[14]->GetFreq());
  EXPECT_EQ(b0[14]->GetGainCode(), b1[14]->GetGainCode());
  EXPECT_EQ(b0[14]->GetFreq(), page.m_BandFreqSpin[14].GetPos());
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd *>(&page.m_BandGainEdit[14]));
  EXPECT_EQ(1, Edited(0));

  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> lines = Lines();
  std::vector<int> freqs;
  for (size_t i = nMark; i < lines.size(); ++i)
    if (FrameKey(lines[i]) == "A1 00 04 00 04")
      freqs.push_back(FramePayloadWord(lines[i], 0));
  ASSERT_GE(freqs.size(), 2u);
  EXPECT_EQ(8000, freqs.back());
  for (size_t i = 1; i < freqs.size(); ++i)
    EXPECT_LE(freqs[i], freqs[i - 1] * 2 + 1) << "more than an octave in one send";
  const std::vector<std::string> keys = KeysSince(nMark);
  for (const char *k : {"A1 00 04 00 06", "A1 00 04 01 06", "A1 00 04 00 0A", "A1 00 04 01 0A", "A1 00 04 00 0E",
                        "A1 00 04 01 0E", "A1 00 04 01 04"})
    EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), k)) << k;
  ExpectImagesEqual();

  // All-bypass answered No: nothing changes, nothing goes out.
  const BOOL bWasChecked = page.m_AllBypassBtn.GetCheck();
  m_pBoxes->AnswerYes(false);
  m_pBoxes->Clear();
  size_t nMark2 = Mark();
  Click(page.m_AllBypassBtn);
  EXPECT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the all-bypass question answered"));
  EXPECT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_EQ(bWasChecked, page.m_AllBypassBtn.GetCheck());
  EXPECT_FALSE(b0[10]->IsOff());
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(KeysSince(nMark2).empty());

  // Yes: every band off on both outputs; item 31, the block, item 31 for each of them,
  // with nothing of the change scanner in between.
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  nMark2 = Mark();
  Click(page.m_AllBypassBtn);
  ASSERT_TRUE(WaitFor([&] { return !m_pBoxes->Texts().empty(); }, 30000, "the all-bypass question answered"));
  ASSERT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_NE(std::string::npos, m_pBoxes->Texts()[0].find("Whether ByPass All EQ?"));
  EXPECT_TRUE(page.m_AllBypassBtn.GetCheck());
  for (int b = 0; b < 31; ++b) {
    EXPECT_TRUE(b0[b]->IsOff()) << b;
    EXPECT_TRUE(b1[b]->IsOff()) << b;
    EXPECT_TRUE(page.m_BandBypassBtn[b].GetCheck()) << b;
  }
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> got = KeysSince(nMark2);
  std::vector<std::string> want = {"A1 00 04 00 1F", "A1 00 04 00 1F", "A1 00 04 00 00", "A1 00 04 00 1F",
                                   "A1 00 04 00 1F", "A1 00 04 00 00", "A1 00 04 00 1F",
                                   "A1 00 04 01 1F", "A1 00 04 01 00", "A1 00 04 01 1F"};
  got.erase(std::remove(got.begin(), got.end(), std::string("A1 00 09 00 00")), got.end());
  EXPECT_EQ(want, got);
  ExpectImagesEqual();
}

TEST_F(OutputPageTest, CutFilterClampsFamiliesSlopesAndTheirLinkGroup) {
  COutputDlg &page = Page();
  g_nOutLinkGroup[3] = g_nOutLinkGroup[2];
  g_nCurOut = 2;
  CFilter *h2 = Out(2)->GetHPF(), *l2 = Out(2)->GetLPF(), *h3 = Out(3)->GetHPF(), *l3 = Out(3)->GetLPF();
  const size_t nMark = Mark();
  struct Case {
    const char *pszName;
    int nHpf2, nLpf2, nHpf3, nLpf3;  // before
    bool bHighPass;                  // which edit is typed into
    int nTyped;
    int nWant2, nWant3;              // the edited filter of outputs 2 and 3 after
  };
  const Case cases[] = {
      {"high-pass above own low-pass", 50, 150, 50, 5000, true, 200, 150, 150},
      {"low-pass below own high-pass", 150, 5000, 20, 5000, false, 100, 150, 150},
      {"linked output's own low-pass is lower", 50, 10000, 50, 300, true, 1000, 1000, 300},
      {"linked output's own high-pass is higher", 20, 10000, 2000, 10000, false, 800, 800, 2000},
      {"inside both pass bands", 20, 20000, 20, 20000, true, 120, 120, 120},
      {"equal to the low-pass", 20, 900, 20, 20000, true, 900, 900, 900},
  };
  for (const Case &c : cases) {
    h2->SetFreq(c.nHpf2, FALSE);
    l2->SetFreq(c.nLpf2, FALSE);
    h3->SetFreq(c.nHpf3, FALSE);
    l3->SetFreq(c.nLpf3, FALSE);
    page.LoadCurrentOutput();
    // Two clicks on one field within the double-click time are a double click, which
    // does not focus the field: the typing would go elsewhere.
    PumpFor(GetDoubleClickTime() + 100);
    Type(c.bHighPass ? page.m_HpfFreqEdit : page.m_LpfFreqEdit, std::to_string(c.nTyped).c_str());
    CFilter *f2 = c.bHighPass ? h2 : l2, *f3 = c.bHighPass ? h3 : l3;
    EXPECT_EQ(c.nWant2, f2->GetFreq()) << c.pszName;
    EXPECT_EQ(c.nWant3, f3->GetFreq()) << c.pszName;
    EXPECT_EQ(c.nWant2, (c.bHighPass ? page.m_HpfFreqSpin : page.m_LpfFreqSpin).GetPos()) << c.pszName;
    EXPECT_LE(h2->GetFreq(), l2->GetFreq()) << c.pszName;
    EXPECT_LE(h3->GetFreq(), l3->GetFreq()) << c.pszName;
  }

  // Slopes: "6dB/Oct" hides the family list, any other entry shows it; the link group follows.
  struct SlopeCase {
    int nSlope;
    const char *pszText;
    bool bFamilyShown;
  };
  for (const SlopeCase &s : {SlopeCase{0, "6dB/Oct", false}, SlopeCase{3, "24dB/Oct", true},
                             SlopeCase{8, "OFF", true}}) {
    page.m_HpfSlopeCmb.SetCurSel(s.nSlope);
    page.SendMessage(WM_COMBOXBTN_SELCHANGE, 1015, s.nSlope);
    EXPECT_EQ(s.nSlope, h2->GetSlope());
    EXPECT_EQ(s.nSlope, h3->GetSlope());
    EXPECT_EQ(s.pszText, Text(page.m_HpfSlopeCmb));
    EXPECT_EQ(s.bFamilyShown, page.m_HpfFamilyCmb.IsWindowVisible() != 0) << s.pszText;
  }
  for (int f = 0; f < FILTER_FAMILY_COUNT; ++f) {
    page.m_LpfFamilyCmb.SetCurSel(f);
    page.SendMessage(WM_COMBOXBTN_SELCHANGE, 1016, f);
    EXPECT_EQ(f, l2->GetFamily());
    EXPECT_EQ(f, l3->GetFamily());
    EXPECT_EQ(g_FamilyNamesEn[f], Text(page.m_LpfFamilyCmb));
  }
  // The ISO list: 31 centres, clamped by the low-pass like a typed value.
  l2->SetFreq(5000, FALSE);
  l3->SetFreq(5000, FALSE);
  page.LoadCurrentOutput();
  for (int i : {0, 17, 30}) {
    page.m_HpfIsoCmb.SetCurSel(i);
    page.SendMessage(WM_COMBOXBTN_SELCHANGE, 1100, i);
    EXPECT_EQ(std::min(g_nIsoFreq[i], 5000), h2->GetFreq()) << g_IsoLabels[i];
    EXPECT_EQ(std::min(g_nIsoFreq[i], 5000), h3->GetFreq()) << g_IsoLabels[i];
  }
  EXPECT_EQ(1, Edited(2));
  ASSERT_TRUE(WaitQuiet());
  // Both filters of an output travel together as its item 32.
  const std::vector<std::string> keys = KeysSince(nMark);
  for (const char *k : {"A1 00 04 02 20", "A1 00 04 03 20"})
    EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), k)) << k;
  ExpectImagesEqual();
}
// and the whole output on the page; editing afterwards touches only the new output.
// A drag of a bypassed band's width reaches the link group with the band's real gain:
// switched on again, every member comes back at that gain, at the processor too.
TEST_F(OutputPageTest, AWidthDragOfABypassedBandKeepsTheLinkGroupsGain) {
  COutputDlg &page = Page();
  // The left/right link, confirmed without a click: output 2 follows output 1.
  m_pBoxes->AnswerYes(true);
  Click(m_pView->m_btnLinkLR);
  ASSERT_TRUE(WaitFor([&] { return g_nOutLinkGroup[0] == g_nOutLinkGroup[1]; }, 30000, "outputs 1 and 2 linked"));
  ASSERT_EQ(0, g_nCurOut);
  CFilter *b0 = Out(0)->GetBand(14), *b1 = Out(1)->GetBand(14);
  Type(page.m_BandGainEdit[14], "3");
  ASSERT_EQ(230, b1->GetGainCode());
  Click(page.m_BandBypassBtn[14]);
  ASSERT_TRUE(b0->IsOff());
  ASSERT_TRUE(b1->IsOff());

  // Over the band's handle, then the right width handle dragged to the right.
  page.m_EqGraph.Redraw(14);
  MoveTo(page.m_EqGraph, b0->GetHandleRect().CenterPoint().x, b0->GetHandleRect().CenterPoint().y);
  const CRect rcWidth = b0->GetRightWidthRect();
  const int nStep = b0->GetBandwidthStep();
  Drag(page.m_EqGraph, rcWidth.CenterPoint(), {rcWidth.CenterPoint().x + 40, rcWidth.CenterPoint().y});
  ASSERT_TRUE(WaitGraphReported(page.m_EqGraph));
  ASSERT_NE(nStep, b0->GetBandwidthStep()) << "the width moved";
  EXPECT_EQ(b0->GetBandwidthStep(), b1->GetBandwidthStep());
  EXPECT_TRUE(b1->IsOff());

  Click(page.m_BandBypassBtn[14]);
  EXPECT_EQ(230, b0->GetGainCode());
  EXPECT_EQ(230, b1->GetGainCode()) << "the linked band is not flattened";
  ASSERT_TRUE(WaitQuiet());
  ExpectImagesEqual();
}

// Output 1 comes from the processor with band 3 at +18 dB, beyond the page's +12 dB.
// The processor runs stored preset 3, "STORED 3".
class OutputPageStoredPresetTest : public OutputPageTest {
protected:
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(0));
    memset(pCur->szName, 0, sizeof(pCur->szName));
    strcpy(pCur->szName, "STORED 3");
    reinterpret_cast<SYSTEM_BLOCK *>(m_Device.System())->cur_password_data[0] = 3;
  }
};

// A band edit by the user makes the data "Custom": the processor hears the new name once,
// and later edits do not send it again.
TEST_F(OutputPageStoredPresetTest, OneBandEditSendsTheNewNameOnce) {
  COutputDlg &page = Page();
  ASSERT_NE(std::string("Custom"), FixedToString(g_CurImage.szName, KTV_NAME_SIZE).GetString());
  ASSERT_EQ(3, g_SysBlock.cur_password_data[0]);
  const std::string kNameWrite = "A1 00 09 00 00";
  size_t nMark = Mark();
  Type(page.m_BandGainEdit[4], "3");
  ASSERT_TRUE(WaitQuiet());
  std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(1, std::count(keys.begin(), keys.end(), kNameWrite)) << ::testing::PrintToString(keys);
  EXPECT_EQ(30, Out(0)->GetBand(4)->GetGainCode() - 200);
  EXPECT_EQ("Custom", Text(m_pView->m_btnPresetName));
  EXPECT_EQ(0, g_SysBlock.cur_password_data[0]);
  m_Server.WithDevice([&](CSimDevice &d) { EXPECT_EQ(0, memcmp(d.Image(0), "Custom\0", 7)) << "the processor's name"; });

  nMark = Mark();
  Type(page.m_BandGainEdit[6], "-2");
  ASSERT_TRUE(WaitQuiet());
  keys = KeysSince(nMark);
  EXPECT_EQ(0, std::count(keys.begin(), keys.end(), kNameWrite)) << ::testing::PrintToString(keys);
  EXPECT_EQ(-20, Out(0)->GetBand(6)->GetGainCode() - 200);
}

}  // namespace
