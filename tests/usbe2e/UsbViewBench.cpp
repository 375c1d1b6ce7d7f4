// Run by hand under Wine (usb_view_bench.exe): through the pipe stand-in, the time of a
// full read as the view does it (connect button to data loaded: handshake, six preset
// names, the system items, four music and twelve output blocks) and the latency from an
// edit in the channel objects to its write frame at the processor.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "tests/usbe2e/UsbViewFixture.h"

namespace {

double Now() {
  LARGE_INTEGER li;
  QueryPerformanceCounter(&li);
  return double(li.QuadPart) / double(g_liPerfFreq.QuadPart);
}

void Report(const char *pszWhat, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double d : v)
    sum += d;
  printf("%-28s n=%2zu  min %7.1f ms  median %7.1f ms  mean %7.1f ms  max %7.1f ms\n", pszWhat, v.size(),
         v.front() * 1000, v[v.size() / 2] * 1000, sum / v.size() * 1000, v.back() * 1000);
}

TEST_F(UsbViewTest, Benchmark) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  ASSERT_TRUE(WaitOnline());

  std::vector<double> reads;
  for (int r = 0; r < 10; ++r) {
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // close
    ASSERT_TRUE(WaitFor([&] { return !proc.pipe.HasClient() && proc.pipe.IsListening(); }, 3000));
    const double t0 = Now();
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // open and read
    ASSERT_TRUE(WaitOnline());
    reads.push_back(Now() - t0);
  }

  std::vector<double> edits;
  for (int r = 0; r < 50; ++r) {
    const int nOut = r % 12;
    const int nBefore = proc.FrameCount();
    PumpFor(static_cast<DWORD>(r % 7));  // land at different points of the cycle
    const double t0 = Now();
    m_pView->m_pKtvData->GetOutput(nOut)->SetLevel(static_cast<short>(400 + r));
    auto written = [&] {
      std::vector<SimFrame> f = proc.Frames();
      for (size_t i = static_cast<size_t>(nBefore); i < f.size(); ++i)
        if (f[i].IsWrite(KTV_CAT_OUTPUT) && f[i].nChannel == nOut && f[i].nItem == 31)
          return true;
      return false;
    };
    ASSERT_TRUE(WaitFor(written, 2000));
    edits.push_back(Now() - t0);
  }
  printf("USB (pipe stand-in), the program's view and I/O thread:\n");
  Report("full read (connect to data)", reads);
  Report("edit to wire", edits);
}

}  // namespace
