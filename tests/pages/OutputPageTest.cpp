// The output page in the main view, against the simulator over loopback: the view is
// built as at start-up, connects and reads the simulator's data, and the page is driven
// with real input (pointer, buttons, keys). The simulator's frame log shows what went out.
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

CMVR512App theApp;

namespace {

std::string Text(CWnd &wnd) {
  CString s = wnd.GetWindowText();
  return std::string(s.GetString());
}

class OutputPageTest : public OutputViewFixture {
protected:
  OutputPageTest() : OutputViewFixture("TK57EditorPageTest") {}
};

// Each control of the page against the values of the output it shows.
void ExpectPageShows(COutputDlg &page, CKTV_OutData *pOut, int nOut) {
  char sz[32];
  for (int b = 0; b < EQ_BAND_ROWS; ++b) {
    CFilter *pBand = pOut->GetBand(b);
    snprintf(sz, sizeof(sz), "%d", pBand->GetFreq());
    EXPECT_EQ(sz, Text(page.m_BandFreqEdit[b])) << "output " << nOut << " band " << b;
    EXPECT_EQ(pBand->GetBandwidthStep(), page.m_BandQSpin[b].GetPos()) << nOut << " " << b;
    const double q = g_dQTable[pBand->GetBandwidthStep()];
    snprintf(sz, sizeof(sz), q > 10 ? "%.2f" : "%.3f", q);
    EXPECT_EQ(sz, Text(page.m_BandQEdit[b])) << "output " << nOut << " band " << b;
    const int nGain = pBand->IsOff() ? 200 : pBand->GetGainCode();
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
  snprintf(sz, sizeof(sz), "%.1fdB", pOut->GetLevel() * 0.1 - 60.0);
  EXPECT_EQ(pOut->GetLevel() == 0 ? std::string(g_bChinese ? "关闭" : "OFF") : std::string(sz), Text(page.m_LevelEdit))
      << nOut;
  EXPECT_EQ(pOut->GetLevel(), page.m_LevelSlider.GetRawPos()) << nOut;
  EXPECT_EQ(pOut->GetPhase() != 0, page.m_PolarityBtn.GetCheck() != 0) << nOut;
  EXPECT_EQ(pOut->UpdateAllOff(), page.m_AllBypassBtn.GetCheck()) << nOut;
  snprintf(sz, sizeof(sz), "CH%d", nOut + 1);
  EXPECT_EQ(sz, Text(page.m_Title));
}

// Only the current output's strip has its title checked and the green frame on screen.
void ExpectCurrentStrip(int nCurrent) {
  const COLORREF kFrame = RGB(14, 181, 42);
  HDC hdc = ::GetDC(nullptr);
  for (int i = 0; i < STRIP_COUNT; ++i) {
    COutRoute_Dlg &s = g_pView->m_OutStrips[i];
    CRect rc;
    s.GetWindowRect(&rc);
    const COLORREF left = ::GetPixel(hdc, rc.left, rc.top + rc.Height() / 2);
    EXPECT_EQ(i == nCurrent, left == kFrame) << "strip " << i + 1 << "'s frame " << std::hex << left;
    EXPECT_EQ(i == nCurrent, s.m_btnTitle.GetCheck() != FALSE) << "strip " << i + 1 << "'s title";
  }
  ::ReleaseDC(nullptr, hdc);
}

TEST_F(OutputPageTest, ThePageShowsEveryOutputOfTheDeviceInBothLanguages) {
  COutputDlg &page = Page();
  ASSERT_TRUE(page.IsWindowVisible()) << "the output page is the first page";
  ExpectPageShows(page, Out(0), 0);
  for (int n : {7, 11, 3, 0}) {  // as a strip selects an output
    page.SelectOutput(n);
    EXPECT_EQ(n, g_nCurOut);
    ExpectPageShows(page, Out(n), n);
  }
  // The lists of the filters as the user sees them.
  EXPECT_EQ(FILTER_SLOPE_COUNT, page.m_HpfSlopeCmb.GetCount());
  EXPECT_EQ(FILTER_FAMILY_COUNT, page.m_LpfFamilyCmb.GetCount());
  EXPECT_EQ(31, page.m_HpfIsoCmb.GetCount());
  EXPECT_EQ("1", Text(page.m_BandLabel[0]));
  EXPECT_EQ("31", Text(page.m_BandLabel[30]));
  SaveShot("output_page_en.png");
  ExpectCurrentStrip(0);

  // The language switch keeps every selection.
  page.m_HpfFamilyCmb.SetCurSel(2);
  page.m_LpfSlopeCmb.SetCurSel(8);
  m_pView->ToggleLanguage(TRUE);
  Pump(100);
  EXPECT_EQ(2, page.m_HpfFamilyCmb.GetCurSel());
  EXPECT_EQ(8, page.m_LpfSlopeCmb.GetCurSel());
  EXPECT_EQ("关闭", Text(page.m_LpfSlopeCmb));
  for (int u = 0; u < 3; ++u)  // the position delays' unit buttons once stayed "Ms", "Cm", "Inch"
    EXPECT_EQ(g_DelayUnitsCn[u], Text(page.m_UnitBtn[u]));
  Click(m_pView->OutStrip(3).m_btnTitle);  // output 4 becomes current as the user picks it
  EXPECT_EQ(3, g_nCurOut);
  SaveShot("output_page_cn.png");
  ExpectPageShows(page, Out(3), 3);
  ExpectCurrentStrip(3);
  m_pView->ToggleLanguage(TRUE);
}

// The output level and the gain strip's master level turned off by typing their bottom
// show the off word of the language in force after a switch, both ways.
TEST_F(OutputPageTest, TheOffLevelsFollowTheLanguageSwitch) {
  COutputDlg &page = Page();
  CNumEdit &master = m_pView->m_GainStrip.m_editLevel;
  Type(page.m_LevelEdit, "-60");
  Type(master, "-60");
  ASSERT_EQ(0, Out(0)->GetLevel());
  ASSERT_EQ("OFF", Text(page.m_LevelEdit));
  ASSERT_EQ("OFF", Text(master));
  m_pView->ToggleLanguage(TRUE);
  Pump(100);
  EXPECT_EQ("关闭", Text(page.m_LevelEdit));
  EXPECT_EQ("关闭", Text(master));
  SaveShot("output_page_off_levels_cn.png");
  m_pView->ToggleLanguage(TRUE);
  Pump(100);
  EXPECT_EQ("OFF", Text(page.m_LevelEdit));
  EXPECT_EQ("OFF", Text(master));
}

// The widest text an edit shows over a range of codes, in its own font, and the text.
SIZE WidestText(CNumEdit &edit, int nFrom, int nTo, int nStep, std::string &strWidest) {
  HWND h = edit.GetSafeHwnd();
  HDC hdc = ::GetDC(h);
  HGDIOBJ hOld = ::SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0)));
  SIZE widest = {0, 0};
  for (int v = nFrom; v <= nTo; v += nStep) {
    edit.SetValue(v);
    CString s = edit.GetWindowText();
    wchar_t w[64] = {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.GetString(), -1, w, 64) - 1;
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32W(hdc, w, n, &sz);
    if (sz.cx > widest.cx)
      strWidest = s.GetString();
    widest.cx = std::max(widest.cx, sz.cx);
    widest.cy = std::max(widest.cy, sz.cy);
  }
  ::SelectObject(hdc, hOld);
  ::ReleaseDC(h, hdc);
  return widest;
}

