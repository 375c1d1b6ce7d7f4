// The soak of the device link: a seeded random run of edits through the channel objects'
// setters and the view's send operations, over TCP (the processor at the module's address
// in the project's network namespace, scripts/e2e-soak.sh; the simulator is this
// process's, behind the script's relay) and over the USB pipe stand-in, while the
// simulator injects its faults at random and the link is now and then dropped, so that
// the program reconnects and reads the processor again. Everything between the edits and
// the simulator is the program's own: the view, its I/O thread, the change scanner, the
// engine and the links.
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
#include "tests/usbe2e/UsbViewFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "framework/SingleLock.h"
#include "framework/win/TestHooks.h"
#include "link/win/Net_Socket.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerAssign.h"
#include "pages/input/MixSources.h"
#include "presets/JsonFile.h"
#include "presets/UnEncryption.h"
#include "tests/net/SimNetServer.h"
#include "tests/e2e/ScriptHandshake.h"
#include "tests/soak/ImageFields.h"

enum SoakLink { SOAK_NET, SOAK_USB };

inline unsigned EnvNumber(const char *pszName, unsigned nDefault) {
  const char *psz = getenv(pszName);
  return psz && *psz ? static_cast<unsigned>(strtoul(psz, nullptr, 10)) : nDefault;
}

// The folder scripts/e2e-soak.sh shares with the TCP runs (a Unix path), or null outside it.
inline const char *NetShareDir() {
  const char *psz = getenv("TK57_SOAK_NET_DIR");
  return psz && *psz ? psz : nullptr;
}

// Asks the script for something in the namespace (start the relay, take the module's
// subnet away, bring it back) and waits until it is done.
inline bool NetControl(const std::string &command) {
  std::wstring dir = L"Z:";
  for (const char *p = NetShareDir(); p && *p; ++p)
    dir += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return e2e::AskScript(dir, command, 10000, 10);
}

inline unsigned FreshSeed() {
  return static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count() % 1000000007u);
}

// Replies that cost the program nothing but a resend or a hunt...
const SimFault kCheapFaults[] = {SIM_FAULT_RETRY, SIM_FAULT_GARBAGE, SIM_FAULT_SPLIT, SIM_FAULT_DOUBLE};
// ...and those it answers with a time-out: a reconnect (TCP) or a link failure (USB).
const SimFault kCostlyFaults[] = {SIM_FAULT_SILENCE,     SIM_FAULT_BAD_CHECKSUM,  SIM_FAULT_EMPTY_PAYLOAD,
                                  SIM_FAULT_WRONG_PRESET, SIM_FAULT_WRONG_CHANNEL, SIM_FAULT_OVERSIZED};

const char kHelloKey[] = "A2 00 09 CC 00";

struct SoakFigures {
  int nEdits = 0;
  int nFaults = 0;
  int nDrops = 0;       // drops the run caused
  int nReads = 0;       // full reads after a reconnect (of any cause)
  int nChecks = 0;
  double dSeconds = 0;
};

// A value the run set: what the program must hold at the next check.
struct Expectation {
  std::function<int()> get;
  int nBefore = 0;            // held at the last check (or before the first edit)
  std::vector<int> upValues;  // set while the link was up
  int nLast = 0;              // the last value set
  bool bSetWhileUp = false;
};

class SoakTest : public UsbViewTest {
protected:
  void TearDown() override {
    UsbViewTest::TearDown();
    if (m_pServer)
      m_pServer->Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
  }

  static BOOL NoAdapters(std::vector<NET_ADAPTER> &) { return TRUE; }

  // ---- the links ------------------------------------------------------------------------

