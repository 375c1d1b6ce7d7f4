// Arrival and removal decisions: only a processor is connected on arrival, and only a
// removal of the open device (or any removal while no link is open) touches the list.
#include <cstring>
#include <gtest/gtest.h>

#include <vector>

#include <windows.h>
#include <dbt.h>

#include "link/KTVCommand.h"
#include "link/SendData.h"
#include "link/win/UsbHidLink.h"
#include "tests/usb/FakeHidEnum.h"
#include "tests/usb/SimHidPipe.h"
#include "tests/usb/UsbTestSupport.h"

namespace {

class UsbDeviceChange : public ::testing::Test {
protected:
  void SetUp() override {
    ResetUsbGlobals();
    DeleteTestRegistry();
    link.CreateUsbRegistry();
    ASSERT_TRUE(pipe.Start());
    ASSERT_TRUE(pipe.WaitListening(2000));
    devices.AddProcessor(pipe.Path());
    devices.Add("mouse", 0x046D, 0xC077, 0x7200);
  }
  void TearDown() override {
    link.DisconnectUsb();
    ResetUsbGlobals();
    DeleteTestRegistry();
  }
  void Connect() {
    ASSERT_TRUE(link.ConnectUsb());
    ASSERT_TRUE(pipe.WaitClient(2000));
    connected = 1;
  }
  // The stand-in drops the open handle as the device leaving the bus does, and serves the
  // path again at once.
  void LeaveTheBus() {
    pipe.UnplugOnNextReport();
    const BYTE byReport[KTV_HID_REPORT_SIZE] = {};
    ASSERT_TRUE(link.WriteReport(byReport, 2000));
    ASSERT_TRUE(pipe.WaitListening(2000));
  }

  CKTVCommand engine;
  CFakeHidEnum devices;
  CUsbHidLink link{engine, devices, TestRegKey().c_str()};
  CSimDevice sim{SIM_TEST_PATTERN};
  CSimHidPipe pipe{sim};
  int connected = 0;
};

TEST_F(UsbDeviceChange, ArrivalConnectsOnlyAProcessorAndOnlyWhileNoLinkIsUp) {
  const char *path = pipe.Path().c_str();
  EXPECT_EQ(USB_CHANGE_CONNECT, link.OnDeviceArrival(path, FALSE));
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceArrival("mouse", FALSE));
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceArrival("gone before it could be read", FALSE));
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceArrival(path, TRUE));
  LinkState().ChooseLinkType(KTV_LINK_NET);
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceArrival(path, FALSE));
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  LinkState().SetUpgradePolling(TRUE);
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceArrival(path, FALSE));
  LinkState().SetUpgradePolling(FALSE);
  // Taken: the connect registers it.
  EXPECT_TRUE(link.OpenUsbPath(path));
  EXPECT_EQ(std::vector<std::string>{pipe.Path()}, InUseValues());
}

TEST_F(UsbDeviceChange, RemovingAnotherDeviceLeavesTheOpenLinkAlone) {
  Connect();
  HANDLE h = link.GetHandle();
  int nScans = devices.nListCalls;
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceRemoval("mouse", connected));
  EXPECT_EQ(nScans, devices.nListCalls);
  EXPECT_EQ(h, link.GetHandle());
  EXPECT_EQ(1, g_bUsbOpen);
  EXPECT_EQ(KTV_LINK_USB, g_nLinkType);
  EXPECT_STREQ(pipe.Path().c_str(), g_strHidPath);
}

TEST_F(UsbDeviceChange, RemovalWhileNoLinkIsOpenRescans) {
  int nScans = devices.nListCalls;
  EXPECT_EQ(USB_CHANGE_RESCANNED, link.OnDeviceRemoval("mouse", FALSE));
  EXPECT_EQ(nScans + 1, devices.nListCalls);
  EXPECT_EQ(1, g_arrHidPaths.GetSize());
}

TEST_F(UsbDeviceChange, RemovingTheOpenDeviceDropsTheLinkByTheLastFirmwareCommand) {
  struct Case {
    int nFwCommand;
    USB_CHANGE_ACTION action;
    int bUsbOpenAfter;
  };
  const Case cases[] = {
      {0, USB_CHANGE_DROP_LINK, 0},
      {KTV_FW_HEX_DATA, USB_CHANGE_DROP_LINK, 0},
      {KTV_FW_HEX_APPLY, USB_CHANGE_KEEP_LINK, 0},
      {KTV_FW_HEX_WAKE, USB_CHANGE_NONE, 1},
  };
  for (const Case &c : cases) {
    Connect();
    LinkState().SetFwCommand(c.nFwCommand);
    // Notifications name the path in capitals.
    CString strUpper = pipe.Path().c_str();
    strUpper.MakeUpper();
    EXPECT_EQ(c.action, link.OnDeviceRemoval(strUpper, connected)) << c.nFwCommand;
    EXPECT_EQ(c.bUsbOpenAfter, g_bUsbOpen) << c.nFwCommand;
    link.DisconnectUsb();
    ASSERT_TRUE(pipe.WaitListening(2000));
  }
}