// Every value of every band row, of the cut filters and of the level fits its edit in both
// languages (five-character band values such as "20000", "3.056" and "-12.0" and levels such
// as "-10.0dB" lost their last character once), and the visible
// controls of neighbouring columns, the graph and the curve strip do not overlap.
TEST_F(OutputPageTest, EveryBandValueFitsItsEditAndTheColumnsDoNotOverlap) {
  COutputDlg &page = Page();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  for (BOOL bChinese : {FALSE, TRUE}) {
    if (g_bChinese != bChinese) {
      m_pView->ToggleLanguage(TRUE);
      Pump(50);
    }
    struct Row {
      const char *pszName;
      CNumEdit *pEdits;
      int nCount;
      int nFrom, nTo, nStep;  // the codes shown: five-digit frequencies with every digit, Q, gain, level
    };
    const Row rows[] = {{"frequency", page.m_BandFreqEdit, EQ_BAND_ROWS, 10000, 20000, 1111},
                        {"Q", page.m_BandQEdit, EQ_BAND_ROWS, 0, 295, 2},
                        {"gain", page.m_BandGainEdit, EQ_BAND_ROWS, 80, 320, 2},
                        {"high-pass", &page.m_HpfFreqEdit, 1, 10000, 20000, 1111},
                        {"low-pass", &page.m_LpfFreqEdit, 1, 10000, 20000, 1111},
                        {"level", &page.m_LevelEdit, 1, 0, 600, 3}};
    for (const Row &r : rows) {
      std::string strWidest;
      const SIZE text = WidestText(r.pEdits[0], r.nFrom, r.nTo, r.nStep, strWidest);
      for (int b = 0; b < r.nCount; ++b) {
        CRect rcFormat, rcClient;
        r.pEdits[b].SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rcFormat));
        r.pEdits[b].GetClientRect(&rcClient);
        EXPECT_LE(text.cx, rcFormat.Width()) << r.pszName << " band " << b << " \"" << strWidest << "\""
                                             << (bChinese ? " Chinese" : " English");
        EXPECT_LE(text.cy, rcClient.Height()) << r.pszName << " band " << b;
      }
    }
    // Visible band controls, the graph and the strip, in page coordinates, pairwise apart.
    std::vector<std::pair<std::string, CRect>> rects;
    auto add = [&](CWnd &w, const char *pszName, int b) {
      if (!w.IsWindowVisible())
        return;
      CRect rc;
      w.GetWindowRect(&rc);
      page.ScreenToClient(&rc);
      rects.push_back({std::string(pszName) + " " + std::to_string(b), rc});
    };
    for (int b = 0; b < EQ_BAND_ROWS; ++b) {
      add(page.m_BandLabel[b], "label", b);
      add(page.m_BandFreqEdit[b], "frequency", b);
      add(page.m_BandQEdit[b], "Q", b);
      add(page.m_BandGainEdit[b], "gain", b);
      add(page.m_BandGainSlider[b], "slider", b);
      add(page.m_BandBypassBtn[b], "bypass", b);
    }
    add(page.m_EqGraph, "graph", 0);
    add(page.m_ChannelLine, "curve strip", 0);
    ASSERT_EQ(EQ_BAND_ROWS * 6u + 2, rects.size()) << "every band control is visible";
    CRect rcPage;
    page.GetClientRect(&rcPage);
    for (size_t i = 0; i < rects.size(); ++i) {
      CRect rcIn;
      EXPECT_TRUE(rcIn.IntersectRect(&rects[i].second, &rcPage) && rcIn.EqualRect(&rects[i].second)) << rects[i].first;
      for (size_t j = i + 1; j < rects.size(); ++j) {
        CRect rcBoth;
        EXPECT_FALSE(rcBoth.IntersectRect(&rects[i].second, &rects[j].second))
            << rects[i].first << " overlaps " << rects[j].first;
      }
    }
  }
  m_pView->ToggleLanguage(TRUE);
  page.LoadCurrentOutput();
  ExpectPageShows(page, Out(0), 0);
}

