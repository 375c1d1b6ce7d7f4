// The input page: the shown input loaded and edited, the AUX sources and modes, the mode
// bar's jacks, the equaliser buttons and the source reports of the processor.
#include "tests/pages/InputPagesViewFixture.h"

CMVR512App theApp;

ULONG_PTR InputPagesViewTest::s_gdiplus = 0;

namespace {

TEST_F(InputPagesViewTest, InputPageLoadsTheShownInputAndItsEditsReachTheProcessor) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  ASSERT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(&page, g_pInputPage);
  CMusic_InData *pIn = m_pView->m_pKtvData->GetMusic(1);
  ASSERT_EQ(pIn, page.CurrentInput()) << "Hi.Level, as the processor said";
  EXPECT_EQ(630, pIn->GetBand(4)->GetFreq());
  EXPECT_EQ(630, page.FreqEdit(4).GetValue());
  EXPECT_EQ(230, page.GainSpin(4).GetPos());
  EXPECT_FALSE(page.BypassButton(4).GetCheck());
  EXPECT_TRUE(page.BypassButton(0).GetCheck()) << "a flat band shows bypassed";
  EXPECT_TRUE(page.Button(IN_BTN_SOURCE0 + 1).GetCheck());
  EXPECT_TRUE(page.ModeBar().Button(2704)->GetCheck());
  EXPECT_TRUE(Shot(page.GetSafeHwnd(), "input_page_en.png"));
  ExpectAuxModeHeadingInsideItsPanel(page);

  const DWORD dwUi = GetCurrentThreadId();
  HWND hAfterEnter = nullptr;
  int nFocusAfterFreq = 0;
  std::vector<std::string> got = Drive([&] {
    TypeInto(page.GainEdit(2), "3.5");          // Enter moves on to the frequency of band 3
    hAfterEnter = FocusOf(dwUi);
    TypeInto(page.FreqEdit(6), "1200");
    nFocusAfterFreq = GetDlgCtrlID(FocusOf(dwUi));
    Click(page.BypassButton(4));                // +3 dB band made flat
    Click(page.Button(IN_BTN_HI_2WAY));
  });
  EXPECT_EQ(235, pIn->GetBand(2)->GetGainCode());
  EXPECT_FALSE(page.BypassButton(2).GetCheck());
  EXPECT_EQ(3553, GetDlgCtrlID(hAfterEnter)) << "Enter in a gain edit goes to the next band's frequency";
  EXPECT_EQ(1200, pIn->GetBand(6)->GetFreq()) << "focus after " << nFocusAfterFreq;
  EXPECT_TRUE(pIn->GetBand(4)->IsOff());
  EXPECT_TRUE(page.BypassButton(4).GetCheck());
  EXPECT_EQ(1, g_SysBlock.pc_source_set[3]);
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const std::string &k) { return k.rfind("A1 00 03 ", 0) == 0; }))
      << "a band of a music input";
  EXPECT_TRUE(Contains(got, "A1 00 09 02 00")) << "pc_source_set";

  // The source panel: AUX1, then AUX mode 6 CH, then a mix source from the popup.
  got = Drive([&] {
    Click(page.Button(IN_BTN_SOURCE0 + 3));
    Click(page.Button(IN_BTN_AUX_6CH));
    Click(page.Button(IN_BTN_MIX));
    Poll([] { HWND m = FindWindowW(L"#32768", nullptr); return m && IsWindowVisible(m); });
    Key(VK_DOWN);
    Key(VK_RETURN);
  });
  EXPECT_EQ(3, g_nCurSource);
  EXPECT_EQ(2, g_nSubMode);
  EXPECT_EQ(m_pView->m_pKtvData->GetMusic(3), page.CurrentInput());
  EXPECT_TRUE(page.ModeBar().Button(2713)->GetCheck()) << "the six-channel AUX1 jack";
  EXPECT_FALSE(::IsWindowVisible(page.Button(IN_BTN_SOURCE0 + 4).GetSafeHwnd()));
  EXPECT_FALSE(::IsWindowVisible(page.Button(IN_BTN_SOURCE0 + 5).GetSafeHwnd()));
  EXPECT_EQ(0, g_InputModes.nMode) << "the first source AUX1 in six channels may mix: S/PDIF";
  EXPECT_EQ(0, g_SysBlock.pc_source_set[4]);
  ExpectDeviceEqualsProgram();
}

