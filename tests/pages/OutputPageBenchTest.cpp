// Timings of the page, run only on request.
#include "tests/pages/OutputPageFixture.h"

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