// The extent of a text in a font, as the window draws it.
SIZE TextExtent(HWND hWnd, HFONT hFont, const CString &text) {
  wchar_t w[128] = {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.GetString(), -1, w, 128) - 1;
  HDC hdc = ::GetDC(hWnd);
  HGDIOBJ hOld = ::SelectObject(hdc, hFont);
  SIZE sz = {0, 0};
  ::GetTextExtentPoint32W(hdc, w, n, &sz);
  ::SelectObject(hdc, hOld);
  ::ReleaseDC(hWnd, hdc);
  return sz;
}

HFONT FontOf(CWnd &wnd) { return reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT, 0, 0)); }

// Every text of a drop-down's list fits the face's text area (the skin's arrow takes 20
// pixels on the right, 5 are kept on the left); the selection shown is put back.
void ExpectListFits(CComBoxBtn &cmb, const char *pszName, bool bChinese) {
  if (!cmb.IsWindowVisible())
    return;
  const int nShown = cmb.GetCurSel();
  CRect rc;
  cmb.GetClientRect(&rc);
  for (int i = 0; i < cmb.GetCount(); ++i) {
    cmb.SetCurSel(i);
    const CString text = cmb.GetWindowText();
    const SIZE sz = TextExtent(cmb.GetSafeHwnd(), FontOf(cmb), text);
    EXPECT_LE(sz.cx, rc.Width() - 25) << pszName << " \"" << text.GetString() << "\"" << (bChinese ? " Chinese" : " English");
    EXPECT_LE(sz.cy, rc.Height()) << pszName << " \"" << text.GetString() << "\"";
  }
  cmb.SetCurSel(nShown);
}

// Every value an edit can show fits its text area and its height.
void ExpectValuesFit(CNumEdit &edit, int nFrom, int nTo, const std::string &strName) {
  if (!edit.IsWindowVisible())
    return;
  std::string strWidest;
  const SIZE text = WidestText(edit, nFrom, nTo, 1, strWidest);
  CRect rcFormat, rcClient;
  edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rcFormat));
  edit.GetClientRect(&rcClient);
  EXPECT_LE(text.cx, rcFormat.Width()) << strName << " \"" << strWidest << "\"";
  EXPECT_LE(text.cy, rcClient.Height()) << strName << " \"" << strWidest << "\"";
}

// Every caption and value of the main window fits whole in both languages at the longest
// value its field can hold: the strips' speaker captions (once cut to "FL-Woofe"), the
// position delays in each unit (once "19.35" for 19.354 ms), the top bar's and the
// page's drop-downs and the level fields. The band fields have their own case above.
TEST_F(OutputPageTest, EveryCaptionAndValueOfTheMainWindowFitsWholeInBothLanguages) {
  COutputDlg &page = Page();
  for (BOOL bChinese : {FALSE, TRUE}) {
    if (g_bChinese != bChinese) {
      m_pView->ToggleLanguage(TRUE);
      Pump(50);
    }
    const char *pszLang = bChinese ? " Chinese" : " English";
    for (int i = 0; i < STRIP_COUNT; ++i) {
      CBitButton &btn = m_pView->OutStrip(i).m_btnSpeaker;
      CRect rc;
      btn.GetClientRect(&rc);
      for (int nCode = 0; nCode < SPK_CODE_COUNT; ++nCode) {
        const CString caption = LoadResourceString(GetSpeakerCaptionId(nCode));
        const SIZE sz = TextExtent(btn.GetSafeHwnd(), static_cast<HFONT>(g_fontArial14.GetSafeHandle()), caption);
        EXPECT_LE(sz.cx, rc.Width() - 2) << "strip " << i + 1 << " \"" << caption.GetString() << "\"" << pszLang;
        EXPECT_LE(sz.cy, rc.Height()) << "strip " << i + 1 << " \"" << caption.GetString() << "\"" << pszLang;
      }
    }
    for (int u = 0; u < 3; ++u) {  // as the user picks the unit: ms, cm, inch
      Click(page.m_UnitBtn[u]);
      for (int k = 0; k < SPEAKER_POSITIONS; ++k)
        ExpectValuesFit(page.m_SpeakerDelayEdit[k], 0, 960,
                        "position " + std::to_string(k) + " unit " + std::to_string(u) + pszLang);
    }
    Click(page.m_UnitBtn[0]);
    ExpectValuesFit(m_pView->m_edtSourceLevel, 0, 60, std::string("source level") + pszLang);
    ExpectValuesFit(m_pView->m_GainStrip.m_editLevel, 0, 66, std::string("master level") + pszLang);
    ExpectListFits(m_pView->m_cmbSource, "source", bChinese);
    ExpectListFits(m_pView->m_cmbMode, "input mode", bChinese);
    ExpectListFits(m_pView->m_cmbLayout, "layout", bChinese);
    ExpectListFits(page.m_HpfSlopeCmb, "high-pass slope", bChinese);
    ExpectListFits(page.m_LpfSlopeCmb, "low-pass slope", bChinese);
    ExpectListFits(page.m_HpfFamilyCmb, "high-pass family", bChinese);
    ExpectListFits(page.m_LpfFamilyCmb, "low-pass family", bChinese);
  }
  m_pView->ToggleLanguage(TRUE);
  page.LoadCurrentOutput();
  ExpectPageShows(page, Out(0), 0);
}

// The curve strip stands on the page's bare background: the band panel's top right corner
// once ran under it. The strip is hidden for a moment to see what lies below.
TEST_F(OutputPageTest, TheCurveStripStandsClearOfTheBandPanel) {
  const DWORD kPageBack = 0xe3e4ee;
  COutputDlg &page = Page();
  CRect rc;
  page.m_ChannelLine.GetWindowRect(&rc);
  page.m_ChannelLine.ShowWindow(SW_HIDE);
  page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::vector<DWORD> under = GrabScreen(rc);
  page.m_ChannelLine.ShowWindow(SW_SHOW);
  int nOther = 0;
  CPoint first(-1, -1);
  for (int y = 0; y < rc.Height(); ++y) {
    for (int x = 0; x < rc.Width(); ++x) {
      if ((under[static_cast<size_t>(y) * rc.Width() + x] & 0xFFFFFF) == kPageBack)
        continue;
      if (nOther++ == 0)
        first = CPoint(x, y);
    }
  }
  EXPECT_EQ(0, nOther) << "first at (" << first.x << ", " << first.y << ") of the strip";
}

