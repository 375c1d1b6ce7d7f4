// Run by hand: what one response, one channel curve and one scanner call cost.
//   build/win/tests/channels/channel_bench.exe under wine, or build/host/... (sanitized,
//   so slower). Without sanitizers on the host:
//   g++ -std=c++17 -O2 -I. model/*.cpp link/*.cpp framework/*.cpp tests/channels/ChannelBench.cpp
#include "link/SendData.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "tests/bench/BenchLine.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Gives the mean over the whole loop, the cost of calling fn included. The index lets the caller
// vary its input; nCalls must not be 0.
double MicrosPerCall(int nCalls, const std::function<void(int)> &fn) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < nCalls; i++)
    fn(i);
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / nCalls;
}

void MarkEverything(CKTV_Data &set) {
  for (int i = 0; i < KTV_MUSIC_COUNT; i++) {
    CMusic_InData *m = set.GetMusic(i);
    m->SetLevel(100 + i);
    m->SetGateThreshold(30);
    for (int k = 0; k < m->GetEQBandCount(); k++)
      m->GetBand(k)->SetGainCode(210);
  }
  for (int j = 0; j < KTV_OUT_COUNT; j++) {
    CKTV_OutData *o = set.GetOutput(j);
    o->SetName("Out");
    o->SetLevel(500);
    o->SetLimit(400, 10, 2);
    o->GetHPF()->SetSlope(3, TRUE);
    o->SetMixLevel(1, 3);
    o->SetMixLevel(9, 3);
    for (int k = 0; k < 31; k++)
      o->GetBand(k)->SetGainCode(220);
  }
  // These are program-wide flags, not part of set, so they are raised apart from the setters
  // above.
  g_bSendSystemData = g_bSendSourceSet = g_bSendGroupName = 1;
}

}  // namespace

int main() {
  InitData();
  CKTV_Data set;
  set.SetOutputGraphRect(CRect(0, 0, 1020, 300));
  g_bDevOnline = 1;

  CFilter *band = set.GetOutput(0)->GetBand(12);
  // The code runs from 100 to 299 and starts over, so no two calls in a row pass the same value.
  double band_us = MicrosPerCall(20000, [&](int i) { band->SetGainCode(100 + i % 200); });
  CFilter *hp = set.GetOutput(0)->GetHPF();
  // The family is chosen before the clock starts, so the loop times SetFreq alone.
  hp->SetFamily(1, FALSE);
  double cut_us = MicrosPerCall(20000, [&](int i) { hp->SetFreq(100 + i % 500, FALSE); });
  CKTV_OutData *out = set.GetOutput(0);
  double curve_us = MicrosPerCall(20000, [&](int) { out->UpdateCurves(); });

  // The caller owns the returned request, so the figure includes freeing it.
  double idle_us = MicrosPerCall(200000, [&](int) { delete set.SendNextChange(); });

  // Everything pending: mark, then drain; the cost is per call (per request built).
  int calls = 0;
  // Sums the draining time of the 50 rounds; dividing by calls at the end weighs each call alike.
  double busy_total = 0;
  for (int round = 0; round < 50; round++) {
    MarkEverything(set);
    // The clock starts after the marking, which is therefore not in the figure.
    auto start = std::chrono::steady_clock::now();
    for (;;) {
      std::unique_ptr<CSendData> p(set.SendNextChange());
      calls++;
      // This is the loop's only way out, so SendNextChange must come to the idle read in the end.
      // That last call is counted too: 30 requests before it make 31 calls.
      if (p->GetData()[4] == 0xA2)  // the idle read: drained
        break;
    }
    busy_total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("one band response (241 points, 1 section):      %8.3f us\n", band_us);
  std::printf("one Bessel high-pass response (4 sections):      %8.3f us\n", cut_us);
  std::printf("one output's summed curve (33 elements):         %8.3f us\n", curve_us);
  std::printf("one scanner call, nothing pending:               %8.3f us\n", idle_us);
  std::printf("one scanner call, everything pending (%d calls): %8.3f us\n", calls, busy_total / calls);
  // The mean stands in the median's column. One mean for each figure leaves no samples to rank,
  // hence the dash for the 99th percentile.
  BenchLine("curve: one band response (241 points)", BenchNumber(band_us, "us", 3), "-", "-");
  BenchLine("curve: one output's summed curve (33 elements)", BenchNumber(curve_us, "us", 3), "-", "-");
  BenchLine("scanner call, everything pending", BenchNumber(busy_total / calls, "us", 3), "-",
            "nothing pending " + BenchNumber(idle_us, "us", 3));
  return 0;
}
