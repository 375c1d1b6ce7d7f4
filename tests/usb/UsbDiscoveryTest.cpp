// Discovery and the in-use list: which interfaces count as the processor, which of them
// a copy takes, and what the registry says afterwards.
#include <memory>
#include <gtest/gtest.h>


#include "link/KTVCommand.h"
#include "link/win/SetupApiHidEnum.h"
#include "link/win/UsbHidLink.h"
#include "tests/usb/FakeHidEnum.h"
#include "tests/usb/SimHidPipe.h"
#include "tests/usb/UsbTestSupport.h"

namespace {

// Runs a CUsbHidLink against a fake device list and a registry key of the test process, then
// compares the scanned paths in g_arrHidPaths, the chosen path in g_strHidPath and the entries
// that InUseValues() reads back. Tests that only scan or choose get by with plain strings as
// paths, while those that connect need a started pipe because the path is really opened. Globals
// and registry outlive a test, so the fixture clears both before and after each one. An exclusive
// handle opened by the test itself plays another copy holding a device.
const char kPathA[] = "\\\\?\\hid#vid_0483&pid_5750#7&a&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
// Differs from kPathA only in the instance part, 7&b against 7&a, so comparing vendor and product
// alone would take the two for one device.
const char kPathB[] = "\\\\?\\hid#vid_0483&pid_5750#7&b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";

class UsbDiscovery : public ::testing::Test {
protected:
  void SetUp() override {
    ResetUsbGlobals();
    DeleteTestRegistry();
    link.CreateUsbRegistry();
  }
  void TearDown() override {
    // The link closes first, while g_strHidPath still names its path and the key still exists; the
    // next two calls wipe both.
    link.DisconnectUsb();
    ResetUsbGlobals();
    DeleteTestRegistry();
  }
  // A processor on a pipe the link can really open.
  CSimHidPipe &AttachPipeProcessor() {
    sims.emplace_back(new CSimDevice(SIM_TEST_PATTERN));
    pipes.emplace_back(new CSimHidPipe(*sims.back()));
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void. The
    // path is listed only after the wait for the pipe to listen, so a scan does not offer it too
    // early.
    EXPECT_TRUE(pipes.back()->Start());
    EXPECT_TRUE(pipes.back()->WaitListening(2000));
    devices.AddProcessor(pipes.back()->Path());
    return *pipes.back();
  }

  CKTVCommand engine;
  CFakeHidEnum devices;
  CUsbHidLink link{engine, devices, TestRegKey().c_str()};
  std::vector<std::unique_ptr<CSimDevice>> sims;
  // Held by pointer so that a reference returned by AttachPipeProcessor stays valid when a second
  // call makes the vector grow.
  std::vector<std::unique_ptr<CSimHidPipe>> pipes;
};

TEST(UsbIdentity, TheProcessorsNumbersAndTheLimits) {
  EXPECT_EQ(0x0483, KTV_USB_VENDOR_ID);
  EXPECT_EQ(0x5750, KTV_USB_PRODUCT_ID);
  EXPECT_EQ(0x0200, KTV_USB_VERSION);
  // Report limits are in milliseconds, transaction limits in seconds: 2000 ms lies within 3.0 s,
  // while the long pair is equal at 50000 ms and 50.0 s.
  EXPECT_EQ(2000u, g_UsbTimeLimits.dwReportMs);
  EXPECT_EQ(3.0, g_UsbTimeLimits.dTransactionSec);
  EXPECT_EQ(50000u, g_UsbTimeLimits.dwLongReportMs);
  EXPECT_EQ(50.0, g_UsbTimeLimits.dLongTransactionSec);
  EXPECT_STREQ("Software\\TK57Editor.exe\\USB", g_pszUsbRegKey);
}

// The three "other" entries each miss in exactly one number, so dropping any one of the
// comparisons would let an extra path through. "unreadable" has all three right and differs only
// in its last argument.
TEST_F(UsbDiscovery, OnlyVendorProductAndReleaseTogetherMakeAProcessor) {
  devices.Add("mouse", 0x046D, 0xC077, 0x7200);
  devices.Add("first", 0x0483, 0x5750, 0x0200);
  devices.Add("other release", 0x0483, 0x5750, 0x0201);
  devices.Add("other product", 0x0483, 0x5751, 0x0200);
  devices.Add("other vendor", 0x0484, 0x5750, 0x0200);
  devices.Add("unreadable", 0x0483, 0x5750, 0x0200, false);
  devices.Add("second", 0x0483, 0x5750, 0x0200);
  EXPECT_TRUE(link.FindHidDevices());
  ASSERT_EQ(2, g_arrHidPaths.GetSize());
  EXPECT_STREQ("first", g_arrHidPaths[0]);
  EXPECT_STREQ("second", g_arrHidPaths[1]);
}

TEST_F(UsbDiscovery, AScanThatFindsNoProcessorEmptiesTheInUseList) {
  CUsbInUseList list(TestRegKey().c_str());
  list.Register(kPathA);  // left by a copy that ended without cleaning up
  list.Register(kPathB);
  // An old path and a set open flag are planted so that the zeros below prove the scan cleared
  // them.
  g_arrHidPaths.Add("old");
  LinkState().SetUsbOpen(TRUE);
  devices.Add("mouse", 0x046D, 0xC077, 0x7200);
  EXPECT_FALSE(link.FindHidDevices());
  EXPECT_EQ(0, g_arrHidPaths.GetSize());
  EXPECT_EQ(0, g_bUsbOpen);
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());  // the key exists, empty
}