// After HEXApply the processor leaves the bus and the update takes it back on the same
// path. The old device's removal notice, held back here until the reopen is done, names
// that path too: it is dropped while the reopened device answers. The reopened device
// leaving in its turn drops the link.
TEST_F(UsbDeviceChange, ALateRemovalOfTheOldDeviceLeavesTheReopenedOneOpen) {
  Connect();
  LinkState().BeginUpgrade();
  LinkState().SetFwCommand(KTV_FW_HEX_APPLY);
  const char *path = pipe.Path().c_str();
  ASSERT_NO_FATAL_FAILURE(LeaveTheBus());
  ASSERT_TRUE(link.OpenUsbPath(path, TRUE));
  ASSERT_TRUE(pipe.WaitClient(2000));
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceRemoval(path, connected));
  EXPECT_EQ(1, g_bUsbOpen);
  EXPECT_EQ(KTV_LINK_USB, g_nLinkType);
  LinkState().SetFwCommand(KTV_FW_HEX_DATA);
  ASSERT_NO_FATAL_FAILURE(LeaveTheBus());
  EXPECT_EQ(USB_CHANGE_DROP_LINK, link.OnDeviceRemoval(path, connected));
  EXPECT_EQ(0, g_bUsbOpen);
}

TEST_F(UsbDeviceChange, AfterTheDropTheEntryAndThePathAreGone) {
  Connect();
  LinkState().BeginUpgrade();
  ASSERT_EQ(USB_CHANGE_DROP_LINK, link.OnDeviceRemoval(pipe.Path().c_str(), connected));
  link.DisconnectUsb();  // the view's drop
  devices.devices.erase(devices.devices.begin());  // the processor is gone
  link.FinishRemoval();
  EXPECT_STREQ("", g_strHidPath);
  EXPECT_EQ(0, g_bUpgradeMode);
  EXPECT_EQ(0, g_arrHidPaths.GetSize());
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
}

TEST_F(UsbDeviceChange, RemovingTheOpenDeviceWhileNotConnectedDoesNothing) {
  Connect();
  EXPECT_EQ(USB_CHANGE_NONE, link.OnDeviceRemoval(pipe.Path().c_str(), FALSE));
  EXPECT_EQ(1, g_bUsbOpen);
}

// WM_DEVICECHANGE data: only an interface notification names a path, and the name is
// read no further than the notification's own size.
TEST(UsbNotification, PathComesFromAnInterfaceNotificationOnly) {
  const wchar_t kName[] = L"\\\\?\\HID#VID_0483&PID_5750#1";
  std::vector<BYTE> buf(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + sizeof(kName), 0);
  auto *p = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W *>(buf.data());
  p->dbcc_size = (DWORD)buf.size();
  p->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  memcpy(p->dbcc_name, kName, sizeof(kName));
  CString strPath;
  EXPECT_TRUE(CUsbHidLink::GetNotificationPath(reinterpret_cast<LPARAM>(p), strPath));
  EXPECT_STREQ("\\\\?\\HID#VID_0483&PID_5750#1", strPath);
  // Unterminated: cut at the size.
  p->dbcc_size = (DWORD)(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + 4 * sizeof(wchar_t));
  EXPECT_TRUE(CUsbHidLink::GetNotificationPath(reinterpret_cast<LPARAM>(p), strPath));
  EXPECT_STREQ("\\\\?\\", strPath);
  p->dbcc_devicetype = DBT_DEVTYP_VOLUME;
  EXPECT_FALSE(CUsbHidLink::GetNotificationPath(reinterpret_cast<LPARAM>(p), strPath));
  EXPECT_FALSE(CUsbHidLink::GetNotificationPath(0, strPath));
}

TEST(UsbNotification, RegistersForHidNotificationsOfAWindow) {
  HWND hWnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, hWnd);
  CKTVCommand engine;
  CFakeHidEnum devices;
  {
    CUsbHidLink link(engine, devices, TestRegKey().c_str());
    EXPECT_NE(nullptr, link.RegisterHidNotification(hWnd));
  }  // the link ends the registration
  DestroyWindow(hWnd);
}

}  // namespace