  // The processor holds the program's factory data with changes of its own, and stored
  // presets that differ from it, so that every read carries something.
  static void SeedDevice(CSimDevice &d) {
    d.FactoryReset();
    d.SetVersion("VOZO-ZI1.05");
    d.SetStatusFollowsSource(true);  // its status reports the source it was set to
    memcpy(d.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE));
    memcpy(d.System(), &g_SysBlock, sizeof(SYSTEM_BLOCK));
    DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(d.Image(0));
    strcpy(pCur->szName, "ON THE DEVICE");
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      pCur->out[i].band[3].wFreq = static_cast<WORD>(500 + 37 * i);
      pCur->out[i].wLevel = static_cast<WORD>(500 + i);
      pCur->out[i].byMix[i] = static_cast<BYTE>(40 + i);
    }
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      memcpy(d.Image(p), pCur, sizeof(DEVICE_IMAGE));
      DEVICE_IMAGE *pStored = reinterpret_cast<DEVICE_IMAGE *>(d.Image(p));
      memset(pStored->szName, 0, KTV_NAME_SIZE);
      snprintf(pStored->szName, KTV_NAME_SIZE, "STORED %d", p);
      pStored->out[p].wLevel = static_cast<WORD>(450 + p);
      pStored->out[p].band[9].wFreq = static_cast<WORD>(2000 + p);
    }
  }

  void StartLink(SoakLink link) {
    m_Link = link;
    if (link == SOAK_NET) {
      // The program looks for the processor where it always does (10.10.100.254:8899);
      // the script's relay in the namespace carries that port to this simulator.
      CNet_Socket::SetAdapterQuery(nullptr);  // the namespace's own network, where the relay is
      m_pServer.reset(new CSimNetServer(m_NetDevice));
      SeedDevice(m_NetDevice);
      m_pServer->DeliveryGapMs = 0;
      m_pServer->NewClientWins = true;
      ASSERT_TRUE(m_pServer->Start("0.0.0.0"));
      ASSERT_TRUE(NetControl("relay " + std::to_string(m_pServer->Port()))) << "the script's relay";
      OpenView();
    } else {
      // No Wi-Fi network: a module in the namespace (a TCP run's) must not take this run.
      CNet_Socket::SetAdapterQuery(&NoAdapters);
      m_pUsb = &AddStandIn();
      m_pUsb->pipe.WithDevice([](CSimDevice &d) { SeedDevice(d); });
      OpenView();
    }
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(WaitFor([this] { return Online(); }, 20000)) << "the first connection and read";
  }

  const char *LinkName() const { return m_Link == SOAK_NET ? "TCP" : "USB"; }

  void WithDevice(const std::function<void(CSimDevice &)> &fn) {
    if (m_Link == SOAK_NET)
      m_pServer->WithDevice(fn);
    else
      m_pUsb->pipe.WithDevice(fn);
  }

  bool Online() const {
    return m_pView->m_bConnected && g_bDevOnline && !g_bBusy &&
           g_nLinkType == (m_Link == SOAK_NET ? KTV_LINK_NET : KTV_LINK_USB);
  }

  // The processor leaves: the connection breaks and the module's subnet goes (TCP), or the
  // device handle is dropped (USB). The program notices on its own.
  bool Drop() {
    ++m_Fig.nDrops;
    Note("the processor leaves");
    if (m_Link == SOAK_NET)
      m_pServer->CloseOnRequest = true;
    else
      m_pUsb->pipe.UnplugOnNextReport();
    const bool bDown = WaitFor([this] { return !m_pView->m_bConnected; }, 15000);
    if (m_Link == SOAK_NET) {
      m_pServer->CloseOnRequest = false;
      return NetControl("away") && bDown;
    }
    return bDown;
  }

  // The processor is back: the module in its subnet again (the watchdog finds it), or
  // the device arrives again; the program connects and reads it. A fault still pending in
  // the simulator may meet the handshake, and the program gives that link up as well:
  // the processor then comes back once more.
  bool Reconnect() {
    Note("the processor comes back");
    for (int nTry = 0; nTry < 5; ++nTry) {
      if (m_Link == SOAK_NET) {
        if (!NetControl("away"))
          return Why("the script took the subnet away too late");
        if (!WaitFor([this] { return m_pView->m_NetSocket.IsLinkUp() == 0; }, 10000))
          return Why("the watchdog did not see the subnet go");
        if (!NetControl("back"))
          return Why("the script brought the subnet back too late");
      } else {
        if (!m_pUsb->pipe.WaitListening(5000))
          return Why("the stand-in pipe did not listen again");
        SendDeviceChange(DBT_DEVICEARRIVAL, m_pUsb->pipe.Path());
      }
      bool bWasUp = false;
      WaitFor([&] {
        bWasUp = bWasUp || m_pView->m_bConnected;
        return Online() || (bWasUp && !m_pView->m_bConnected);
      }, 20000);
      if (Online())
        return true;
      char sz[160];
      snprintf(sz, sizeof(sz), "try %d: connected %d, online %d, busy %d, link %d, queue %d", nTry + 1,
               static_cast<int>(m_pView->m_bConnected), static_cast<int>(g_bDevOnline), static_cast<int>(g_bBusy),
               static_cast<int>(g_nLinkType), QueueCount());
      Note(sz);
    }
    return Why("five tries");
  }

  bool Why(const char *pszWhy) {
    Note(std::string("no reconnect: ") + pszWhy);
    return false;
  }

  int QueueCount() { return m_pView->m_Command.GetQueueCount(); }

  // New frames of the device's log since the last look (the log is emptied each time; the
  // last ones are kept for a report): how many were the idle status read, how many not.
  void TakeFrames(int &nStatus, int &nOther) {
    std::vector<std::string> lines;
    WithDevice([&](CSimDevice &d) {
      lines = d.Log().Lines();
      d.Log().Clear();
    });
    for (const std::string &l : lines) {
      const std::string key = FrameKey(l);
      if (key == kHelloKey)
        ++m_nHellos;
      if (key == "A2 00 09 03 00") {
        ++nStatus;
        continue;
      }
      ++nOther;
      m_Tail.push_back(l);
      if (m_Tail.size() > 90)
        m_Tail.pop_front();
    }
  }

  static std::string FrameKey(const std::string &line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    std::string s;
    while (in >> s)
      f.push_back(s);
    return f.size() < 8 ? "" : f[2] + " " + f[4] + " " + f[5] + " " + f[6] + " " + f[7];
  }

  // Connected, read, and nothing but the idle status read on the wire for a while: the
  // scanner has nothing left and every request before the status reads was answered (a
  // link that waits to reconnect sends nothing, so that is not quiet). A link that went
  // down is brought back first (that is a reconnect with a full read).
  bool WaitQuiet() {
    const DWORD dwStart = GetTickCount();
    DWORD dwSince = GetTickCount();
    int nStatusSince = 0;
    while (GetTickCount() - dwStart < 60000) {
      PumpFor(10);
      if (!m_pView->m_bConnected && !Reconnect())
        return false;
      int nStatus = 0, nOther = 0;
      TakeFrames(nStatus, nOther);
      nStatusSince += nStatus;
      if (nOther || !Online() || QueueCount() > 1) {
        dwSince = GetTickCount();
        nStatusSince = 0;
      } else if (GetTickCount() - dwSince > 200 && nStatusSince >= 5) {
        return true;
      }
    }
    return false;
  }

  // The test's own steps among the frames of the transcript.
  void Note(const std::string &what) {
    int nStatus = 0, nOther = 0;
    TakeFrames(nStatus, nOther);
    m_Tail.push_back("  -- " + what);
    if (m_Tail.size() > 90)
      m_Tail.pop_front();
  }

  std::string Transcript() const {
    std::string s = "last frames the processor received (without the idle status reads):\n";
    for (const std::string &l : m_Tail)
      s += "  " + l + "\n";
    return s;
  }

  // ---- the invariant --------------------------------------------------------------------

  static std::string Hex(const BYTE *p, size_t n) {
    std::string s;
    char sz[4];
    for (size_t i = 0; i < n; ++i) {
      snprintf(sz, sizeof(sz), "%02X", p[i]);
      s += sz;
    }
    return s;
  }

  static std::string Differences(const BYTE *pDev, const BYTE *pMine, const char *pszWhere, size_t nFrom = 0) {
    for (size_t i = nFrom; i < sizeof(DEVICE_IMAGE); ++i) {
      if (ImageByteLeftOut(i) || pDev[i] == pMine[i])
        continue;
      // The whole 8-byte item, as it goes over the wire.
      const size_t nItem = i & ~static_cast<size_t>(7);
      char sz[300];
      snprintf(sz, sizeof(sz),
               "%s: first difference at byte %u, %s: processor %02X, program %02X (item bytes: processor "
               "%s, program %s)\n",
               pszWhere, static_cast<unsigned>(i), ImageFieldName(i).c_str(), pDev[i], pMine[i],
               Hex(pDev + nItem, 8).c_str(), Hex(pMine + nItem, 8).c_str());
      return sz;
    }
    return "";
  }

  static std::string SystemDifferences(const BYTE *pDev) {
    struct Part {
      const char *pszName;
      size_t nOffset, nSize;
    };
    // system_data[7] is the program's own copy of byte 3, kept when the item is read.
    static const Part kParts[] = {{"pc_source_set", offsetof(SYSTEM_BLOCK, pc_source_set), 8},
                                  {"system_data", offsetof(SYSTEM_BLOCK, system_data), 7},
                                  {"system_spk_type", offsetof(SYSTEM_BLOCK, system_spk_type), 16}};
    const BYTE *pMine = reinterpret_cast<const BYTE *>(&g_SysBlock);
    for (const Part &p : kParts)
      for (size_t i = 0; i < p.nSize; ++i)
        if (pDev[p.nOffset + i] != pMine[p.nOffset + i]) {
          char sz[160];
          snprintf(sz, sizeof(sz), "system block: %s[%u]: processor %02X, program %02X\n", p.pszName,
                   static_cast<unsigned>(i), pDev[p.nOffset + i], pMine[p.nOffset + i]);
          return sz;
        }
    return "";
  }

  // Each output's speaker code in its level item against its slot (system items 6 and 7),
  // in one side's image and system block; the program's slot record too.
  static std::string SpeakerCodeDifferences(const DEVICE_IMAGE &img, const SYSTEM_BLOCK &sys, const char *pszWhere,
                                            const BYTE *pSlots = nullptr) {
    std::string s;
    for (int k = 0; k < KTV_OUT_COUNT; ++k) {
      const int nSlot = pSlots ? pSlots[k] : sys.system_spk_type[k];
      if (img.out[k].bySpkCode == sys.system_spk_type[k] && nSlot == sys.system_spk_type[k])
        continue;
      char sz[160];
      snprintf(sz, sizeof(sz), "%s: out[%d]: level item's speaker code %d, system_spk_type[%d] %d, slot %d\n",
               pszWhere, k, img.out[k].bySpkCode, k, sys.system_spk_type[k], nSlot);
      s += sz;
    }
    return s;
  }

  // The processor's image against the program's, and every value set since the last check
  // against what the program holds. nStoredPreset: also the stored preset just written.
  void Check(const char *pszWhen, int nStoredPreset = 0) {
    ASSERT_TRUE(WaitQuiet()) << LinkName() << " link not quiet " << pszWhen << " (connected "
                             << m_pView->m_bConnected << ", queue " << QueueCount() << ")\n"
                             << Transcript();
    ++m_Fig.nChecks;
    if (m_nHellos != m_nHellosSeen) {
      m_Fig.nReads += m_nHellos - m_nHellosSeen;
      m_nHellosSeen = m_nHellos;
      m_bReadSinceCheck = true;
    }
    std::string diff;
    WithDevice([&](CSimDevice &d) {
      CSingleLock lock(&g_csSend, TRUE);
      m_pView->m_pKtvData->SaveToImage();
      const BYTE *pMine = reinterpret_cast<const BYTE *>(&g_CurImage);
      diff = Differences(d.Image(0), pMine, "current image");
      if (nStoredPreset)
        diff += Differences(d.Image(nStoredPreset), pMine, "stored preset written (its blocks; the name is the "
                            "preset's own)", KTV_IMG_MUSIC);
      diff += SystemDifferences(d.System());
      diff += SpeakerCodeDifferences(*reinterpret_cast<const DEVICE_IMAGE *>(d.Image(0)),
                                     *reinterpret_cast<const SYSTEM_BLOCK *>(d.System()), "processor");
      diff += SpeakerCodeDifferences(g_CurImage, g_SysBlock, "program", g_SpeakerAssign.bySlotCode);
    });
    EXPECT_EQ("", diff) << LinkName() << ", " << pszWhen << ", after " << m_Fig.nEdits << " edits, seed "
                        << m_nSeed << "\n"
                        << Transcript();
    CheckExpectations(pszWhen);
    if (!diff.empty())
      m_bFailed = true;
  }

  // A value of an output that a copy or a default mix rewrote since the last check: those
  // values are not followed one by one, so after a read the image comparison alone holds.
  bool ManyEdited(const std::string &key) const {
    int k = -1;
    const size_t nAt = key.find('[');
    return key.compare(0, 4, "out.") == 0 && nAt != std::string::npos &&
           sscanf(key.c_str() + nAt, "[%d]", &k) == 1 && m_ManyEdited.count(k) != 0;
  }

  // A read raises a tweeter output's low-pass that lies below its high-pass to 20000 Hz
  // and sends the repair back (the speaker code as the image holds it).
  bool RepairedByTheRead(const std::string &key, int v) {
    int k = -1;
    return v == 20000 && sscanf(key.c_str(), "out.lpf.freq[%d]", &k) == 1 && k >= 0 && k < KTV_OUT_COUNT &&
           IsTweeterCode(g_CurImage.out[k].bySpkCode);
  }

  void CheckExpectations(const char *pszWhen) {
    for (auto &e : m_Model) {
      Expectation &x = e.second;
      const int v = x.get();
      bool bOk;
      if (m_bPresetRead) {
        bOk = true;  // the stored preset's data replaced the edits
      } else if (m_bReadSinceCheck && ManyEdited(e.first)) {
        bOk = true;  // values a copy set that may not have gone out: the image comparison
      } else if (m_bReadSinceCheck && RepairedByTheRead(e.first, v)) {
        bOk = true;
      } else if (m_bReadSinceCheck && e.first.find(".freq") != std::string::npos) {
        // A far frequency goes out in octave steps: a read may find any step on the way.
        int nLo = x.nBefore, nHi = x.nBefore;
        for (int u : x.upValues) {
          nLo = std::min(nLo, u);
          nHi = std::max(nHi, u);
        }
        bOk = v >= nLo && v <= nHi;
      } else if (m_bReadSinceCheck) {
        bOk = v == x.nBefore || std::find(x.upValues.begin(), x.upValues.end(), v) != x.upValues.end();
      } else {
        bOk = v == (x.bSetWhileUp ? x.nLast : x.nBefore);
      }
      EXPECT_TRUE(bOk) << LinkName() << ", " << pszWhen << ": " << e.first << " holds " << v << ", set "
                       << x.nLast << " (before " << x.nBefore << (m_bReadSinceCheck ? ", read again since" : "")
                       << "), seed " << m_nSeed << "\n"
                       << Transcript();
      if (!bOk)
        m_bFailed = true;
    }
    m_Model.clear();
    m_ManyEdited.clear();
    m_bReadSinceCheck = false;
    m_bPresetRead = false;
  }

  // ---- edits ----------------------------------------------------------------------------

  int Rand(int nLo, int nHi) { return std::uniform_int_distribution<int>(nLo, nHi)(m_Rng); }
  bool Chance(double d) { return std::uniform_real_distribution<double>(0, 1)(m_Rng) < d; }

  // Whether an edit goes out now: the setters mark their changes only while the data are
  // the processor's (g_bDevOnline), the view's sends go out whenever it is connected (a
  // new speaker code during a read, too).
  bool SentNow(bool bViewSend) const { return m_pView->m_bConnected && (bViewSend || g_bDevOnline); }

  // One edit of one value: its setter, then what the program holds of it.
  void Edit(const std::string &key, const std::function<int()> &get, const std::function<void()> &set,
            bool bViewSend = false) {
    auto it = m_Model.find(key);
    if (it == m_Model.end()) {
      it = m_Model.emplace(key, Expectation()).first;
      it->second.get = get;
      it->second.nBefore = get();
    }
    const bool bUp = SentNow(bViewSend);
    set();
    Expectation &x = it->second;
    x.nLast = get();
    Note(key + " := " + std::to_string(x.nLast) + (bUp ? "" : " (link down)"));
    if (bUp) {
      x.upValues.push_back(x.nLast);
      x.bSetWhileUp = true;
    }
    ++m_Fig.nEdits;
    MaybeInjectFault();
  }

  // A value another edit changed with it (the filters a new speaker code brings): held
  // as if the user had set it.
  void Touch(const std::string &key, const std::function<int()> &get, int nBefore, bool bUp) {
    auto it = m_Model.find(key);
    if (it == m_Model.end()) {
      it = m_Model.emplace(key, Expectation()).first;
      it->second.get = get;
      it->second.nBefore = nBefore;
    }
    Expectation &x = it->second;
    x.nLast = get();
    if (bUp) {
      x.upValues.push_back(x.nLast);
      x.bSetWhileUp = true;
    }
  }

  void MaybeInjectFault() {
    if (!m_bFaults)
      return;
    SimFault fault;
    if (Chance(1.0 / 25))
      fault = kCheapFaults[Rand(0, 3)];
    else if (Chance(1.0 / 160))
      fault = kCostlyFaults[Rand(0, 5)];
    else
      return;
    ++m_Fig.nFaults;
    WithDevice([fault](CSimDevice &d) { d.InjectFault(fault, 1); });
  }

  // Between the steps of a drag or the edits of a burst.
  void Pace(bool bBurst) {
    if (!bBurst)
      PumpFor(static_cast<DWORD>(Rand(4, 16)));
  }

  static std::string Key(const char *pszWhat, int a, int b = -1) {
    char sz[64];
    if (b < 0)
      snprintf(sz, sizeof(sz), "%s[%d]", pszWhat, a);
    else
      snprintf(sz, sizeof(sz), "%s[%d][%d]", pszWhat, a, b);
    return sz;
  }

  // A value moved from where it is toward a target in a few steps, like a slider dragged.
  void Drag(const std::string &key, const std::function<int()> &get, const std::function<void(int)> &set, int nLo,
            int nHi, bool bBurst) {
    const int nFrom = get(), nTo = Rand(nLo, nHi), nSteps = Rand(2, 10);
    for (int s = 1; s <= nSteps; ++s) {
      const int v = nFrom + (nTo - nFrom) * s / nSteps;
      Edit(key, get, [&] { set(v); });
      Pace(bBurst);
    }
  }

  CKTV_OutData *Out(int i) { return m_pView->m_pKtvData->GetOutput(i); }
  CMusic_InData *Music(int i) { return m_pView->m_pKtvData->GetMusic(i); }

  // A name written into the image by the view and flagged for the scanner (the way the
  // view sends an output's name item); its bytes as the value.
  static int NameHash(const char *p) {
    int h = 0;
    for (int i = 0; i < 8; ++i)
      h = h * 31 + static_cast<unsigned char>(p[i]);
    return h;
  }

  static bool HeldByAnother(BYTE byCode, int nOutput) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      if (i != nOutput && g_SpeakerAssign.bySlotCode[i] == byCode)
        return true;
    return false;
  }

  void RandomEdit(bool bBurst) {
    const int k = Rand(0, KTV_OUT_COUNT - 1), m = Rand(0, KTV_MUSIC_COUNT - 1);
    CKTV_OutData *pOut = Out(k);
    const int nBand = Rand(0, pOut->GetBandCount() - 3);
    // A kept seed replays the edit kinds of its day.
    switch (Rand(0, m_bKeptSeed ? 22 : 26)) {
      case 0: case 1: case 2:
        Drag(Key("out.level", k), [=] { return pOut->GetLevel(); }, [=](int v) { pOut->SetLevel(static_cast<short>(v)); },
             1, 600, bBurst);
        break;
      case 3: case 4: {
        CFilter *pBand = pOut->GetBand(nBand);
        Drag(Key("out.band.gain", k, nBand), [=] { return pBand->GetGainCode(); },
             [=](int v) { pBand->SetGainCode(v); }, 0, 400, bBurst);
        break;
      }
      case 5: {
        CFilter *pBand = pOut->GetBand(nBand);
        const int f = Rand(20, 20000);
        Edit(Key("out.band.freq", k, nBand), [=] { return pBand->GetFreq(); }, [=] { pBand->SetFreq(f, TRUE); });
        break;
      }
      case 6: {
        CFilter *pBand = pOut->GetBand(nBand);
        const int s = Rand(0, 295);
        Edit(Key("out.band.bandwidth", k, nBand), [=] { return pBand->GetBandwidthStep(); },
             [=] { pBand->SetBandwidthStep(s); });
        break;
      }
      case 7: {
        CFilter *pFilter = Chance(0.5) ? pOut->GetHPF() : pOut->GetLPF();
        const int f = Rand(20, 20000);
        Edit(Key(pFilter == pOut->GetHPF() ? "out.hpf.freq" : "out.lpf.freq", k), [=] { return pFilter->GetFreq(); },
             [=] { pFilter->SetFreq(f, TRUE); });
        break;
      }
      case 8:
        Edit(Key("out.delay", k), [=] { return pOut->GetDelay(); },
             [=] { pOut->SetDelay(static_cast<short>(Rand(0, 960))); });
        break;
      case 9: case 10: {
        const int n = Rand(1, 16);
        Drag(Key("out.mix", k, n), [=] { return pOut->GetMixLevel(n); },
             [=](int v) { pOut->SetMixLevel(n, static_cast<BYTE>(v)); }, 0, 100, bBurst);
        break;
      }
      case 11:
        Edit(Key("out.limit", k), [=] { return pOut->GetLimitThreshold() * 1000 + pOut->GetLimitRelease(); }, [=] {
          pOut->SetLimitThreshold(static_cast<short>(Rand(0, 200)));
          pOut->SetLimitRelease(static_cast<short>(Rand(0, 200)));
        });
        break;
      case 12:
        Edit(Key("out.on_phase", k), [=] { return pOut->GetOn() * 2 + pOut->GetPhase(); }, [=] {
          pOut->SetOn(static_cast<BYTE>(Rand(0, 1)));
          pOut->SetPhase(static_cast<BYTE>(Rand(0, 1)));
        });
        break;
      case 13: {
        const int n = std::max(1, k);  // output 0's name item is the lock record
        char *pName = g_CurImage.out[n].szName;
        Edit(Key("out.name", n), [=] { return NameHash(pName); }, [=] {
          char sz[9] = {};
          snprintf(sz, sizeof(sz), "S%d-%d", n, Rand(0, 9999));
          {
            CSingleLock lock(&g_csSend, TRUE);
            memcpy(pName, sz, 8);
          }
          Out(n)->SetName(sz);
        });
        break;
      }
      case 14: case 15: {
        CMusic_InData *pMusic = Music(m);
        Drag(Key("music.level", m), [=] { return pMusic->GetLevel(); }, [=](int v) { pMusic->SetLevel(v); }, 1, 600,
             bBurst);
        break;
      }
      case 16: {
        CMusic_InData *pMusic = Music(m);
        if (Chance(0.5)) {
          Edit(Key("music.gate", m), [=] { return pMusic->GetGateThreshold(); },
               [=] { pMusic->SetGateThreshold(Rand(0, 90)); });
        } else {
          CFilter *pBand = pMusic->GetBand(Rand(0, pMusic->GetEQBandCount() - 1));
          Drag(Key("music.band.gain", m, pBand->GetIndex()), [=] { return pBand->GetGainCode(); },
               [=](int v) { pBand->SetGainCode(v); }, 0, 400, bBurst);
        }
        break;
      }
      case 17: {
        // Not a value the program keeps: the next channel edit renames the data "Custom".
        char sz[16];
        snprintf(sz, sizeof(sz), "Soak %d", Rand(0, 99999));
        m_pView->SetPresetName(sz);
        ++m_Fig.nEdits;
        break;
      }
      case 18: {
        // A code no other output holds, as the speaker-position menus offer.
        BYTE byCode = static_cast<BYTE>(Rand(1, KTV_SPK_CODE_MAX));
        for (int nTries = 0; nTries < KTV_SPK_CODE_MAX && HeldByAnother(byCode, k); ++nTries)
          byCode = static_cast<BYTE>(byCode % KTV_SPK_CODE_MAX + 1);
        if (!HeldByAnother(byCode, k))
          AssignSpeaker(k, byCode);
        break;
      }
      case 19:
        DefaultMixThroughTheMixPage(k);
        break;
      case 20:
        CopyThroughTheView(Rand(0, KTV_OUT_COUNT - 1), k);
        break;
      case 21:
        Drag("master.level", [] { return g_SysBlock.system_data[0] | (g_SysBlock.system_data[1] << 8); },
             [=](int v) {
               m_pView->m_GainStrip.SetValue(v);
               m_pView->SendMessage(WM_GAIN_STRIP_CHANGED, 0, v);
             },
             0, GAIN_LEVEL_MAX, bBurst);
        break;
      case 22:
        SourceThroughTheView();
        break;
      case 23: {
        const int nSource = g_SysBlock.pc_source_set[0];
        Drag(Key("source.level", nSource), [=] { return SourceLevel(nSource); },
             [=](int v) { m_pView->SetSourceLevel(v); }, 0, 60, bBurst);
        break;
      }
      case 24:
        MixThroughTheMixPage(bBurst);
        break;
      case 25:
        // The lock record's link byte, which mirrors the left/right link, goes out with
        // output 0's name item, as the link commands send it. The soak does not link the
        // outputs: a processor holding 1 makes the next read link the stereo pairs, which
        // its expectations do not follow.
        Edit("lock.linked", [] { return g_CurImage.out[0].lock.byLinked; }, [=] {
          m_pView->SetLockLinkByte(g_bOutLinked ? 1 : 0);
          Out(0)->SetName(g_strMachineType);
        });
        break;
      default:
        if (Chance(0.15))
          PresetOperation();
        break;
    }
  }

  // The level byte of a source in system item 7 (the view sets the current source's).
  static int SourceLevel(int nSource) {
    static const int kLevelByte[] = {15, 12, 13, 14};
    return nSource >= 0 && nSource < 4 ? g_SysBlock.system_spk_type[kLevelByte[nSource]] : -1;
  }

  // The source list or the input-mode list chose another entry (system item 2).
  void SourceThroughTheView() {
    if (Chance(0.5)) {
      const int nSource = Rand(0, 3);
      if (nSource != g_SysBlock.pc_source_set[0])
        Edit("source", [] { return g_SysBlock.pc_source_set[0]; }, [=] { m_pView->SelectInputSource(nSource, TRUE); },
             true);
    } else {
      const int nEntry = Rand(0, 4);
      Edit("source.mode", [] { return g_SysBlock.pc_source_set[4]; },
           [=] { m_pView->OnComboSelChange(1310, nEntry); }, true);
    }
  }

  // The minus and plus buttons of the input-mix page, which edits the current output.
  void MixThroughTheMixPage(bool bBurst) {
    const int k = g_nCurOut;
    if (k < 0 || k >= KTV_OUT_COUNT)
      return;
    CMixInPutCom *pPage = &m_pView->MixPage();  // its window, as its first showing makes it
    if (!pPage->ShowsOutput(k))
      m_pView->LoadMixPage();
    CKTV_OutData *pOut = Out(k);
    const int n = Rand(1, MIX_SOURCE_COUNT);
    const bool bUp = Chance(0.5);
    const int nId = bUp ? g_MixSourceIds[n - 1].nUp : g_MixSourceIds[n - 1].nDown;
    for (int nClicks = Rand(1, 6); nClicks > 0; --nClicks) {
      Edit(Key("out.mix", k, n), [=] { return pOut->GetMixLevel(n); }, [=] {
        CWnd *pButton = pPage->GetDlgItem(nId);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                           reinterpret_cast<LPARAM>(pButton ? pButton->GetSafeHwnd() : nullptr));
      });
      Pace(bBurst);
    }
  }

  // Every value of output k the run has set: another edit of the output changed them with it.
  void TouchOutput(int k, bool bUp) {
    char sz[16];
    snprintf(sz, sizeof(sz), "[%d]", k);
    for (auto &e : m_Model) {
      const size_t nAt = e.first.find('[');
      if (e.first.compare(0, 4, "out.") == 0 && nAt != std::string::npos && e.first.compare(nAt, strlen(sz), sz) == 0)
        Touch(e.first, e.second.get, e.second.nBefore, bUp);
    }
  }

  // An edit of many values at once, left to the image comparison: the values the run set
  // before on that output follow it.
  void EditMany(const std::string &what, int k, bool bViewSend, const std::function<void()> &set) {
    const bool bUp = SentNow(bViewSend);
    set();
    Note(what + (bUp ? "" : " (link down)"));
    ++m_Fig.nEdits;
    TouchOutput(k, bUp);
    m_ManyEdited.insert(k);
    MaybeInjectFault();
  }

  // The mix page's default mix of a speaker code: the channel object and the image bytes
  // of all sixteen sources at once.
  void DefaultMixThroughTheMixPage(int k) {
    const int nCode = Rand(0, KTV_SPK_CODE_MAX);
    EditMany("out[" + std::to_string(k) + "] := default mix of code " + std::to_string(nCode), k, false,
             [=] { m_pView->ApplyDefaultMix(k, nCode); });
  }

  // The view's copy of one output's equaliser and filters onto another (the link-group
  // copy); the whole block goes out while connected.
  void CopyThroughTheView(int nFrom, int nTo) {
    if (nFrom == nTo)
      return;
    EditMany("out[" + std::to_string(nTo) + "] := copy of out[" + std::to_string(nFrom) + "]", nTo, true,
             [=] { m_pView->CopyOutputChannel(nFrom, nTo); });
  }

  // A new speaker code for output k, as the speaker-position menus assign it; it brings the
  // default filters of its kind. The code the program holds is its slot's: the one the
  // strips show and system items 6 and 7 carry.
  void AssignSpeaker(int k, BYTE byCode) {
    CKTV_OutData *pOut = Out(k);
    CFilter *pHigh = pOut->GetHPF(), *pLow = pOut->GetLPF();
    auto high = [=] { return pHigh->GetFreq(); };
    auto low = [=] { return pLow->GetFreq(); };
    const int nHigh = high(), nLow = low();
    const bool bUp = SentNow(true);
    Edit(Key("speaker code", k), [=] { return g_SpeakerAssign.bySlotCode[k]; }, [&] {
      {
        CSingleLock lock(&g_csSend, TRUE);
        g_SpeakerAssign.bySlotCode[k] = byCode;
        g_SysBlock.system_spk_type[k] = byCode;
      }
      m_pView->SendSpeakerAssignment(k, FALSE);
    }, true);
    Touch(Key("out.hpf.freq", k), high, nHigh, bUp);
    Touch(Key("out.lpf.freq", k), low, nLow, bUp);
  }

  // A stored preset read into the current data, or the current data stored as a preset.
  void PresetOperation() {
    if (!Online())
      return;
    Check("before a preset operation");
    const int p = Rand(1, KTV_PRESET_COUNT);
    ++m_Fig.nEdits;
    if (Chance(0.5)) {
      m_pView->ReadPreset(p);
      m_bPresetRead = true;
      Check("after reading a stored preset");
    } else {
      m_pView->SendPreset(p, TRUE);
      Check("after storing the current data", p);
    }
  }

  // ---- the run --------------------------------------------------------------------------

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

  SoakLink m_Link = SOAK_NET;
  CSimDevice m_NetDevice{SIM_TEST_PATTERN};
  std::unique_ptr<CSimNetServer> m_pServer;
  UsbStandIn *m_pUsb = nullptr;
  std::mt19937 m_Rng;
  unsigned m_nSeed = 0;
  int m_nEditsAsked = 0;
  SoakFigures m_Fig;
  std::map<std::string, Expectation> m_Model;
  std::set<int> m_ManyEdited;  // outputs rewritten by a copy or a default mix since the last check
  std::deque<std::string> m_Tail;
  int m_nHellos = 0, m_nHellosSeen = 0;
  bool m_bReadSinceCheck = false;
  bool m_bPresetRead = false;
  bool m_bFailed = false;
  bool m_bFaults = true;
  bool m_bKeptSeed = false;
};