// Returns FALSE just like a scan without a processor, but a failed listing says nothing about what
// is attached, so entries of running copies must survive it.
TEST_F(UsbDiscovery, AFailedScanLeavesTheInUseListAlone) {
  CUsbInUseList(TestRegKey().c_str()).Register(kPathA);
  devices.bFailList = true;
  EXPECT_FALSE(link.FindHidDevices());
  EXPECT_EQ(std::vector<std::string>{kPathA}, InUseValues());
}

TEST_F(UsbDiscovery, InUseListWritesREG_SZZeroUnderThePathAndRemovesIt) {
  // Removes the key SetUp made, so that the next call meets a missing one.
  DeleteTestRegistry();
  EXPECT_TRUE(link.IsUsbPathFree(kPathA));  // creates the missing key
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
  // Registering and unregistering take no argument; they work on the path held in this global.
  g_strHidPath = kPathA;
  link.RegisterUsbPath();
  // InUseValues marks anything but REG_SZ "0" as a bad value, so matching the bare name checks
  // type and data too.
  EXPECT_EQ(std::vector<std::string>{kPathA}, InUseValues());
  EXPECT_FALSE(link.IsUsbPathFree(kPathA));
  EXPECT_TRUE(link.IsUsbPathFree(kPathB));
  link.UnregisterUsbPath();
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
  link.UnregisterUsbPath();  // absent value: ignored
  link.ResetUsbRegistry();
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
}

TEST_F(UsbDiscovery, ChoiceSkipsPathsOfOtherCopiesAndKeepsAFreeChosenPath) {
  devices.AddProcessor(kPathA);
  devices.AddProcessor(kPathB);
  CUsbInUseList(TestRegKey().c_str()).Register(kPathA);
  EXPECT_TRUE(link.ChooseFreeHidPath());
  EXPECT_STREQ(kPathB, g_strHidPath);
  // Choosing does not register the path, so kPathB is still free on the second call and the list
  // count must not move.
  int nScans = devices.nListCalls;
  EXPECT_TRUE(link.ChooseFreeHidPath());  // still free: no new scan
  EXPECT_EQ(nScans, devices.nListCalls);
  CUsbInUseList(TestRegKey().c_str()).Register(kPathB);
  EXPECT_FALSE(link.ChooseFreeHidPath());
  // With both paths registered the earlier choice is dropped, not kept.
  EXPECT_STREQ("", g_strHidPath);
}

