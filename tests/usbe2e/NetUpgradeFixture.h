// The view with the firmware update dialog over Wi-Fi, inside the test process: the
// simulator serves on loopback (the module's TCP port), the adapter list is a fake one
// holding the module's subnet, and a batch file stands in for ping.exe, so the test
// decides when the module answers pings, when it refuses connects and when a ping hangs.
#pragma once
#include "tests/usbe2e/UpgradeFixture.h"

#include "res/resource.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"
#include "tests/usbe2e/PingStandIn.h"

class NetUpgradeTest : public UpgradeTest {
protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    g_strDevAddr = "127.0.0.1";
    FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
    m_Server.DeliveryGapMs = 0;
  }
  void TearDown() override {
    UpgradeTest::TearDown();
    m_Server.Stop();
    g_strDevAddr = "10.10.100.254";
    g_nNetPort = NET_DEFAULT_PORT;
  }

  // No USB processor. The module answers pings; with bServe it also takes connects, and
  // the view connects and reads; otherwise its port refuses them, and the view's connect
  // has failed once with its message.
  void OpenNetView(bool bServe, int nPingMs = 3000) {
    OpenViewWithModule(bServe, nPingMs);
    if (bServe) {
      ASSERT_TRUE(WaitNetOnline(60000)) << Boxes();
    } else {
      ASSERT_TRUE(WaitFor([&] { return BoxShown(g_strWifiFailEn.GetString()) && Idle(); }, 60000)) << Boxes();
      ASSERT_EQ(1, m_pView->m_NetSocket.IsLinkUp());
    }
  }
  // The module answers pings; with bServe its port takes connects.
  void OpenViewWithModule(bool bServe, int nPingMs = 3000) {
    ASSERT_TRUE(m_Server.Start());
    g_nNetPort = m_Server.Port();
    if (!bServe) m_Server.Stop();
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
    m_Ping.Set("on", true);
    OpenView();  // its watchdog starts once messages flow
    m_pView->m_NetSocket.SetPingCommand(m_Ping.Command().c_str());
    NET_SOCKET_LIMITS limits = g_NetSocketLimits;
    limits.nPing = nPingMs;
    m_pView->m_NetSocket.SetLimits(limits);
    GiveLinkRoom(m_pView->m_NetLink);
  }
  // The connect button, clicked.
  void PressConnect() {
    CWnd *pButton = m_pView->GetDlgItem(IDC_VIEW_CONNECT);
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_CONNECT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(pButton ? pButton->GetSafeHwnd() : nullptr));
  }
  bool NetOnline() { return g_nLinkType == KTV_LINK_NET && m_pView->m_bConnected && g_bDevOnline && !g_bBusy; }
  bool WaitNetOnline(DWORD dwMs) { return WaitFor([&] { return NetOnline(); }, dwMs); }

  // Update with the file over the network; the poll has begun.
  void StartPoll(HWND hDlg) {
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_MCU_ONLY, 4 + 48 * 2)));
    drv::Click(hDlg, 1881);
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1886) == "Connected NetWork"; }, 30000));
    EXPECT_EQ(1, g_bUpgradePolling);
  }

  // The fastest update over the network, with the real quit question, held after its DSP
  // data until it is cancelled so that it cannot end before the test's clicks. Before
  // RunDialog.
  void OpenForFastUpdate(TransferEndGate &gate) {
    OpenNetView(true);
    ShowQuitQuestion();
    m_pView->m_NetUpgrade.SetAfterWrite(gate.Hook());
  }
  // Inside the dialog: that update, started with a DSP and MCU file.
  void StartFastUpdate(HWND hDlg) {
    m_Server.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
    drv::SetText(hDlg, 1882, ImageFile(MakeFirmwareFile(SIM_FW_DSP_MCU, 100)));
    drv::Click(hDlg, 1881);
  }
  // DSP data pieces the module has taken.
  int DspPieces() {
    int n = 0;
    m_Server.WithDevice([&](CSimDevice &d) { n = d.Firmware().Count(KTV_FW_DSP_DATA); });
    return n;
  }

  CSimDevice m_Device{SIM_TEST_PATTERN};
  CSimNetServer m_Server{m_Device};
  PingStandIn m_Ping;
};
