// The soak of the device link: a seeded random run of edits through the channel objects'
// setters and the view's send operations, over TCP and over the USB pipe stand-in
// (SoakLinks.h), while the simulator injects its faults at random and the link is now and
// then dropped, so that the program reconnects and reads the processor again. Everything
// between the edits and the simulator is the program's own: the view, its I/O thread, the
// change scanner, the engine and the links.
//
// At every quiet point while connected, and at the end, the simulator's image must equal
// the program's (g_CurImage after the channel objects' export) byte for byte, and each
// value the run set must still be held by the program. Where the program discards an
// edit by its rules the expectation follows them:
//   - an edit made while the link is down is not sent;
//   - the full read after a reconnect takes the processor's data, so an edit whose
//     request was still queued when the link went may be lost: its value is then the
//     one held before the edit, or one the run set while the link was up;
//   - a stored preset read into the current data replaces them.
// An output's speaker code lives twice, in its level item and in its slot (system items 6
// and 7): both copies agree, in the processor and in the program, at every check.
// Bytes the program never reads or sends are left out of the comparison and named
// (ImageByteLeftOut).
//
//   TK57_SOAK_SEED=n    replays a run (the seed is printed; by default a new one each run)
//   TK57_SOAK_EDITS=n   edits per link (default 250)
//   TK57_SOAK_REPORT=f  appends the figures of each link to file f (the benchmark)
//   TK57_SOAK_KEPT_LONG=1  also replays the kept seeds that failed late in a long run
#pragma once
#include "tests/soak/SoakEdits.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

inline unsigned EnvNumber(const char *pszName, unsigned nDefault) {
  const char *psz = getenv(pszName);
  return psz && *psz ? static_cast<unsigned>(strtoul(psz, nullptr, 10)) : nDefault;
}

inline unsigned FreshSeed() {
  return static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count() % 1000000007u);
}

class SoakTest : public SoakEdits {
protected:
  // nSeed, nEdits: a kept run (0: from the environment, or a new seed).
  void Run(SoakLink link, unsigned nSeed = 0, int nEdits = 0) {
    if (link == SOAK_NET && !NetShareDir())
      GTEST_FAIL() << "the TCP soak runs in the project's network namespace: scripts/e2e-soak.sh";
    m_bKeptSeed = nSeed != 0;
    m_nSeed = nSeed ? nSeed : EnvNumber("TK57_SOAK_SEED", 0);
    if (!m_nSeed)
      m_nSeed = FreshSeed();
    if (!nEdits)
      nEdits = static_cast<int>(EnvNumber("TK57_SOAK_EDITS", 250));
    m_nEditsAsked = nEdits;
    m_Rng.seed(m_nSeed * 2 + (link == SOAK_NET ? 0 : 1));
    StartLink(link);
    if (HasFatalFailure())
      return;
    printf("soak over %s: seed %u (TK57_SOAK_SEED=%u replays it), %d edits\n", LinkName(), m_nSeed, m_nSeed, nEdits);
    PrintLeftOut();
    const auto t0 = std::chrono::steady_clock::now();
    Check("after the first read");
    int nNextCheck = Rand(10, 40), nNextDrop = Rand(120, 300);
    while (m_Fig.nEdits < nEdits && !m_bFailed && !HasFatalFailure()) {
      const bool bBurst = Chance(0.2);
      for (int n = bBurst ? Rand(3, 12) : 1; n > 0; --n)
        RandomEdit(bBurst);
      PumpFor(bBurst ? 0 : static_cast<DWORD>(Rand(0, 25)));
      if (m_Fig.nEdits >= nNextDrop) {
        nNextDrop = m_Fig.nEdits + Rand(120, 300);
        ASSERT_TRUE(Drop()) << LinkName() << ": the program did not notice the processor leave\n" << Transcript();
        for (int n = Rand(0, 6); n > 0; --n)
          RandomEdit(false);  // while the link is down: not sent, and read over afterwards
        ASSERT_TRUE(Reconnect()) << LinkName() << ": no reconnect\n" << Transcript();
      }
      if (m_Fig.nEdits >= nNextCheck) {
        nNextCheck = m_Fig.nEdits + Rand(10, 40);
        Check("at a quiet point");
      }
    }
    Check("at the end");
    m_Fig.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Report();
  }

  // What a run must show at its end: every edit asked for made, the images compared at
  // quiet points as well as after the first read and at the end, and every comparison equal
  // (Check reports the first differing field and the transcript).
  void ExpectNothingLost() {
    if (IsSkipped())
      return;
    EXPECT_GE(m_Fig.nEdits, m_nEditsAsked) << LinkName() << ", seed " << m_nSeed;
    EXPECT_GE(m_Fig.nChecks, 3) << LinkName() << ", seed " << m_nSeed;
    EXPECT_FALSE(m_bFailed) << LinkName() << ", seed " << m_nSeed << ": a comparison differed";
  }

  static void PrintLeftOut() {
    std::vector<std::string> reasons;
    for (size_t i = 0; i < sizeof(DEVICE_IMAGE); ++i)
      if (const char *psz = ImageByteLeftOut(i))
        if (std::find(reasons.begin(), reasons.end(), psz) == reasons.end())
          reasons.push_back(psz);
    printf("left out of the comparison:\n");
    for (const std::string &r : reasons)
      printf("  %s\n", r.c_str());
  }

  void Report() {
    const bool bPass = !m_bFailed && !HasFailure();
    char sz[400];
    snprintf(sz, sizeof(sz),
             "soak %s: %d edits in %.1f s (%.1f edits/s), %d faults injected, %d drops, %d full reads after "
             "reconnects, %d checks, %s, seed %u\n",
             LinkName(), m_Fig.nEdits, m_Fig.dSeconds, m_Fig.nEdits / std::max(0.001, m_Fig.dSeconds), m_Fig.nFaults,
             m_Fig.nDrops, m_Fig.nReads, m_Fig.nChecks, bPass ? "nothing lost" : "FAILED", m_nSeed);
    fputs(sz, stdout);
    if (const char *pszFile = getenv("TK57_SOAK_REPORT")) {
      if (FILE *f = fopen(pszFile, "a")) {
        fputs(sz, f);
        fclose(f);
      }
    }
  }

  int m_nEditsAsked = 0;
};