// When another output is loaded, each field shows its new text on a clean background, as
// after a full repaint, not drawn over the old text.
TEST_F(OutputPageTest, ANewOutputsTextsAreDrawnOnACleanBackground) {
  COutputDlg &page = Page();
  CNumEdit *edits[] = {&page.m_BandFreqEdit[3], &page.m_BandGainEdit[5], &page.m_BandGainEdit[8],
                       &page.m_BandQEdit[12], &page.m_LevelEdit};
  const char *names[] = {"frequency 4", "gain 6", "gain 9", "Q 13", "level"};
  page.SelectOutput(0);
  m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump(200);
  page.SelectOutput(9);
  Pump(300);
  std::vector<HWND> windows;
  for (CNumEdit *p : edits)
    windows.push_back(p->GetSafeHwnd());
  const std::vector<bool> same = SameAfterRepaint(windows, [&] {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(200);
  });
  for (size_t i = 0; i < same.size(); ++i)
    EXPECT_TRUE(same[i]) << names[i] << " \"" << Text(*edits[i]) << "\"";
}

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
  Pump(600);
  EXPECT_NE(nQ, b0[6]->GetBandwidthStep());
  EXPECT_EQ(b0[6]->GetBandwidthStep(), b1[6]->GetBandwidthStep());
  EXPECT_EQ(1, Edited(0));
  theApp.m_nLinkTable1[0] = 0;

  // The gain slider dragged to its top: +12.0 dB.
  CBitmapSlider &sld = page.m_BandGainSlider[10];
  CRect rc;
  sld.GetClientRect(&rc);
  Drag(sld, {rc.Width() / 2, rc.Height() / 2}, {rc.Width() / 2, -30});
  Pump(300);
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
  Pump(100);
  const CRect rcHandle = b0[14]->GetHandleRect();
  theApp.m_nLinkTable1[0] = 0;
  const int nFreqBefore = b0[14]->GetFreq();
  Drag(page.m_EqGraph, rcHandle.CenterPoint(), {rcHandle.CenterPoint().x + 60, rcHandle.CenterPoint().y - 40});
  Pump(450);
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
  Pump(400);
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
  Pump(400);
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

// A value of the image that the page's controls do not take: one question, one report,
// and the whole output on the page; editing afterwards touches only the new output.
// A drag of a bypassed band's width reaches the link group with the band's real gain:
// switched on again, every member comes back at that gain, at the processor too.
TEST_F(OutputPageTest, AWidthDragOfABypassedBandKeepsTheLinkGroupsGain) {
  COutputDlg &page = Page();
  // The left/right link, confirmed without a click: output 2 follows output 1.
  m_pBoxes->AnswerYes(true);
  Click(m_pView->m_btnLinkLR);
  Pump(500);
  ASSERT_EQ(g_nOutLinkGroup[0], g_nOutLinkGroup[1]);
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
  Pump(200);
  const CRect rcWidth = b0->GetRightWidthRect();
  const int nStep = b0->GetBandwidthStep();
  Drag(page.m_EqGraph, rcWidth.CenterPoint(), {rcWidth.CenterPoint().x + 40, rcWidth.CenterPoint().y});
  Pump(450);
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

// The processor holds codes beyond the page's controls: output 0's level +4 dB (640),
// a band of output 5 at +18 dB, a mix level of output 3 at 150, a high-pass slope of
// output 1, a low-pass family of output 2 and a band kind of output 6 that the filters
// have not.
void SeedOutOfRange(CSimDevice &d) {
  DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(d.Image(0));
  pCur->out[0].wLevel = 640;
  pCur->out[5].band[2].wGain = 780;
  pCur->out[3].byMix[1] = 150;
  pCur->out[1].xover.byHpfSlope = 14;
  pCur->out[2].xover.byLpfFamily = 7;
  pCur->out[6].band[4].byKind = 9;
}

class OutputPageOutOfRangeTest : public OutputPageTest, public ::testing::WithParamInterface<bool> {
protected:
  OutputPageOutOfRangeTest() { m_bAnswerYes = GetParam(); }
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    SeedOutOfRange(m_Device);
  }
};

// The read asks once, whatever the answer; the program takes the nearest allowed codes
// and the processor gets them, so the screen, the data a file is saved from and the
// processor agree. Yes (restore) also reports the range error once.
TEST_P(OutputPageOutOfRangeTest, AReadAsksOnceAndTheProcessorGetsWhatTheScreenShows) {
  COutputDlg &page = Page();
  ASSERT_EQ(1u, m_ReadBoxes.size()) << ::testing::PrintToString(m_ReadBoxes);
  EXPECT_NE(std::string::npos, m_ReadBoxes[0].find(CNumSpin::s_szRangeQuestionEn));
  ASSERT_EQ(0, g_nCurOut);
  EXPECT_EQ("0.0dB", Text(page.m_LevelEdit));
  EXPECT_EQ(600, Out(0)->GetLevel());
  EXPECT_EQ(320, Out(5)->GetBand(2)->GetGainCode());
  EXPECT_EQ(100, Out(3)->GetMixLevel(2));
  page.SelectOutput(5);
  Pump(300);
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[2]));
  EXPECT_TRUE(m_pBoxes->Texts().empty()) << "asked once per read";
  ASSERT_TRUE(WaitQuiet());
  m_pView->m_pKtvData->SaveToImage();  // what a file is written from
  ExpectImagesEqual();
  const std::vector<std::string> keys = KeysSince(0);
  EXPECT_EQ(GetParam() ? 1 : 0, std::count(keys.begin(), keys.end(), std::string("A1 00 09 62 00")));
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, OutputPageOutOfRangeTest, ::testing::Bool());