// Sources 4 and 5 have no music input of their own: the page shows the AUX input for them
// and the mode bar's AUX3 jack chooses one without reading past the fourth input.
TEST_F(InputPagesViewTest, AuxSourcesShowTheAuxInputAndFallBackWithTheMode) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  std::vector<std::string> got = Drive([&] {
    Click(*page.ModeBar().Button(2708));  // AUX3 of the rear panel
  });
  EXPECT_EQ(5, g_nCurSource);
  EXPECT_EQ(5, g_SysBlock.pc_source_set[0]);
  EXPECT_EQ(m_pView->m_pKtvData->GetMusic(3), page.CurrentInput());
  EXPECT_TRUE(page.Button(IN_BTN_SOURCE0 + 5).GetCheck());
  EXPECT_TRUE(Contains(got, "A1 00 09 02 00"));
  // AUX mode 1 has no place for AUX3: AUX1 is shown.
  got = Drive([&] { Click(page.Button(IN_BTN_AUX_4CH)); });
  EXPECT_EQ(3, g_nCurSource);
  EXPECT_EQ(1, g_SysBlock.pc_source_set[1]);
  EXPECT_TRUE(page.ModeBar().Button(2710)->GetCheck());
  ExpectDeviceEqualsProgram();
}

// The processor reports a source of its own while the user changes the page's source:
// the report waiting for the view is dropped, and the next one still reaches the view.
TEST_F(InputPagesViewTest, ADroppedStatusReportLetsTheNextOneThrough) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  ASSERT_TRUE(WaitQuiet());
  auto deviceSource = [&](BYTE s) {
    BYTE status[CSimDevice::STATUS_SIZE] = {};
    status[KTV_STATUS_SOURCE] = s;
    m_Server.WithDevice([&](CSimDevice &d) { d.SetStatus(status, sizeof(status)); });
  };
  // The processor's panel switches to Phone. Its report waits in the view's queue (this
  // thread runs the view and takes nothing) while the user picks S/PDIF on the page.
  deviceSource(2);
  ASSERT_TRUE(Poll([] { return g_bStatusPosted.load() != 0; }, 30000)) << "no status report for the view";
  CWnd &spdif = page.Button(IN_BTN_SOURCE0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(3960, BN_CLICKED), reinterpret_cast<LPARAM>(spdif.GetSafeHwnd()));
  EXPECT_EQ(0, g_nCurSource);
  // The processor takes the choice; later its panel switches to AUX, which the view shows.
  ASSERT_TRUE(WaitQuiet());
  deviceSource(3);
  EXPECT_TRUE(WaitFor([] { return g_nCurSource == 3; }, 30000)) << "the view no longer follows the processor";
}

// Choosing a source the page offers, in each AUX mode, lights one shown jack of the rear
// panel; that jack chooses the same source back.
TEST_F(InputPagesViewTest, ModeBarLightsOneShownJackPerSource) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  static const int kJacks[] = {2704, 2705, 2706, 2707, 2708, 2710, 2711, 2712, 2713, 2714, 2715};
  // Both S/PDIF and Phone fitted: every source in mode 0, no AUX3 in mode 1, neither AUX2
  // nor AUX3 in mode 2.
  static const std::vector<int> kShown[3] = {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {0, 1, 2, 3}};
  for (int nMode = 0; nMode < 3; ++nMode) {
    Drive([&] { Click(page.Button(IN_BTN_AUX_2CH + nMode)); });
    ASSERT_EQ(nMode, g_nSubMode);
    std::vector<int> shown;
    for (int s = 0; s < INPUT_SOURCE_COUNT; ++s) {
      if (page.Button(IN_BTN_SOURCE0 + s).IsWindowVisible())
        shown.push_back(s);
    }
    EXPECT_EQ(kShown[nMode], shown) << "mode " << nMode;
    for (int s : shown) {
      CBitButton &source = page.Button(IN_BTN_SOURCE0 + s);
      Drive([&] { Click(source); });
      ASSERT_EQ(s, g_nCurSource) << "mode " << nMode;
      // A jack of another mode may keep its light while hidden: the user sees none of it.
      std::vector<CBtnPng *> lit;
      for (int id : kJacks) {
        CBtnPng *pJack = page.ModeBar().Button(id);
        if (pJack->GetCheck() && pJack->IsWindowVisible())
          lit.push_back(pJack);
      }
      ASSERT_EQ(1u, lit.size()) << "mode " << nMode << " source " << s;
      Drive([&] { Click(*lit[0]); });
      EXPECT_EQ(s, g_nCurSource) << "the jack of mode " << nMode << " source " << s;
    }
  }
  ExpectDeviceEqualsProgram();
}

