// Run by hand under Wine: the time of a full read (handshake, six preset names, the
// system items, four music and twelve output blocks) and the latency of one request,
// through the pipe stand-in for the device.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "link/RequestBuilders.h"
#include "tests/bench/BenchLine.h"
#include "tests/sim/SimScripts.h"
#include "tests/usb/UsbLinkFixture.h"

namespace {

double Now() {
  LARGE_INTEGER li;
  QueryPerformanceCounter(&li);
  return double(li.QuadPart) / double(g_liPerfFreq.QuadPart);
}

}  // namespace

int main() {
  CUsbSimBench b;
  if (!b.Connect()) {
    printf("no link\n");
    return 1;
  }
  const int kRuns = 10;
  std::vector<double> reads;
  for (int r = 0; r < kRuns; ++r) {
    double t0 = Now();
    QueueHandshake(b.engine);
    QueueFullRead(b.engine);
    if (!b.RunUntilEmpty(1000)) {
      printf("full read did not finish\n");
      return 1;
    }
    reads.push_back(Now() - t0);
  }
  std::sort(reads.begin(), reads.end());
  printf("full read (30 requests, %d reports out): median %.1f ms, best %.1f ms, worst %.1f ms\n",
         b.pipe.Reports() / kRuns, reads[kRuns / 2] * 1000, reads.front() * 1000, reads.back() * 1000);

  const int kRequests = 500;
  std::vector<double> lat;
  for (int i = 0; i < kRequests; ++i) {
    b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
    double t0 = Now();
    if (!b.link.UsbTransact()) {
      printf("status read %d failed\n", i);
      return 1;
    }
    lat.push_back(Now() - t0);
  }
  std::sort(lat.begin(), lat.end());
  printf("one request (status read, 1 report each way): median %.3f ms, 99th %.3f ms, worst %.3f ms\n",
         lat[kRequests / 2] * 1000, lat[kRequests * 99 / 100] * 1000, lat.back() * 1000);
  printf("link failures: %d\n", b.LinkFailures());
  BenchLine("USB link alone: full read (30 requests)", BenchNumber(reads[kRuns / 2] * 1000, "ms", 1), "-", "-");
  BenchLine("USB link alone: one status request", BenchNumber(lat[kRequests / 2] * 1000, "ms", 3),
            BenchNumber(lat[kRequests * 99 / 100] * 1000, "ms", 3), "-");
  return 0;
}
