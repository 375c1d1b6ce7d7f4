// The page's layout: every value and caption fits its control whole in both languages, the
// columns and the curve strip stand clear, and new texts are drawn on a clean background.
#include "tests/pages/OutputPageFixture.h"
#include "tests/pages/ScreenShows.h"

namespace {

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
      PumpOnce();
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
      PumpOnce();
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
  std::vector<HWND> windows;
  for (CNumEdit *p : edits)
    windows.push_back(p->GetSafeHwnd());
  // What the fields painted reaches the display when their thread pumps again.
  const auto shown = [&] {
    EXPECT_TRUE(WaitFor([&] { return ScreenShowsClients(windows); }, 30000, "the display showing the fields' paint"));
  };
  page.SelectOutput(0);
  m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  shown();
  page.SelectOutput(9);
  PumpOnce();
  shown();
  const std::vector<bool> same = SameAfterRepaint(windows, [&] {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    shown();
  });
  for (size_t i = 0; i < same.size(); ++i)
    EXPECT_TRUE(same[i]) << names[i] << " \"" << Text(*edits[i]) << "\"";
}

}  // namespace
