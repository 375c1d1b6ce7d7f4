// Benchmark, run by hand (not a test): the engine's parse-and-store cost per reply frame,
// and the in-process round trip of the handshake and full read against the simulator.
//   link_bench [iterations]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "tests/sim/SimDevice.h"
#include "tests/sim/SimLink.h"
#include "tests/bench/BenchLine.h"
#include "tests/sim/SimScripts.h"

namespace {

// Times the engine with a steady clock and prints one line per scenario, with a second line
// through BenchLine. BenchReply repeats a single request and reply, from one buffer or as USB
// reports, while BenchFullRead runs whole handshakes and reads through a CSimLink. Requests and
// links are made before the clock starts. The link state must be set to an open USB device first,
// which main does.
typedef std::chrono::steady_clock Clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Parse and store of one reply per iteration; the matching request is built beforehand.
void BenchReply(const char *what, int n, CSendData *(*make)(), const SimBytes &reply, bool bUsb) {
  std::vector<CSendData *> requests((size_t)n);
  for (CSendData *&p : requests) p = make();
  std::vector<SimBytes> reports = CSimDevice::ToHidReports({reply});
  CKTVCommand engine;
  Clock::time_point t0 = Clock::now();
  for (int i = 0; i < n; ++i) {
    engine.AddRequest(requests[(size_t)i]);
    if (bUsb) {
      for (const SimBytes &r : reports) {
        // The report is copied in anew each time because FeedUsb clears the buffer it has parsed.
        // At 64 frame bytes per report, 312 bytes need five.
        memcpy(g_byHidInReport, r.data(), r.size());
        if (engine.FeedUsb(65)) break;
      }
    } else {
      engine.FeedBytes(reply.data(), (int)reply.size());
    }
  }
  double s = Seconds(t0);
  // A count other than 0 at the end means that some replies did not remove their request, and the
  // time is then not that of a normal exchange.
  printf("%-44s %8.3f us/frame  (%d frames, %d left queued)\n", what, s * 1e6 / n, n, engine.GetQueueCount());
  BenchLine(std::string("engine: ") + what, BenchNumber(s * 1e6 / n, "us/frame", 3), "-", "-");
}

// Preset, output and item must agree with outReply in main, or the engine would drop each reply as
// unmatched.
CSendData *OutputRead() { return BuildBlockRead(0, KTV_CAT_OUTPUT, 5, TRUE, TRUE); }
CSendData *StatusRead() { return BuildSystemRead(KTV_SYS_STATUS, 0); }

void BenchFullRead(const char *what, int n, CSimLink::Mode mode) {
  CSimDevice sim{SIM_TEST_PATTERN};
  CKTVCommand engine;
  double total = 0;
  for (int i = 0; i < n; ++i) {
    CSimLink link(engine, sim, mode);
    sim.Log().Clear();
    Clock::time_point t0 = Clock::now();
    QueueHandshake(engine);
    // The handshake is drained before the full read is queued, and both count towards the measured
    // time.
    link.RunUntilEmpty();
    QueueFullRead(engine);
    link.RunUntilEmpty();
    total += Seconds(t0);
  }
  printf("%-44s %8.1f us/read   (30 requests, %d runs)\n", what, total * 1e6 / n, n);
  BenchLine(std::string("engine: ") + what, BenchNumber(total * 1e6 / n, "us/read", 1), "-", "-");
}

}  // namespace

int main(int argc, char **argv) {
  int n = argc > 1 ? atoi(argv[1]) : 100000;
  if (n <= 0) n = 100000;
  // With the device closed FeedUsb returns TRUE without parsing, so the USB run would stop after
  // the first report and measure nothing.
  LinkState().SetUsbOpen(TRUE);
  LinkState().ChooseLinkType(KTV_LINK_USB);
  SimBytes block(296);
  for (size_t i = 0; i < block.size(); ++i) block[i] = (uint8_t)i;
  SimBytes outReply = CSimDevice::MakeFrame(KTV_REPLY_DATA, 0, KTV_CAT_OUTPUT, 5, KTV_READ_STORED, block.data(), 296);
  SimBytes status(15, 1);
  SimBytes statusReply = CSimDevice::MakeFrame(KTV_REPLY_DATA, 0, KTV_CAT_SYSTEM, KTV_SYS_STATUS, 0, status.data(), 15);
  BenchReply("output block reply (312 bytes), one buffer", n, OutputRead, outReply, false);
  BenchReply("output block reply, five USB reports", n, OutputRead, outReply, true);
  BenchReply("status reply (31 bytes), one buffer", n, StatusRead, statusReply, false);
  // A full read is far longer than one frame, so it runs n / 100 times but at least 10: 100000
  // gives 1000 runs, 500 gives 10.
  int runs = n / 100 > 10 ? n / 100 : 10;
  BenchFullRead("handshake + full read via USB reports", runs, CSimLink::USB);
  BenchFullRead("handshake + full read via TCP deliveries", runs, CSimLink::NET);
  return 0;
}