class OutputPageCloseOnQuestionTest : public OutputPageTest {
protected:
  OutputPageCloseOnQuestionTest() { m_bCloseOnBox = true; }
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    SeedOutOfRange(m_Device);
  }
};

// The main window closed while the read's question is up: the question goes, the window
// goes, the program's loop is told to end, and the processor keeps its image untouched.
TEST_F(OutputPageCloseOnQuestionTest, ClosingTheWindowWhileTheQuestionIsUpEndsTheProgram) {
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(m_hFrame); }, 60000)) << "the main window closes";
  EXPECT_EQ(1u, m_pBoxes->Texts().size());
  EXPECT_EQ(nullptr, theApp.m_pMainWnd) << "the program's loop ends";
  m_Server.WithDevice([&](CSimDevice &d) {
    const DEVICE_IMAGE *pCur = reinterpret_cast<const DEVICE_IMAGE *>(d.Image(0));
    EXPECT_EQ(640, pCur->out[0].wLevel);
    EXPECT_EQ(780, pCur->out[5].band[2].wGain);
  });
}

class OutputPageFarGainTest : public OutputPageTest {
protected:
  void SeedDevice() override {
    OutputPageTest::SeedDevice();
    reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(0))->out[0].band[2].wGain = 780;
  }
};

// A band's gain read beyond its spin is brought to the limit at the read (one question);
// all-bypass on and off then asks only its own question and ends whole: every band back,
// the button off, the output resent, the processor holding what the page shows.
TEST_F(OutputPageFarGainTest, AllBypassRestoreAfterAGainReadBeyondItsSpinEndsWhole) {
  COutputDlg &page = Page();
  ASSERT_EQ(0, g_nCurOut);
  EXPECT_EQ(1u, m_ReadBoxes.size()) << "the read's range question";
  EXPECT_EQ(320, Out(0)->GetBand(2)->GetGainCode());
  Click(page.m_AllBypassBtn);
  Pump(400);
  ASSERT_TRUE(page.m_AllBypassBtn.GetCheck());
  ASSERT_TRUE(Out(0)->GetBand(5)->IsOff());
  ASSERT_TRUE(WaitQuiet());

  m_pBoxes->Clear();
  const size_t nMark = Mark();
  Click(page.m_AllBypassBtn);
  Pump(600);
  const std::vector<std::string> texts = m_pBoxes->Texts();
  ASSERT_EQ(1u, texts.size()) << "the restore question only";
  EXPECT_NE(std::string::npos, texts[0].find("Whether Restore All EQ?"));
  EXPECT_FALSE(page.m_AllBypassBtn.GetCheck());
  for (int b : {2, 5, 8}) {
    EXPECT_FALSE(Out(0)->GetBand(b)->IsOff()) << b;
    EXPECT_FALSE(page.m_BandBypassBtn[b].GetCheck()) << b;
  }
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[2])) << "shown at the limit";
  EXPECT_EQ(320, Out(0)->GetBand(2)->GetGainCode()) << "kept as shown";
  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(0, std::count(keys.begin(), keys.end(), std::string("A1 00 09 62 00")));
  EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), std::string("A1 00 04 00 00"))) << "the output resent";
  ExpectImagesEqual();
}

TEST_F(OutputPageTest, ARefusedValueIsReportedOnceAndTheLoadFinishes) {
  COutputDlg &page = Page();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  CKTV_OutData *p5 = Out(5);
  p5->GetBand(2)->SetGainCode(380);   // +18 dB: beyond the page's +12 dB
  p5->GetBand(9)->SetGainCode(20);    // -18 dB
  p5->GetHPF()->SetFreq(20, FALSE);
  p5->SetLevel(450);
  m_pBoxes->AnswerYes(true);
  m_pBoxes->Clear();
  ASSERT_TRUE(WaitQuiet());
  const size_t nMark = Mark();
  g_nCurOut = 5;
  EXPECT_TRUE(page.LoadCurrentOutput());
  Pump(300);
  EXPECT_EQ(1u, m_pBoxes->Texts().size()) << "asked once per load";
  ASSERT_TRUE(WaitQuiet());
  const std::vector<std::string> keys = KeysSince(nMark);
  EXPECT_EQ(1, std::count(keys.begin(), keys.end(), std::string("A1 00 09 62 00")))
      << ::testing::PrintToString(keys);
  // Every field after the refused one shows output 5 (the clamped bands at their limits).
  EXPECT_EQ("12.0", Text(page.m_BandGainEdit[2]));
  EXPECT_EQ("-12.0", Text(page.m_BandGainEdit[9]));
  EXPECT_EQ("CH6", Text(page.m_Title));
  EXPECT_EQ(450, page.m_LevelSpin.GetPos());
  EXPECT_EQ(450, page.m_nLastLevel[5]);
  EXPECT_EQ(p5->GetLPF()->GetFreq(), page.m_LpfFreqSpin.GetPos());
  for (int b : {0, 5, 20, 30})
    EXPECT_EQ(p5->GetBand(b)->GetFreq(), page.m_BandFreqSpin[b].GetPos()) << b;
  // An edit of a later band changes output 5 only.
  const int nOut0 = Out(0)->GetBand(20)->GetFreq();
  Type(page.m_BandFreqEdit[20], "3333");
  EXPECT_EQ(3333, p5->GetBand(20)->GetFreq());
  EXPECT_EQ(nOut0, Out(0)->GetBand(20)->GetFreq());
}