TEST_F(UsbDiscovery, ConnectOpensTheFirstFreeProcessorExclusivelyAndRegistersIt) {
  CSimHidPipe &a = AttachPipeProcessor();
  CSimHidPipe &b = AttachPipeProcessor();
  // A running copy holds the first: registered and open without sharing.
  CUsbInUseList(TestRegKey().c_str()).Register(a.Path().c_str());
  HANDLE hOther = CreateFileW(Utf8ToWide(a.Path().c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hOther);
  EXPECT_TRUE(link.ConnectUsb());
  EXPECT_EQ(KTV_LINK_USB, g_nLinkType);
  EXPECT_STREQ(b.Path().c_str(), g_strHidPath);
  EXPECT_TRUE(link.IsHandleOpen());
  EXPECT_EQ(1, g_bUsbOpen);
  // The comparison depends on order: the registry has to enumerate a's entry before b's.
  EXPECT_EQ((std::vector<std::string>{a.Path(), b.Path()}), InUseValues());
  // The device is ours alone now.
  HANDLE hSecond = CreateFileW(Utf8ToWide(b.Path().c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  EXPECT_EQ(INVALID_HANDLE_VALUE, hSecond);
  // Disconnecting frees the entry and keeps the path for the next connect.
  EXPECT_TRUE(link.DisconnectUsb());
  EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
  EXPECT_FALSE(link.IsHandleOpen());
  EXPECT_STREQ(b.Path().c_str(), g_strHidPath);
  EXPECT_EQ(std::vector<std::string>{a.Path()}, InUseValues());
  CloseHandle(hOther);
}

TEST_F(UsbDiscovery, AStaleEntryOfACrashedCopyDoesNotLockItsProcessorOut) {
  CSimHidPipe &a = AttachPipeProcessor();
  CUsbInUseList(TestRegKey().c_str()).Register(a.Path().c_str());  // nobody holds the device
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  EXPECT_TRUE(link.ConnectUsb());
  EXPECT_STREQ(a.Path().c_str(), g_strHidPath);
  // One entry, not two: the new registration has the same value name as the stale one.
  EXPECT_EQ(std::vector<std::string>{a.Path()}, InUseValues());
  link.DisconnectUsb();
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
}

TEST_F(UsbDiscovery, ConnectFailsWhenEveryProcessorIsHeldOrNoneIsThere) {
  EXPECT_FALSE(link.ConnectUsb());  // nothing attached
  EXPECT_STREQ("", g_strHidPath);
  CSimHidPipe &a = AttachPipeProcessor();
  HANDLE hOther = CreateFileW(Utf8ToWide(a.Path().c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hOther);
  // A type other than the reset value KTV_LINK_NONE, so that "left alone" can be told from
  // "reset".
  LinkState().ChooseLinkType(KTV_LINK_NET);
  EXPECT_FALSE(link.ConnectUsb());
  EXPECT_EQ(KTV_LINK_NET, g_nLinkType);  // left as it was
  EXPECT_STREQ("", g_strHidPath);
  EXPECT_FALSE(link.IsHandleOpen());
  // No entry was ever made here, so it is the exclusive handle alone that makes the connect fail.
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
  CloseHandle(hOther);
}

TEST_F(UsbDiscovery, ARescanNeverTouchesTheOpenLink) {
  CSimHidPipe &a = AttachPipeProcessor();
  ASSERT_TRUE(link.ConnectUsb());
  HANDLE h = link.GetHandle();
  devices.Add("mouse", 0x046D, 0xC077, 0x7200);
  EXPECT_TRUE(link.FindHidDevices());
  EXPECT_EQ(h, link.GetHandle());
  EXPECT_TRUE(a.WaitClient(2000));
  // Windows may reuse a handle value, so an equal handle is not proof enough; one open in total
  // rules out a close and reopen.
  EXPECT_EQ(1, a.Opens());
}

// The system's enumeration itself (this machine has no HID device): an empty list, no
// identity for a path that does not exist, and a scan that finds no processor.
TEST(UsbSystemEnum, FindsNothingWhereNothingIsAttached) {
  ResetUsbGlobals();
  CSetupApiHidEnum system;
  CStringArray arrPaths;
  EXPECT_TRUE(system.ListInterfaces(arrPaths));
  HID_IDENTITY id;
  EXPECT_FALSE(system.GetIdentity("\\\\?\\hid#vid_0483&pid_5750#none", id));
  CKTVCommand engine;
  CUsbHidLink link(engine, system, TestRegKey().c_str());
  CUsbInUseList(TestRegKey().c_str()).Create();
  // Planted so that the empty list below shows the scan removed an entry. Create goes first
  // because no fixture has made the key for this test.
  CUsbInUseList(TestRegKey().c_str()).Register("stale");
  // On a machine with HID interfaces the scan's result depends on what is attached, so it is
  // checked only when the list is empty.
  if (arrPaths.GetSize() == 0) {
    EXPECT_FALSE(link.FindHidDevices());
    EXPECT_EQ(std::vector<std::string>{}, InUseValues());
  }
  DeleteTestRegistry();
}

}  // namespace
