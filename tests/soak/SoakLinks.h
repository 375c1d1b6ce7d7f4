// The soak's two links to the simulator: over TCP (the processor at the module's address in
// the project's network namespace, scripts/e2e-soak.sh; the simulator is this process's,
// behind the script's relay) and over the USB pipe stand-in. The processor is seeded,
// dropped and brought back here, and the frames it received are kept for a transcript.
#pragma once
#include "tests/usbe2e/UsbViewFixture.h"

#include <deque>
#include <sstream>

#include "link/win/Net_Socket.h"
#include "tests/e2e/ScriptHandshake.h"
#include "tests/net/SimNetServer.h"

enum SoakLink { SOAK_NET, SOAK_USB };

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

const char kHelloKey[] = "A2 00 09 CC 00";

struct SoakFigures {
  int nEdits = 0;
  int nFaults = 0;
  int nDrops = 0;       // drops the run caused
  int nReads = 0;       // full reads after a reconnect (of any cause)
  int nChecks = 0;
  double dSeconds = 0;
};

class SoakLinks : public UsbViewTest {
protected:
  void TearDown() override {
    UsbViewTest::TearDown();
    if (m_pServer)
      m_pServer->Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
  }

  static BOOL NoAdapters(std::vector<NET_ADAPTER> &) { return TRUE; }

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
    ASSERT_TRUE(WaitFor([this] { return Online(); }, 60000))
        << "the first connection and read; seen connected " << m_pView->m_bConnected << ", online " << g_bDevOnline
        << ", busy " << g_bBusy << ", link type " << g_nLinkType;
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
    // A fault the run injected may have ended the link before the unplug was used: it must
    // not take the hello of the next link.
    if (m_Link == SOAK_USB)
      m_pUsb->pipe.CancelUnplug();
    if (m_Link == SOAK_NET) {
      m_pServer->CloseOnRequest = false;
      return NetControl("away") && bDown;
    }
    return bDown;
  }

  // The processor is back: the module in its subnet again (the watchdog finds it), or
  // the device arrives again; the program connects and reads it, once. A fault the run
  // injected for an edit that never went out would meet the handshake instead and end
  // that link too: a processor that comes back starts without one.
  bool Reconnect() {
    Note("the processor comes back");
    WithDevice([](CSimDevice &d) { d.ClearFaults(); });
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
    const bool bSettled = WaitFor([&] {
      bWasUp = bWasUp || m_pView->m_bConnected;
      return Online() || (bWasUp && !m_pView->m_bConnected);
    }, 60000);
    if (Online())
      return true;
    char sz[160];
    snprintf(sz, sizeof(sz), "%s in 60 s: connected %d, online %d, busy %d, link %d, queue %d",
             bSettled ? "the link went again" : "not online", static_cast<int>(m_pView->m_bConnected),
             static_cast<int>(g_bDevOnline), static_cast<int>(g_bBusy), static_cast<int>(g_nLinkType), QueueCount());
    return Why(sz);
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

  // Connected, read, and nothing but the idle status read on the wire since the window
  // thread's timers that fall due within 300 ms (a control's delayed click) have run: the
  // scanner asks for the status only with nothing left, and every request before the
  // status reads was answered (a link that waits to reconnect sends nothing, so that is
  // not quiet). A link that went down is brought back first (that is a reconnect with a
  // full read).
  bool WaitQuiet() {
    const DWORD dwStart = GetTickCount();
    if (!PumpTimerTicks(1, 300))
      return false;
    int nStatusBefore = 0, nOtherBefore = 0;
    TakeFrames(nStatusBefore, nOtherBefore);  // what went before the timers ran counts for nothing
    int nStatusSince = 0;
    while (GetTickCount() - dwStart < 60000) {
      PumpFor(10);
      if (!m_pView->m_bConnected && !Reconnect())
        return false;
      int nStatus = 0, nOther = 0;
      TakeFrames(nStatus, nOther);
      nStatusSince += nStatus;
      if (nOther || !Online() || QueueCount() > 1)
        nStatusSince = 0;
      else if (nStatusSince >= 5)
        return true;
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

  SoakLink m_Link = SOAK_NET;
  CSimDevice m_NetDevice{SIM_TEST_PATTERN};
  std::unique_ptr<CSimNetServer> m_pServer;
  UsbStandIn *m_pUsb = nullptr;
  SoakFigures m_Fig;
  std::deque<std::string> m_Tail;
  int m_nHellos = 0;
};