// The three EQ buttons ask first. Yes changes the input, which reaches the processor, and
// the bands shown are its new values; No changes nothing.
TEST_F(InputPagesViewTest, EqButtonsAskAndTheBandsShowTheResult) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  CMusic_InData *pIn = m_pView->m_pKtvData->GetMusic(1);
  auto expectBandsShown = [&](const char *pszAfter) {
    for (int k = 0; k < INPUT_BANDS_SHOWN; ++k) {
      CFilter *b = pIn->GetBand(k);
      EXPECT_EQ(b->GetFreq(), page.FreqEdit(k).GetValue()) << pszAfter << ", band " << k;
      EXPECT_EQ(b->GetBandwidthStep(), page.QEdit(k).GetValue()) << pszAfter << ", band " << k;
      EXPECT_EQ(b->IsOff() ? 200 : b->GetGainCode(), page.GainSpin(k).GetPos()) << pszAfter << ", band " << k;
      EXPECT_EQ(b->IsOff() != 0, page.BypassButton(k).GetCheck() != 0) << pszAfter << ", band " << k;
    }
  };
  auto press = [&](int nButton, int nAnswer) {
    std::wstring text;
    Drive([&] {
      Click(page.Button(nButton));
      EXPECT_TRUE(AnswerBox(L"Prompting", nAnswer, &text)) << "no question";
    });
    return text;
  };

  EXPECT_EQ(L"Whether the reset All EQ?", press(IN_BTN_RESET_EQ, IDCANCEL));
  EXPECT_EQ(630, pIn->GetBand(4)->GetFreq()) << "No keeps the input";
  press(IN_BTN_RESET_EQ, IDOK);
  EXPECT_NE(630, pIn->GetBand(4)->GetFreq());
  expectBandsShown("reset");

  Drive([&] { TypeInto(page.GainEdit(2), "3.5"); });
  ASSERT_EQ(235, pIn->GetBand(2)->GetGainCode());
  EXPECT_EQ(L"Whether the P.EQ Mode convert to G.EQ Mode?", press(IN_BTN_EQ_MODE, IDOK));
  EXPECT_TRUE(pIn->GetFreqLock());
  EXPECT_TRUE(page.Button(IN_BTN_EQ_MODE).GetCheck());
  EXPECT_FALSE(page.FreqEdit(2).IsWindowVisible());
  expectBandsShown("to G.EQ");

  Drive([&] { TypeInto(page.GainEdit(3), "2"); });
  ASSERT_EQ(220, pIn->GetBand(3)->GetGainCode());
  EXPECT_EQ(L"Whether ByPass All EQ?", press(IN_BTN_BYPASS_ALL, IDOK));
  EXPECT_TRUE(pIn->GetBand(3)->IsOff());
  EXPECT_TRUE(page.Button(IN_BTN_BYPASS_ALL).GetCheck());
  expectBandsShown("bypassed");
  EXPECT_EQ(L"Whether Restore All EQ?", press(IN_BTN_BYPASS_ALL, IDCANCEL));
  EXPECT_TRUE(pIn->GetBand(3)->IsOff()) << "No keeps the bypass";
  EXPECT_TRUE(page.Button(IN_BTN_BYPASS_ALL).GetCheck());
  press(IN_BTN_BYPASS_ALL, IDOK);
  EXPECT_FALSE(pIn->GetBand(3)->IsOff());
  EXPECT_EQ(220, page.GainSpin(3).GetPos());
  expectBandsShown("restored");
  ExpectDeviceEqualsProgram();
}

// AUX2 has no equaliser of its own: the page shows the AUX input's read-only, and a click
// there changes nothing, on the processor least of all.
TEST_F(InputPagesViewTest, Aux2ShowsTheAuxEqualiserReadOnly) {
  ASSERT_TRUE(m_pView->OpenInputPage());
  CInPutDlg &page = m_pView->m_InputPage;
  CMusic_InData *pAux = m_pView->m_pKtvData->GetMusic(3);
  const BOOL bOff = pAux->GetBand(4)->IsOff();
  std::vector<std::string> got = Drive([&] {
    Click(page.Button(IN_BTN_SOURCE0 + 4));
    Click(page.BypassButton(4));
  });
  EXPECT_EQ(4, g_nCurSource);
  EXPECT_EQ(bOff, pAux->GetBand(4)->IsOff()) << "AUX1's band";
  EXPECT_FALSE(std::any_of(got.begin(), got.end(), [](const std::string &k) { return k.rfind("A1 00 03 03", 0) == 0; }))
      << "a band of the AUX input was sent";
  for (int nButton : {IN_BTN_BYPASS_ALL, IN_BTN_RESET_EQ, IN_BTN_EQ_MODE})
    EXPECT_FALSE(page.Button(nButton).IsWindowEnabled()) << nButton;
  EXPECT_FALSE(page.GainEdit(2).IsWindowEnabled());
  EXPECT_FALSE(page.BypassButton(2).IsWindowEnabled());
  EXPECT_FALSE(page.Graph().IsWindowEnabled());

  Drive([&] { Click(page.Button(IN_BTN_SOURCE0 + 3)); });
  EXPECT_TRUE(page.GainEdit(2).IsWindowEnabled()) << "AUX1 edits its own";
  EXPECT_TRUE(page.Graph().IsWindowEnabled());
  ExpectDeviceEqualsProgram();
}

}  // namespace
