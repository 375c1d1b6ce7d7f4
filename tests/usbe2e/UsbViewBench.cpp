// Run by hand under Wine (usb_view_bench.exe): through the pipe stand-in, the time of a
// full read as the view does it (connect button to data loaded: handshake, six preset
// names, the system items, four music and twelve output blocks) and the latency from an
// edit in the channel objects to its write frame at the processor.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "tests/bench/BenchLine.h"
#include "tests/e2e/FrameKeys.h"
#include "tests/usbe2e/UsbViewFixture.h"

namespace {

double Now() {
  LARGE_INTEGER li;
  QueryPerformanceCounter(&li);
  return double(li.QuadPart) / double(g_liPerfFreq.QuadPart);
}

// What 28 requests cost at least: one pause of the I/O thread each, timed here.
double PacingFloor() {
  const double t0 = Now();
  for (int i = 0; i < 28; ++i)
    Sleep(CViewIoThread::CYCLE_PAUSE_MS);
  return Now() - t0;
}

std::string Ms(double dSeconds) { return BenchNumber(dSeconds * 1000, "ms"); }

void Report(const char *pszWhat, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  printf("%-34s n=%4zu  min %7.2f ms  median %7.2f ms  99th %7.2f ms  worst %7.2f ms\n", pszWhat, v.size(),
         v.front() * 1000, v[v.size() / 2] * 1000, v[v.size() * 99 / 100] * 1000, v.back() * 1000);
}

TEST_F(UsbViewTest, Benchmark) {
  UsbStandIn &proc = AddStandIn();
  OpenView();
  // The automatic connection: from the link up to the end of the read.
  ASSERT_TRUE(WaitFor([this] { return m_pView->m_bConnected == 1; }, 5000));
  std::vector<double> autoReads;
  const double tConnected = Now();
  ASSERT_TRUE(WaitOnline());
  autoReads.push_back(Now() - tConnected);

  std::vector<double> reads;
  for (int r = 0; r < 10; ++r) {
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // close
    ASSERT_TRUE(WaitFor([&] { return !proc.pipe.HasClient() && proc.pipe.IsListening(); }, 3000));
    const double t0 = Now();
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1413, BN_CLICKED), 0);  // open and read
    ASSERT_TRUE(WaitOnline());
    reads.push_back(Now() - t0);
  }

  // The look at the simulator's log reads only the lines since the edit, under its lock:
  // parsing the whole log at each look held the simulator up and timed the look itself.
  std::vector<double> edits;
  for (int r = 0; r < 500; ++r) {
    const int nOut = r % 12;
    const size_t nBefore = static_cast<size_t>(proc.FrameCount());
    PumpFor(static_cast<DWORD>(r % 7));  // land at different points of the cycle
    char szKey[32];
    snprintf(szKey, sizeof(szKey), "A1 00 04 %02X 1F", nOut);
    const double t0 = Now();
    m_pView->m_pKtvData->GetOutput(nOut)->SetLevel(static_cast<short>(400 + r));
    bool bSeen = false;
    while (!bSeen && Now() - t0 < 2.0) {
      proc.pipe.WithDevice([&](CSimDevice &d) {
        const auto &lines = d.Log().Lines();
        for (size_t k = nBefore; k < lines.size() && !bSeen; ++k)
          bSeen = FrameKey(lines[k]) == szKey;
      });
      if (!bSeen)
        Sleep(1);
    }
    ASSERT_TRUE(bSeen) << "output " << nOut << "'s level never reached the simulator";
    edits.push_back(Now() - t0);
  }
  std::vector<double> floors;
  for (int r = 0; r < 5; ++r)
    floors.push_back(PacingFloor());
  printf("USB (pipe stand-in), the program's view and I/O thread:\n");
  Report("28-request pacing floor", floors);
  Report("full read, link up to data (auto)", autoReads);
  Report("full read, button to data", reads);
  Report("edit: setter to write frame", edits);
  double dMed, d99, dFloor, dUnused;
  BenchPercentiles(floors, &dFloor, &dUnused);
  BenchPercentiles(reads, &dMed, &d99);
  BenchLine("full read over USB (view, button to data)", Ms(dMed), Ms(d99), "pacing floor " + Ms(dFloor));
  BenchPercentiles(edits, &dMed, &d99);
  BenchLine("edit to wire over USB (setter to write frame)", Ms(dMed), Ms(d99), "-");
}

}  // namespace