// Tab, the arrows and Enter walk the page's numeric fields: through level and the cut
// filters, the position delays in output order, the band rows of the mode in force, on to
// the view's source level field and back to the gain strip.
// What is typed in the level field and in output 1's position delay is what the field
// shows, the output holds and the processor gets, whichever way the text is committed: Enter,
// Tab, a click elsewhere, or a step by the arrow key or the wheel from the typed value. A
// text with no number gives way to the stored value, and only a step sends anything then.
TEST_F(OutputPageTest, EveryWayOfCommittingATypedLevelOrDelayShowsAndSendsTheSameValue) {
  COutputDlg &page = Page();
  m_pFrame->SetForegroundWindow();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  const int k0 = COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[0], FALSE);
  ASSERT_GE(k0, 0);
  enum Key { kEnter, kTab, kClickAway, kArrow, kWheel };
  const char *const keyNames[] = {"Enter", "Tab", "click elsewhere", "arrow", "wheel"};
  const bool bLevel = true, bDelay = false;
  struct Case {
    bool bLevel;
    const char *pszTyped;  // "" empties the field
    Key key;
    int nCode;
    const char *pszShown;
  } cases[] = {
      {bLevel, "-40.2", kEnter, 198, "-40.2dB"}, {bLevel, "-41.7", kTab, 183, "-41.7dB"},
      {bLevel, "-42.2", kClickAway, 178, "-42.2dB"}, {bLevel, "-43.7", kArrow, 164, "-43.6dB"},
      {bLevel, "-44.2", kWheel, 159, "-44.1dB"}, {bLevel, "-", kEnter, 159, "-44.1dB"},
      {bLevel, "", kTab, 159, "-44.1dB"}, {bLevel, "-", kClickAway, 159, "-44.1dB"},
      {bLevel, "", kArrow, 160, "-44.0dB"}, {bLevel, "-", kWheel, 161, "-43.9dB"},
      {bDelay, "0.104", kEnter, 5, "0.104"}, {bDelay, "0.083", kTab, 4, "0.083"},
      {bDelay, "0.208", kClickAway, 10, "0.208"}, {bDelay, "0.250", kArrow, 13, "0.271"},
      {bDelay, "0.292", kWheel, 15, "0.313"}, {bDelay, "-", kEnter, 15, "0.313"},
      {bDelay, "", kTab, 15, "0.313"}, {bDelay, "", kClickAway, 15, "0.313"},
      {bDelay, "-", kArrow, 16, "0.333"}, {bDelay, "", kWheel, 17, "0.354"},
  };
  int nSide = 0;
  for (const Case &c : cases) {
    CNumEdit &edit = c.bLevel ? page.m_LevelEdit : page.m_SpeakerDelayEdit[k0];
    const int nBefore = c.bLevel ? Out(0)->GetLevel() : Out(0)->GetDelay();
    std::string what = std::string(c.bLevel ? "level" : "delay") + " '" + c.pszTyped + "' " + keyNames[c.key];
    // A click on the field selects its text (Esc first leaves a field still focused); the
    // clicks alternate sides, so none is a double-click.
    if (::GetFocus() == edit.GetSafeHwnd()) {
      KeyPress(VK_ESCAPE);
      Pump(30);
    }
    CRect rc;
    edit.GetClientRect(&rc);
    nSide = !nSide;
    MoveTo(edit, nSide ? rc.Width() / 4 : rc.Width() * 3 / 4, rc.Height() / 2);
    LeftDown();
    LeftUp();
    Pump(40);
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus()) << what;
    if (!*c.pszTyped)
      KeyPress(VK_DELETE);
    for (const char *p = c.pszTyped; *p; ++p)
      KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
    Pump(30);
    ASSERT_EQ(c.pszTyped, Text(edit)) << what;
    ASSERT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    switch (c.key) {
      case kEnter: KeyPress(VK_RETURN); break;
      case kTab: KeyPress(VK_TAB); break;
      case kClickAway: Click(m_pView->m_edtSourceLevel); break;
      case kArrow: KeyPress(VK_UP); break;
      case kWheel: SendMouse(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA); break;
    }
    Pump(100);
    ASSERT_TRUE(WaitQuiet()) << what;
    EXPECT_EQ(c.pszShown, Text(edit)) << what;
    EXPECT_EQ(c.nCode, c.bLevel ? Out(0)->GetLevel() : Out(0)->GetDelay()) << what;
    if (c.bLevel) {
      EXPECT_EQ(c.nCode, page.m_LevelSlider.GetRawPos()) << what;
    }
    m_Server.WithDevice([&](CSimDevice &d) {
      const OUT_BLOCK *pOut = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0));
      EXPECT_EQ(c.nCode, c.bLevel ? pOut->wLevel : pOut->wDelay) << what;
    });
    const std::vector<std::string> sent = KeysSince(nMark);
    EXPECT_EQ(c.nCode == nBefore, sent.empty()) << what << ": " << ::testing::PrintToString(sent);
  }
  SaveShot("output_page_committed_level_delay.png");
  ExpectImagesEqual();
}

