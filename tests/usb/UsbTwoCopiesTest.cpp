// Two running copies: each takes its own processor, the in-use list shows both, and a
// copy that ends frees its entry; a copy that is killed leaves a stale entry that does
// not keep its processor from the next copy.
#include <string>
#include <gtest/gtest.h>


#include "link/RequestBuilders.h"
#include "tests/usb/UsbLinkFixture.h"

namespace {

std::string ExeFolder() {
  char sz[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, sz, MAX_PATH);
  std::string s(sz, n);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// The other copy, started as a separate process.
class COtherCopy {
public:
  COtherCopy(const std::vector<std::string> &paths) {
    char sz[64];
    snprintf(sz, sizeof(sz), "tk57-usbcopy-ready-%lu", GetCurrentProcessId());
    m_strReady = sz;
    snprintf(sz, sizeof(sz), "tk57-usbcopy-quit-%lu", GetCurrentProcessId());
    m_strQuit = sz;
    m_hReady = CreateEventA(nullptr, TRUE, FALSE, m_strReady.c_str());
    m_hQuit = CreateEventA(nullptr, TRUE, FALSE, m_strQuit.c_str());
    std::string cmd = "\"" + ExeFolder() + "usb_copy.exe\" \"" + TestRegKey() + "\" " + m_strReady + " " + m_strQuit;
    for (const std::string &p : paths) cmd += " \"" + p + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    m_bStarted = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi) != FALSE;
  }
  ~COtherCopy() {
    if (m_bStarted) {
      SetEvent(m_hQuit);
      WaitForSingleObject(m_pi.hProcess, 10000);
      CloseHandle(m_pi.hProcess);
      CloseHandle(m_pi.hThread);
    }
    CloseHandle(m_hReady);
    CloseHandle(m_hQuit);
  }
  bool WaitReady() { return m_bStarted && WaitForSingleObject(m_hReady, 15000) == WAIT_OBJECT_0; }
  // The number of the path it had opened; -1 when it did not end in time.
  int Quit() {
    SetEvent(m_hQuit);
    return ExitCode();
  }
  int Kill() {
    TerminateProcess(m_pi.hProcess, 77);
    return ExitCode();
  }

private:
  int ExitCode() {
    if (WaitForSingleObject(m_pi.hProcess, 10000) != WAIT_OBJECT_0) return -1;
    DWORD dw = 0;
    GetExitCodeProcess(m_pi.hProcess, &dw);
    return (int)dw;
  }
  std::string m_strReady, m_strQuit;
  HANDLE m_hReady = nullptr, m_hQuit = nullptr;
  PROCESS_INFORMATION m_pi = {};
  bool m_bStarted = false;
};

class UsbTwoCopies : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(b.Attach());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.WaitListening(2000));
    b.devices.AddProcessor(second.Path());
  }
  std::vector<std::string> Paths() const { return {b.pipe.Path(), second.Path()}; }

  CUsbSimBench b;
  CSimDevice sim2{SIM_TEST_PATTERN};
  CSimHidPipe second{sim2};
};

TEST_F(UsbTwoCopies, EachCopyTakesItsOwnProcessorAndAnEndingCopyFreesItsEntry) {
  ASSERT_TRUE(b.link.ConnectUsb());
  EXPECT_STREQ(b.pipe.Path().c_str(), g_strHidPath);
  COtherCopy other(Paths());
  ASSERT_TRUE(other.WaitReady());
  EXPECT_TRUE(second.WaitClient(2000));
  EXPECT_EQ(Paths(), InUseValues());
  EXPECT_EQ(2, other.Quit());
  EXPECT_EQ(std::vector<std::string>{b.pipe.Path()}, InUseValues());
  // Both still talk to their own device: this copy's link is untouched.
  b.link.SetChangeSource(nullptr);
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_TRUE(b.link.UsbTransact());
  b.link.DisconnectUsb();
  EXPECT_EQ(std::vector<std::string>{}, InUseValues());
}

TEST_F(UsbTwoCopies, AKilledCopysStaleEntryDoesNotKeepItsProcessor) {
  {
    COtherCopy other(Paths());
    ASSERT_TRUE(other.WaitReady());
    EXPECT_EQ(77, other.Kill());  // it held the first processor
  }
  EXPECT_EQ(std::vector<std::string>{b.pipe.Path()}, InUseValues());
  ASSERT_TRUE(b.pipe.WaitListening(2000));
  // Only the stale one is attached now.
  b.devices.devices.pop_back();
  // The stand-in pipe notices the killed client a moment later than a device would;
  // the open itself must still succeed within that moment.
  BOOL bConnected = FALSE;
  for (int t = 0; t < 2000 && !bConnected; t += 20) {
    bConnected = b.link.ConnectUsb();
    if (!bConnected) Sleep(20);
  }
  ASSERT_TRUE(bConnected);
  EXPECT_STREQ(b.pipe.Path().c_str(), g_strHidPath);
  EXPECT_EQ(std::vector<std::string>{b.pipe.Path()}, InUseValues());
  b.engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_TRUE(b.link.UsbTransact());
}

}  // namespace
