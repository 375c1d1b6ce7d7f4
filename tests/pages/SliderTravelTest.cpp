// Every skinned slider of the program is as large as its control in its layout, in both
// languages, so that its thumb travels the length the layout gives it and stays inside its
// channel. Run in the test prefix (96 dots per inch) and in a copy set to 144: the program
// makes its process read 96 either way, and a slider follows the rectangle its dialog gets.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/DpiMode.h"
#include "app/ViewLayout.h"
#include "pages/output/PhaseSettingDlg.h"
#include "tests/pages/OutputViewFixture.h"
#include "tests/pages/SliderLayout.h"

CMVR512App theApp;

namespace {

using namespace slider_layout;

class SliderTravelTest : public OutputViewFixture {
protected:
  SliderTravelTest() : OutputViewFixture("TK57EditorSliderTravelTest") {}
  static void SetUpTestSuite() { RunUnawareOfDpi(); }  // as the program does at start

  // Every slider among the page's children, with the rectangle its template gives it.
  struct Measured {
    std::string strName;
    CBitmapSlider *pSlider;
    RECT rcLayout;
  };
  static std::vector<Measured> SlidersOf(CWnd &page, const char *pszPage, UINT nTemplate, double fx = 0,
                                         double fy = 0) {
    std::vector<Measured> found;
    for (HWND h = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
      auto *p = dynamic_cast<CBitmapSlider *>(CWnd::FromHandlePermanent(h));
      if (!p)
        continue;
      const int nId = ::GetDlgCtrlID(h);
      found.push_back({std::string(pszPage) + " slider " + std::to_string(nId), p, TemplateRect(nTemplate, nId, fx, fy)});
    }
    return found;
  }

  // The slider fills its layout's rectangle, its thumb travels the layout's length less
  // its ends, and at both ends of the range the thumb lies inside the slider.
  static void ExpectLaidOut(const Measured &m, const char *pszLang) {
    CBitmapSlider &s = *m.pSlider;
    const std::string what = m.strName + pszLang;
    const RECT rc = PlaceOf(s);
    EXPECT_TRUE(EqualRect(&rc, &m.rcLayout)) << what << ": at " << rc.left << "," << rc.top << " " << rc.right - rc.left
                                             << " x " << rc.bottom - rc.top << ", its layout gives " << m.rcLayout.left
                                             << "," << m.rcLayout.top << " " << m.rcLayout.right - m.rcLayout.left
                                             << " x " << m.rcLayout.bottom - m.rcLayout.top;
    const bool bVertical = s.IsVertical() != 0;
    const int nLength = Length(m.rcLayout, bVertical), nThumb = ThumbLength(s, bVertical);
    printf("%s: %d pixels long, thumb %d, travel %d for 0..%d\n", what.c_str(), nLength, nThumb, Travel(s),
           s.GetMaximum());
    EXPECT_EQ(TravelOfTemplate(s, m.rcLayout, bVertical), Travel(s)) << what;
    if (::GetDlgCtrlID(s.GetSafeHwnd()) != IDC_POLARITY_IND) {  // an indicator the user never drags
      EXPECT_GE(Travel(s), (nLength - nThumb) / 2) << what << ": the ends take more than the thumb's track";
    }
    const int nLow = s.PositionToPixel(0), nHigh = s.PositionToPixel(s.GetMaximum());
    EXPECT_GE((nLow < nHigh ? nLow : nHigh) - nThumb / 2, 0) << what << ": the thumb leaves the slider at an end";
    EXPECT_LE((nLow < nHigh ? nHigh : nLow) + nThumb - nThumb / 2, Length(PlaceOf(s), bVertical))
        << what << ": the thumb leaves the slider at an end";
  }

  // The input-mix page shown, through the user's source choice and the page toggle.
  void ShowMixPage() {
    m_pView->SendMessage(WM_COMBOXBTN_SELCHANGE, IDC_VIEW_SOURCE_LIST, 3);  // the list's pick of "Hi.Level"
    PumpOnce();
    if (!m_pView->m_btnMixPage.GetCheck())
      Click(m_pView->m_btnMixPage);
    ASSERT_TRUE(m_pView->m_MixPage.IsWindowVisible());
  }