// A click inside a field being typed lets the page read it: the field shows at once what the
// band took (3.33 dB is 3.3, 25000 Hz is 20000), and the Tab after it has nothing left to send.
TEST_F(OutputPageTest, AClickInAFieldBeingTypedShowsWhatTheBandTook) {
  COutputDlg &page = Page();
  m_pFrame->SetForegroundWindow();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  CFilter *pBand = Out(0)->GetBand(5);
  struct Case {
    CNumEdit &edit;
    const char *pszTyped;
    const char *pszShown;
    int nWant;
    bool bGain;
  } cases[] = {{page.m_BandGainEdit[5], "3.33", "3.3", 233, true},
               {page.m_BandFreqEdit[5], "25000", "20000", 20000, false}};
  for (const Case &c : cases) {
    CRect rc;
    c.edit.GetClientRect(&rc);
    MoveTo(c.edit, rc.Width() / 4, rc.Height() / 2);
    LeftDown();
    LeftUp();
    Pump(40);
    for (const char *p = c.pszTyped; *p; ++p)
      KeyPress(static_cast<WORD>(VkKeyScanA(*p) & 0xFF));
    Pump(30);
    ASSERT_EQ(c.pszTyped, Text(c.edit));
    ASSERT_TRUE(WaitQuiet());
    size_t nMark = Mark();
    MoveTo(c.edit, rc.Width() * 3 / 4, rc.Height() / 2);  // inside, away from the first click
    LeftDown();
    LeftUp();
    Pump(60);
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(c.pszShown, Text(c.edit)) << c.pszTyped;
    EXPECT_EQ(c.nWant, c.bGain ? pBand->GetGainCode() : pBand->GetFreq()) << c.pszTyped;
    EXPECT_FALSE(KeysSince(nMark).empty()) << c.pszTyped;
    nMark = Mark();
    KeyPress(VK_TAB);
    Pump(60);
    ASSERT_TRUE(WaitQuiet());
    EXPECT_EQ(c.pszShown, Text(c.edit)) << c.pszTyped;
    EXPECT_EQ(std::vector<std::string>(), KeysSince(nMark)) << c.pszTyped;
  }
  ExpectImagesEqual();
}

TEST_F(OutputPageTest, TheKeysWalkTheNumericFieldsInTheirOrder) {
  COutputDlg &page = Page();
  m_pFrame->SetForegroundWindow();
  Pump(50);
  const int kView = -1, kStrip = -2, kStays = -3, kCommit = 13;
  auto hwndOf = [&](int nId) -> HWND {
    if (nId == kView)
      return m_pView->m_edtSourceLevel.GetSafeHwnd();
    if (nId == kStrip)
      return m_pView->m_GainStrip.GetDlgItem(2812)->GetSafeHwnd();
    return page.GetDlgItem(nId)->GetSafeHwnd();
  };
  std::vector<int> pos;
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    pos.push_back(COutputDlg::SpeakerPosition(g_SpeakerAssign.bySlotCode[i], TRUE));
  ASSERT_EQ(0, std::count(pos.begin(), pos.end(), 0)) << "every output has a code by default";
  struct Case {
    bool bGraphic;
    int nFrom, nKey, nTo;
  } cases[] = {
      {false, 2827, VK_RIGHT, 1004}, {false, 1004, VK_RIGHT, 1005},   {false, 1005, VK_RIGHT, pos[0]},
      {false, pos[0], VK_RIGHT, pos[1]}, {false, pos[11], VK_RIGHT, 5200}, {false, 4002, VK_RIGHT, 1004},
      {false, 5229, VK_RIGHT, 5230}, {false, 5230, VK_RIGHT, 4500},   {false, 4530, VK_RIGHT, 5000},
      {false, 5030, VK_RIGHT, kView}, {false, 2817, VK_RIGHT, kStays}, {false, 5200, VK_LEFT, pos[11]},
      {false, pos[0], VK_LEFT, 1005}, {false, 1005, VK_LEFT, 1004},   {false, 1004, VK_LEFT, 2827},
      {false, 2827, VK_LEFT, kStrip}, {false, 4500, VK_LEFT, 5230},   {false, 5000, VK_LEFT, 4530},
      {false, 2817, VK_LEFT, 1005},   {false, 5203, kCommit, 4503},   {false, 4503, kCommit, 5003},
      {false, 5012, kCommit, 5213},   {false, 5030, kCommit, kView},  {false, 2807, kCommit, kStays},
      {true, pos[11], VK_RIGHT, 5000}, {true, 5029, VK_RIGHT, 5030},  {true, 5030, VK_RIGHT, kView},
      {true, 5200, VK_RIGHT, kStays}, {true, 5000, VK_LEFT, pos[11]}, {true, 4500, VK_LEFT, 1005},
  };
  for (const Case &c : cases) {
    page.m_GeqModeBtn.SetCheck(c.bGraphic);
    m_pView->SetFocus();
    Pump(10);
    if (c.nKey == kCommit)
      page.PostMessage(WM_EDIT_COMMIT, c.nFrom, 0);
    else
      page.PostMessage(WM_EDIT_NAVIGATE, c.nFrom, c.nKey);
    Pump(30);
    const HWND hWant = c.nTo == kStays ? m_pView->GetSafeHwnd() : hwndOf(c.nTo);
    EXPECT_EQ(hWant, ::GetFocus()) << (c.bGraphic ? "graphic " : "parametric ") << c.nFrom << " key " << c.nKey
                                   << " to " << c.nTo;
  }
  // The band reached is marked; so is the cut filter whose field is reached.
  page.m_GeqModeBtn.SetCheck(FALSE);
  page.PostMessage(WM_EDIT_COMMIT, 5012, 0);
  Pump(30);
  EXPECT_EQ(&page.m_BandLabel[13], page.m_pHotLabel);
  page.PostMessage(WM_EDIT_NAVIGATE, 1004, VK_RIGHT);
  Pump(30);
  EXPECT_EQ(32, page.m_EqGraph.GetRedrawItem());
  page.PostMessage(WM_EDIT_NAVIGATE, 1005, VK_LEFT);
  Pump(30);
  EXPECT_EQ(31, page.m_EqGraph.GetRedrawItem());

  // With no output assigned, the band rows follow the low-pass field directly.
  const SPEAKER_ASSIGN saved = g_SpeakerAssign;
  memset(g_SpeakerAssign.bySlotCode, 0, sizeof(g_SpeakerAssign.bySlotCode));
  page.PostMessage(WM_EDIT_NAVIGATE, 1005, VK_RIGHT);
  Pump(30);
  EXPECT_EQ(hwndOf(5200), ::GetFocus());
  page.PostMessage(WM_EDIT_NAVIGATE, 5200, VK_LEFT);
  Pump(30);
  EXPECT_EQ(hwndOf(1005), ::GetFocus());
  g_SpeakerAssign = saved;

  // Real keys: Tab with no field focused enters the band rows of the mode in force, Tab in
  // the last gain field goes on to the view's field, Enter in a gain field of a graphic
  // equaliser moves right.
  for (bool bGraphic : {true, false}) {
    page.m_GeqModeBtn.SetCheck(bGraphic);
    m_pView->SetFocus();
    Pump(20);
    KeyPress(VK_TAB);
    Pump(80);
    EXPECT_EQ(hwndOf(bGraphic ? 5000 : 5200), ::GetFocus()) << bGraphic;
  }
  page.m_GeqModeBtn.SetCheck(TRUE);
  page.m_BandGainEdit[30].SetFocus();
  KeyPress(VK_TAB);
  Pump(80);
  EXPECT_EQ(m_pView->m_edtSourceLevel.GetSafeHwnd(), ::GetFocus());
  page.m_BandGainEdit[4].SetFocus();
  KeyPress(VK_RETURN);
  Pump(80);
  EXPECT_EQ(page.m_BandGainEdit[5].GetSafeHwnd(), ::GetFocus());

  // A pointer resting on the graph leaves it after a move.
  CRect rc;
  page.m_EqGraph.GetWindowRect(&rc);
  ::SetCursorPos(rc.CenterPoint().x, rc.CenterPoint().y);
  page.PostMessage(WM_EDIT_NAVIGATE, 5005, VK_RIGHT);
  Pump(50);
  POINT pt;
  ::GetCursorPos(&pt);
  EXPECT_FALSE(rc.PtInRect(pt));
  page.m_GeqModeBtn.SetCheck(page.m_bGeqMode);
}

}  // namespace

