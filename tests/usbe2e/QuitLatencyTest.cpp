// How soon the quit question follows a real click on Quit while the firmware goes out over
// Wi-Fi at full speed (the module answers at once), step by step, with the CPU each thread
// took meanwhile and the transfer's speed. The figures are printed (scripts/bench.sh keeps
// the BENCH lines): they depend on the machine. The verdict is only that every click
// brought the question while the transfer ran (it is held at the end of its data until
// the update is cancelled), and that No let it go on.
#include "tests/usbe2e/NetUpgradeFixture.h"

#include <cstdlib>
#include <map>

#include "tests/bench/BenchLine.h"
#include "tests/usbe2e/QuitLatencyProbe.h"

namespace {

using Round = CQuitLatencyProbe::Round;

// The CPU time each thread of this process has taken, in ms, by thread id.
std::map<DWORD, double> ThreadCpuMs() {
  std::map<DWORD, double> cpu;
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 te = {};
  te.dwSize = sizeof(te);
  for (BOOL b = Thread32First(hSnap, &te); b; b = Thread32Next(hSnap, &te)) {
    if (te.th32OwnerProcessID != GetCurrentProcessId()) continue;
    HANDLE h = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, te.th32ThreadID);
    FILETIME c, e, k, u;
    if (h && GetThreadTimes(h, &c, &e, &k, &u)) {
      auto ms = [](const FILETIME &f) { return double((ULONGLONG(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e4; };
      cpu[te.th32ThreadID] = ms(k) + ms(u);
    }
    if (h) CloseHandle(h);
  }
  CloseHandle(hSnap);
  return cpu;
}

// Median, and the worst, of one step over the rounds where both its ends were seen.
void Step(const char *pszWhat, const std::vector<Round> &rounds, double Round::*from, double Round::*to) {
  std::vector<double> v;
  for (const Round &r : rounds)
    if (r.*from != 0 && r.*to != 0) v.push_back(r.*to - r.*from);
  if (v.empty()) {
    printf("  %-44s not seen\n", pszWhat);
    return;
  }
  std::sort(v.begin(), v.end());
  printf("  %-44s median %7.1f ms  worst %7.1f ms  (n=%zu)\n", pszWhat, v[v.size() / 2], v.back(), v.size());
}

using QuitLatencyTest = NetUpgradeTest;

TEST_F(QuitLatencyTest, QuestionAfterAClickOnQuitDuringAFastTransfer) {
  const char *pszRounds = getenv("TK57_QUIT_ROUNDS");
  const int nRounds = pszRounds && atoi(pszRounds) > 0 ? atoi(pszRounds) : 5;
  TransferEndGate gate;
  ASSERT_NO_FATAL_FAILURE(OpenForFastUpdate(gate));
  RunDialog([&](HWND hDlg) {
    StartFastUpdate(hDlg);
    ASSERT_TRUE(drv::WaitUntil([&] { return DspPieces() > 100; }, kWaitMs)) << "the transfer under way " << Boxes();
    const double dSpeedFrom = CQuitLatencyProbe::NowMs();
    const int nSpeedFrom = DspPieces();
    Sleep(1000);  // a measure, not a wait for a condition
    const double dFreeSpeed = (DspPieces() - nSpeedFrom) * 1000.0 / (CQuitLatencyProbe::NowMs() - dSpeedFrom);

    const HWND hQuit = GetDlgItem(hDlg, 1891);
    const DWORD dwUi = GetWindowThreadProcessId(hDlg, nullptr);
    const DWORD dwIo = GetThreadId(m_pView->IoThreadHandle());
    CQuitLatencyProbe probe(dwUi, hQuit);
    ASSERT_TRUE(probe.Hooked());
    std::vector<Round> rounds;
    const std::map<DWORD, double> cpuFrom = ThreadCpuMs();
    const double dFrom = CQuitLatencyProbe::NowMs();
    const int nFrom = DspPieces();
    for (int i = 0; i < nRounds; ++i) {
      SCOPED_TRACE(i);
      probe.Arm();
      ClickShown(hQuit);
      HWND hBox = nullptr;
      ASSERT_TRUE(drv::WaitUntil([&] { return (hBox = QuestionOver(hDlg)) != nullptr; }, kWaitMs)) << Boxes();
      EXPECT_EQ(1, g_bUpgradeMode) << "asked after the transfer had ended";
      drv::WaitUntil([&] { return probe.Take().dPainted != 0; }, 5000);  // the figure is only missing if not
      rounds.push_back(probe.Take());
      const int nAsked = DspPieces();
      ClickShown(GetDlgItem(hBox, IDCANCEL));  // No
      ASSERT_TRUE(drv::WaitUntil([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); }, kWaitMs))
          << "the question stays up";
      // On, to the end of the data if it got there first.
      ASSERT_TRUE(drv::WaitUntil([&] { return DspPieces() > nAsked + 50 || gate.Holding(); }, kWaitMs))
          << "the transfer stopped";
    }
    const double dWall = CQuitLatencyProbe::NowMs() - dFrom;
    const double dRoundSpeed = (DspPieces() - nFrom) * 1000.0 / dWall;
    const std::map<DWORD, double> cpuTo = ThreadCpuMs();

    double dUi = 0, dIo = 0, dRest = 0;
    for (const auto &t : cpuTo) {
      auto it = cpuFrom.find(t.first);
      const double d = t.second - (it == cpuFrom.end() ? 0 : it->second);
      (t.first == dwUi ? dUi : t.first == dwIo ? dIo : dRest) += d;
    }
    printf("quit question after a real click on Quit, %d rounds, transfer at full speed:\n", nRounds);
    Step("X press -> press taken by the dialog's thread", rounds, &Round::dPressX, &Round::dPressTaken);
    Step("X press -> X release (the click's own gap)", rounds, &Round::dPressX, &Round::dReleaseX);
    Step("X release -> release taken", rounds, &Round::dReleaseX, &Round::dReleaseTaken);
    Step("release taken -> question's window made", rounds, &Round::dReleaseTaken, &Round::dMade);
    Step("made -> initialised", rounds, &Round::dMade, &Round::dInitialised);
    Step("initialised -> shown", rounds, &Round::dInitialised, &Round::dShown);
    Step("release taken -> shown", rounds, &Round::dReleaseTaken, &Round::dShown);
    Step("shown -> first paint taken", rounds, &Round::dShown, &Round::dPainted);
    Step("X press -> shown", rounds, &Round::dPressX, &Round::dShown);
    Step("X press -> first paint taken", rounds, &Round::dPressX, &Round::dPainted);
    printf("  CPU over %.1f s of rounds (%% of one core): dialog's thread %.1f, transfer thread %.1f, the rest "
           "(simulator, test) %.1f\n",
           dWall / 1000, dUi * 100 / dWall, dIo * 100 / dWall, dRest * 100 / dWall);
    printf("  messages the dialog's thread took per second:");
    for (const auto &m : probe.Taken())
      if (m.second * 1000.0 / dWall >= 1) printf(" 0x%04X: %.0f", m.first, m.second * 1000.0 / dWall);
    printf("\n");
    printf("  transfer: %.0f pieces/s alone, %.0f pieces/s over the rounds\n", dFreeSpeed, dRoundSpeed);
    std::vector<double> shown;
    for (const Round &r : rounds)
      if (r.dPressX != 0 && r.dShown != 0) shown.push_back(r.dShown - r.dPressX);
    double dMed, d99;
    BenchPercentiles(shown, &dMed, &d99);
    BenchLine("quit question shown after a click on Quit (transfer running)", BenchNumber(dMed, "ms"),
              BenchNumber(d99, "ms"), "-");
    BenchLine("firmware transfer over Wi-Fi, module answering at once", BenchNumber(dFreeSpeed, "pieces/s", 0), "-",
              "-");

    // Quit and Yes end the transfer and the dialog.
    ClickShown(hQuit);
    HWND hBox = nullptr;
    ASSERT_TRUE(drv::WaitUntil([&] { return (hBox = QuestionOver(hDlg)) != nullptr; }, kWaitMs)) << Boxes();
    ClickShown(GetDlgItem(hBox, IDOK));
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  });
  m_pView->m_NetUpgrade.SetAfterWrite(nullptr);
  EXPECT_EQ(0, g_bUpgradeMode);
}

}  // namespace
