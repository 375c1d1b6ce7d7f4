// The main view against the simulator over loopback: the simulator seeded with the
// program's own data (a fixture adds its values), served on a loopback port that a fake
// adapter list puts in the module's subnet, a ping stand-in that always answers, and the
// waits for the full read and for the link to fall quiet. The frame log shows what went out.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/app/ViewFixture.h"
#include "tests/e2e/FrameKeys.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"

class SimViewFixture : public ViewFixture {
protected:
  // The processor holds the program's factory data: its current image and system block.
  void SeedFromProgram() {
    m_Device.FactoryReset();
    memcpy(m_Device.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE));
    memcpy(m_Device.System(), &g_SysBlock, sizeof(SYSTEM_BLOCK));
    m_Device.SetVersion("VOZO-ZI1.05");
  }
  // Every stored preset holds the current image under the name "STORED n".
  void SeedStoredPresets() {
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      memcpy(m_Device.Image(p), m_Device.Image(0), sizeof(DEVICE_IMAGE));
      char *pName = DeviceImage(p).szName;
      memset(pName, 0, KTV_NAME_SIZE);
      snprintf(pName, 14, "STORED %d", p);
    }
  }
  DEVICE_IMAGE &DeviceImage(int p = 0) { return *reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(p)); }

  // The simulator serves on loopback, which the fake adapter list puts in the module's
  // subnet, and the program looks for the module there.
  void StartSimulator() {
    m_Server.DeliveryGapMs = 0;
    ASSERT_TRUE(m_Server.Start());
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = m_Server.Port();
    FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
  }
  // The view, with a ping that always answers; bLinkRoom: the link gets room for a busy
  // machine (tests of the link's own time limits keep the program's).
  void OpenView(bool bLinkRoom = true) {
    ViewFixture::OpenView();
    if (HasFatalFailure())
      return;
    UseFakePing(m_pView->m_NetSocket);
    if (bLinkRoom)
      GiveLinkRoom(m_pView->m_NetLink);
  }
  // The usual start: the simulator serving, the view opened, connected and read.
  void ConnectView() {
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(OpenView());
    ASSERT_TRUE(WaitOnline());
  }

  void TearDown() override {
    ViewFixture::TearDown();
    m_Server.Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
    g_strDevAddr = "10.10.100.254";
    g_nNetPort = NET_DEFAULT_PORT;
  }

  bool Online() { return m_pView->m_bConnected && g_bDevOnline && !g_bBusy && g_nLinkType == KTV_LINK_NET; }
  std::string OnlineState() {
    char sz[96];
    snprintf(sz, sizeof(sz), " (connected %d, online %d, busy %d, link %d)", m_pView->m_bConnected, g_bDevOnline,
             g_bBusy, g_nLinkType);
    return sz;
  }
  int QueueCount() { return m_pView->m_Command.GetQueueCount(); }

  // Connected, the full read done, its progress window gone, and the link quiet.
  ::testing::AssertionResult WaitOnline(DWORD dwMs = 60000) {
    ::testing::AssertionResult r =
        WaitFor([&] { return Online() && !ProgressShown(); }, dwMs, "the view online with its read done");
    if (!r)
      return r << OnlineState();
    return WaitQuiet();
  }
  // Online and nothing but the idle status read queued, after a moment's pause.
  ::testing::AssertionResult WaitIdle(DWORD dwMs = 60000) {
    const char *pszWhat = "the view online with no more than the idle read queued";
    ::testing::AssertionResult r = WaitFor([&] { return Online() && QueueCount() <= 1; }, dwMs, pszWhat);
    if (!r)
      return r << OnlineState();
    PumpFor(300);
    r = WaitFor([&] { return Online() && QueueCount() <= 1 && !ProgressShown(); }, dwMs, pszWhat);
    return r ? r : r << OnlineState();
  }
  // Nothing but the idle status read goes out any more, and nothing waits to go.
  ::testing::AssertionResult WaitQuiet(DWORD dwMs = 60000) {
    const DWORD start = GetTickCount();
    size_t nLast = Keys().size();
    DWORD dwSince = GetTickCount();
    while (GetTickCount() - start < dwMs) {
      PumpFor(10);
      const size_t n = Keys().size();
      if (n != nLast || g_bBusy || QueueCount() > 1 || HasPendingChanges()) {
        nLast = n;
        dwSince = GetTickCount();
      } else if (GetTickCount() - dwSince > 300) {
        return ::testing::AssertionSuccess();
      }
    }
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << "gave up after " << dwMs / 1000.0 << " s waiting for the link to fall quiet (busy " << g_bBusy << ", queued "
      << QueueCount() << "); last frames:";
    const std::vector<std::string> k = Keys();
    for (size_t i = k.size() > 8 ? k.size() - 8 : 0; i < k.size(); ++i)
      r << "\n  " << k[i];
    return r;
  }
  // Changes the program has taken but not yet sent (the change scanner sends them).
  virtual bool HasPendingChanges() { return false; }

  // The simulator's frame log, one line a frame.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    m_Server.WithDevice([&](CSimDevice &d) { lines = d.Log().Lines(); });
    return lines;
  }
  // The keys of the frames that reached the simulator; bWithStatus: the idle status reads too.
  std::vector<std::string> Keys(bool bWithStatus = false) { return FrameKeys(Lines(), bWithStatus); }
  // A place in the log, and the keys after it without the idle status reads.
  size_t Mark() { return Lines().size(); }
  std::vector<std::string> KeysSince(size_t nMark) {
    std::vector<std::string> all = Keys(true), out;
    for (size_t i = nMark; i < all.size(); ++i)
      if (!IsStatusRead(all[i]))
        out.push_back(all[i]);
    return out;
  }

  CSimDevice m_Device;
  CSimNetServer m_Server{m_Device};
};