  // The input page's sliders; in its graphic layout (the Q fields hidden) a band's slider
  // reaches up to its Q field's top.
  static std::vector<Measured> InputPageSliders(CInPutDlg &page) {
    std::vector<Measured> found =
        SlidersOf(page, "input page", CInPutDlg::IDD, CInPutDlg::kPxPerDluX, CInPutDlg::kPxPerDluY);
    for (Measured &m : found) {
      const int k = ::GetDlgCtrlID(m.pSlider->GetSafeHwnd()) - 3850, nQ = 3600 + k;
      HWND hQ = ::GetDlgItem(page.GetSafeHwnd(), nQ);
      if (hQ && !(::GetWindowLongW(hQ, GWL_STYLE) & WS_VISIBLE) && k < INPUT_BANDS_SHOWN)
        m.rcLayout.top = TemplateRect(CInPutDlg::IDD, nQ, CInPutDlg::kPxPerDluX, CInPutDlg::kPxPerDluY).top;
    }
    return found;
  }

  void SwitchTo(BOOL bChinese) {
    if (g_bChinese != bChinese) {
      m_pView->ToggleLanguage(TRUE);
      PumpOnce();
    }
    ASSERT_EQ(bChinese, g_bChinese);
  }
};

TEST_F(SliderTravelTest, EverySliderOfThePagesFillsItsLayoutInBothLanguages) {
  HDC hdc = ::GetDC(nullptr);
  printf("display: %d dots per inch read\n", ::GetDeviceCaps(hdc, LOGPIXELSY));
  ::ReleaseDC(nullptr, hdc);
  ASSERT_NO_FATAL_FAILURE(ShowMixPage());
  ASSERT_TRUE(m_pView->OpenInputPage());
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  for (BOOL bChinese : {FALSE, TRUE}) {
    ASSERT_NO_FATAL_FAILURE(SwitchTo(bChinese));
    const char *pszLang = bChinese ? " (Chinese)" : " (English)";
    std::vector<Measured> all = SlidersOf(Page(), "output page", COutputDlg::IDD);
    ASSERT_EQ(EQ_BAND_ROWS + 3u, all.size()) << "the bands, the level, its twin and the polarity indicator";
    for (auto &v : {SlidersOf(m_pView->m_MixPage, "input mix", CMixInPutCom::IDD),
                    SlidersOf(m_pView->m_GainStrip, "gain strip", CGainDlg::IDD),
                    InputPageSliders(m_pView->m_InputPage),
                    SlidersOf(m_pView->m_LevelDelayPage, "level page", CLevel_Delay_Dlg::IDD,
                              CLevel_Delay_Dlg::kPxPerDluX, CLevel_Delay_Dlg::kPxPerDluY)})
      all.insert(all.end(), v.begin(), v.end());
    const ViewCtrlPlace *pTop = FindViewCtrlPlace(IDC_VIEW_SOURCE_LEVEL_SLIDER);
    ASSERT_NE(nullptr, pTop);
    all.push_back({"top bar source level", &m_pView->m_sldSourceLevel,
                   RECT{pTop->x, pTop->y, pTop->x + pTop->cx, pTop->y + pTop->cy}});
    EXPECT_EQ(EQ_BAND_ROWS + 3u + 2 * MIX_SOURCE_COUNT + 1 + INPUT_BAND_COUNT + 1 + LD_MUSIC_STRIPS +
                  LD_OUTPUT_STRIPS + 1,
              all.size());
    for (const Measured &m : all)
      ExpectLaidOut(m, pszLang);

    CPhaseSettingDlg dlg(m_pView);
    dlg.m_nOutput = 0;
    dlg.m_pOutput = m_pView->m_pKtvData->GetOutput(0);
    ASSERT_TRUE(dlg.Create(CPhaseSettingDlg::IDD, m_pView));
    const std::vector<Measured> phase = SlidersOf(dlg, "phase panel", CPhaseSettingDlg::IDD);
    EXPECT_EQ(2u, phase.size());
    for (const Measured &m : phase)
      ExpectLaidOut(m, pszLang);
    dlg.DestroyWindow();
  }
  // The output level: 0..600 over the travel its layout gives, at most 10 codes a pixel.
  EXPECT_LE(600, 10 * Travel(Page().m_LevelSlider));
  SwitchTo(FALSE);

  // On the screen: the level fader's groove runs down to its bottom end, below the thumb
  // (the level stands high), and the pages as the user sees them.
  CBitmapSlider &level = Page().m_LevelSlider;
  level.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // painted now; read from the window
  CRect rc;
  level.GetClientRect(&rc);
  EXPECT_EQ(RGB(0x1c, 0x1f, 0x24), ScreenPixel(level, rc.Width() / 2, rc.Height() - 6)) << "the groove's lower end";
  SaveShot("slider_travel_input_mix.png");
  Click(m_pView->m_btnMixPage);  // back to the output page
  ASSERT_FALSE(m_pView->m_MixPage.IsWindowVisible());
  SaveShot("slider_travel_output_page.png");
}

}  // namespace
