// The output page in the main view, against the simulator over loopback: the view is
// built as at start-up, connects and reads the simulator's data, and the page is driven
// with real input (pointer, buttons, keys). The simulator's frame log shows what went out.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "app/ShellResources.h"
#include "link/LinkGlobals.h"
#include "link/win/Ping_Net_Thread.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/SpeakerAssign.h"
#include "framework/win/ResourceString.h"
#include "pages/output/OutputPageTexts.h"
#include "tests/pages/ApiCounter.h"
#include "tests/pages/OutputViewFixture.h"

// The copy into a std::string lets the tests compare it with literals and char buffers by content,
// not by address.
inline std::string Text(CWnd &wnd) {
  CString s = wnd.GetWindowText();
  return std::string(s.GetString());
}

class OutputPageTest : public OutputViewFixture {
protected:
  OutputPageTest() : OutputViewFixture("TK57EditorPageTest") {}
};

// Each control of the page against the values of the output it shows.
inline void ExpectPageShows(COutputDlg &page, CKTV_OutData *pOut, int nOut) {
  // sz is refilled for each text, so each comparison has to come before the next snprintf. The
  // checks are EXPECTs: one wrong control does not keep the rest from being checked.
  char sz[32];
  for (int b = 0; b < EQ_BAND_ROWS; ++b) {
    CFilter *pBand = pOut->GetBand(b);
    snprintf(sz, sizeof(sz), "%d", pBand->GetFreq());
    EXPECT_EQ(sz, Text(page.m_BandFreqEdit[b])) << "output " << nOut << " band " << b;
    EXPECT_EQ(pBand->GetBandwidthStep(), page.m_BandQSpin[b].GetPos()) << nOut << " " << b;
    // The band holds a step, not a Q; the step indexes the table, so it must lie within it.
    const double q = g_dQTable[pBand->GetBandwidthStep()];
    // Above 10 the field has two decimals, otherwise three: 12.5 reads "12.50", while exactly 10
    // reads "10.000".
    snprintf(sz, sizeof(sz), q > 10 ? "%.2f" : "%.3f", q);
    EXPECT_EQ(sz, Text(page.m_BandQEdit[b])) << "output " << nOut << " band " << b;
    // A bypassed band shows as flat, code 200, whatever gain code the filter still holds for
    // switching it on again.
    const int nGain = pBand->IsOff() ? 200 : pBand->GetGainCode();
    // Gain codes are tenths of a dB around 200: 320 gives "12.0", 170 gives "-3.0".
    snprintf(sz, sizeof(sz), "%.1f", (nGain - 200) / 10.0);
    EXPECT_EQ(sz, Text(page.m_BandGainEdit[b])) << "output " << nOut << " band " << b;
    EXPECT_EQ(nGain, page.m_BandGainSlider[b].GetPos()) << nOut << " " << b;
    EXPECT_EQ(pBand->IsOff(), page.m_BandBypassBtn[b].GetCheck()) << nOut << " " << b;
  }
  EXPECT_EQ(std::to_string(pOut->GetHPF()->GetFreq()) + "Hz", Text(page.m_HpfFreqEdit)) << nOut;
  EXPECT_EQ(std::to_string(pOut->GetLPF()->GetFreq()) + "Hz", Text(page.m_LpfFreqEdit)) << nOut;
  EXPECT_EQ(pOut->GetHPF()->GetSlope(), page.m_HpfSlopeCmb.GetCurSel()) << nOut;
  EXPECT_EQ(pOut->GetLPF()->GetSlope(), page.m_LpfSlopeCmb.GetCurSel()) << nOut;
  EXPECT_EQ(pOut->GetHPF()->GetFamily(), page.m_HpfFamilyCmb.GetCurSel()) << nOut;
  EXPECT_EQ(pOut->GetLPF()->GetFamily(), page.m_LpfFamilyCmb.GetCurSel()) << nOut;
  EXPECT_EQ(pOut->GetLevel(), page.m_LevelSpin.GetPos()) << nOut;
  // Level codes are tenths of a dB up from -60: 450 gives "-15.0dB", 600 gives "0.0dB". Code 0
  // would give "-60.0dB", but the field then shows the off text in the current language.
  snprintf(sz, sizeof(sz), "%.1fdB", pOut->GetLevel() * 0.1 - 60.0);
  EXPECT_EQ(pOut->GetLevel() == 0 ? std::string(g_bChinese ? "关闭" : "OFF") : std::string(sz), Text(page.m_LevelEdit))
      << nOut;
  EXPECT_EQ(pOut->GetLevel(), page.m_LevelSlider.GetPos()) << nOut;
  // Both sides are reduced to true or false, so a nonzero phase of whatever value matches a
  // checked button.
  EXPECT_EQ(pOut->GetPhase() != 0, page.m_PolarityBtn.GetCheck() != 0) << nOut;
  EXPECT_EQ(pOut->UpdateAllOff(), page.m_AllBypassBtn.GetCheck()) << nOut;
  // nOut counts from 0 and the title from 1, so output 0 is "CH1"; pOut must be the output at that
  // same index.
  snprintf(sz, sizeof(sz), "CH%d", nOut + 1);
  EXPECT_EQ(sz, Text(page.m_Title));
}