namespace {

// Not a timed test: the time from a gain slider's drag report to the band's frame at the
// simulator, over 500 edits. Runs only on request (--gtest_also_run_disabled_tests); prints
// the median and the 99th percentile.
TEST_F(OutputPageTest, DISABLED_BenchSliderToWire) {
  COutputDlg &page = Page();
  g_nCurOut = 0;
  page.LoadCurrentOutput();
  ASSERT_TRUE(WaitQuiet());
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  std::vector<double> ms;
  for (int n = 0; n < 500; ++n) {
    const int b = n % 31;
    const int nPos = 1 + (n * 37) % 239;  // a new position each time (never 0 dB twice)
    char key[32];
    snprintf(key, sizeof(key), "A1 00 04 00 %02X", b);
    const size_t nMark = Mark();
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    page.m_BandGainSlider[b].SetRawPos(nPos);
    page.SendMessage(WM_SLIDER_MOVING, IDC_BAND_SLIDER + b, nPos);
    const bool bArrived = PumpUntil([&] {
      const std::vector<std::string> lines = Lines();
      for (size_t i = nMark; i < lines.size(); ++i)
        if (FrameKey(lines[i]) == key && FramePayloadWord(lines[i], 2) == 400 + (320 - nPos))
          return true;
      return false;
    }, 5000);
    QueryPerformanceCounter(&t1);
    ASSERT_TRUE(bArrived) << n;
    ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
  }
  std::sort(ms.begin(), ms.end());
  printf("slider to wire over %zu edits: median %.2f ms, 99th percentile %.2f ms\n", ms.size(), ms[ms.size() / 2],
         ms[ms.size() * 99 / 100]);
}


// Not a timed test: what the window thread spends on the end of a read (the data shown),
// with every shown output changed and with nothing changed, and the drawing calls it
// makes. Runs only on request (--gtest_also_run_disabled_tests).
TEST_F(OutputPageTest, DISABLED_BenchRefreshAfterRead) {
  ASSERT_TRUE(WaitQuiet());
  const DEVICE_IMAGE read = g_CurImage;
  DEVICE_IMAGE moved = read;  // each output shows the next one's values
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    moved.out[i] = read.out[(i + 1) % KTV_OUT_COUNT];
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  auto now = [&freq] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
  };
  ApiCounter calls;
  for (bool bChanged : {true, false}) {
    std::vector<double> handler, shown;
    std::string summary;
    for (int n = 0; n < 20; ++n) {
      g_CurImage = bChanged && (n & 1) ? moved : read;
      PumpFor(50);
      calls.Reset();
      const double t0 = now();
      m_pView->SendMessage(WM_PRESET_RECEIVED, 0, 0);
      const double t1 = now();
      ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      const double t2 = now();
      handler.push_back(t1 - t0);
      shown.push_back(t2 - t0);
      if (n == 3)
        summary = calls.Summary();
    }
    // The output page's own part: its load, and its position buttons.
    std::vector<double> load, buttons;
    COutputDlg &page = Page();
    for (int n = 0; n < 20; ++n) {
      g_CurImage = bChanged && (n & 1) ? moved : read;
      m_pView->m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), 0);
      PumpFor(50);
      const double t0 = now();
      page.LoadCurrentOutput();
      ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      const double t1 = now();
      page.RebuildSpeakerButtons();
      ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      load.push_back(t1 - t0);
      buttons.push_back(now() - t1);
    }
    std::sort(load.begin(), load.end());
    std::sort(buttons.begin(), buttons.end());
    printf("  output page load with its paints median %.1f ms, position buttons %.1f ms\n", load[load.size() / 2],
           buttons[buttons.size() / 2]);
    std::sort(handler.begin(), handler.end());
    std::sort(shown.begin(), shown.end());
    printf("\nrefresh after a read, %s: handler median %.1f ms (max %.1f), with its paints median %.1f ms (max %.1f)\n"
           "  calls of one refresh: %s\n",
           bChanged ? "every output changed" : "nothing changed", handler[handler.size() / 2], handler.back(),
           shown[shown.size() / 2], shown.back(), summary.c_str());
  }
  g_CurImage = read;
}

}  // namespace
