// The serial transport on a real serial line: a pty pair joined by socat, one end a COM
// port of Wine, the simulator on the other (scripts/e2e-serial.sh sets it up and names
// the port in TK57_SERIAL_PORT). Without the line only the checks that need no port run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <atomic>
#include <vector>

#include "model/PrivateMessages.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "link/win/EnumSerialPorts.h"
#include "link/win/HwndMsgTarget.h"
#include "link/win/SerialPort.h"
#include "framework/WaitLimit.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sim/SimScripts.h"

namespace {

const DWORD kReplyLimitMs = 10000;

TEST(SerialPort, PortThatDoesNotExistAnswersFalseWithoutAMessage) {
  CSerialPort port;
  int nShown = 0;
  port.SetErrorReporter([&](const char *) { ++nShown; });
  EXPECT_FALSE(port.InitPort(nullptr, "\\\\.\\COM77"));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(0, nShown);
  EXPECT_FALSE(port.StartMonitoring());
  EXPECT_TRUE(port.ClosePort());
}

TEST(SerialPort, FriendlyNamesAndDescriptions) {
  EXPECT_EQ(std::string("COM3"), std::string(PortNameFromFriendlyName("USB Serial Port (COM3)").GetString()));
  EXPECT_EQ(std::string("COM4"), std::string(PortNameFromFriendlyName("Port (COM4").GetString()));
  EXPECT_TRUE(PortNameFromFriendlyName("Communications Port").IsEmpty());
  COM_PORT_ENTRY e;
  e.strRegName = "COM2";
  e.strPortName = "Modem (COM2)";
  FinishPortEntry(e);
  EXPECT_EQ(std::string("Modem"), std::string(e.strDescription.GetString()));
  COM_PORT_ENTRY bare;
  bare.strRegName = "COM9";
  FinishPortEntry(bare);
  EXPECT_EQ(std::string("COM9"), std::string(bare.strPortName.GetString()));
  EXPECT_EQ(std::string("COM9"), std::string(bare.strDescription.GetString()));
}

// Port keys under HKLM\Enum, as the systems before the NT family keep them, written for
// one test and removed after it. Wine has no HKLM\Enum of its own.
class CEnumKeys {
public:
  CEnumKeys() {
    HKEY h = nullptr;
    m_bOwn = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Enum", 0, KEY_READ, &h) != ERROR_SUCCESS;
    if (h) RegCloseKey(h);
  }
  ~CEnumKeys() {
    if (m_bOwn) RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Enum");
  }
  bool Own() const { return m_bOwn; }
  // One instance key; null values are left out.
  void Add(const wchar_t *pszPath, const wchar_t *pszPortName, const wchar_t *pszFriendly) {
    HKEY h = nullptr;
    const std::wstring strKey = std::wstring(L"Enum\\") + pszPath;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, strKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                             &h, nullptr));
    SetText(h, L"PORTNAME", pszPortName);
    SetText(h, L"FRIENDLYNAME", pszFriendly);
    RegCloseKey(h);
  }

private:
  static void SetText(HKEY h, const wchar_t *pszName, const wchar_t *pszValue) {
    if (!pszValue) return;
    RegSetValueExW(h, pszName, 0, REG_SZ, reinterpret_cast<const BYTE *>(pszValue),
                   static_cast<DWORD>((wcslen(pszValue) + 1) * sizeof(wchar_t)));
  }
  bool m_bOwn = false;
};

const COM_PORT_ENTRY *FindPort(const COM_PORT_LIST &ports, const char *pszRegName) {
  for (int i = 0; i < ports.GetSize(); ++i)
    if (ports[i].strRegName == pszRegName) return &ports[i];
  return nullptr;
}

TEST(SerialPortList, PathFollowsTheSystemVersion) {
  struct Case { DWORD dwMajor, dwPlatform; PortListPath path; };
  const Case cases[] = {
      {10, VER_PLATFORM_WIN32_NT, PORT_LIST_INTERFACES}, {5, VER_PLATFORM_WIN32_NT, PORT_LIST_INTERFACES},
      {4, VER_PLATFORM_WIN32_NT, PORT_LIST_PROBE},       {3, VER_PLATFORM_WIN32_NT, PORT_LIST_PROBE},
      {4, VER_PLATFORM_WIN32_WINDOWS, PORT_LIST_REGISTRY}, {5, VER_PLATFORM_WIN32_WINDOWS, PORT_LIST_INTERFACES},
  };
  for (const Case &c : cases) {
    OSVERSIONINFOW v = {};
    v.dwMajorVersion = c.dwMajor;
    v.dwPlatformId = c.dwPlatform;
    EXPECT_EQ(c.path, PortListPathFor(v)) << c.dwMajor << " " << c.dwPlatform;
  }
}

TEST(SerialPortList, ProbePathListsComOneToSixteen) {
  COM_PORT_LIST ports;
  CString strError;
  EXPECT_TRUE(EnumSerialPortsOn(PORT_LIST_PROBE, ports, FALSE, &strError));
  EXPECT_TRUE(strError.IsEmpty());
  ASSERT_EQ(16, ports.GetSize());
  for (int n = 1; n <= 16; ++n) {
    const std::string name = "COM" + std::to_string(n);
    const COM_PORT_ENTRY &e = ports[n - 1];
    EXPECT_EQ(name, e.strRegName.GetString());
    EXPECT_EQ("\\\\.\\" + name, e.strDevicePath.GetString());
    EXPECT_EQ(name, e.strPortName.GetString());
    EXPECT_EQ(name, e.strDescription.GetString());
    EXPECT_FALSE(e.bUsb);
  }
}

// The standard ports of any bus and every device under USBPORTS; a later instance of a
// port replaces the earlier one; a friendly name "NAME (COMn)" describes the port as NAME.
TEST(SerialPortList, RegistryPathReadsThePortsUnderEnum) {
  CEnumKeys keys;
  if (!keys.Own()) GTEST_SKIP() << "HKLM\\Enum exists here already";
  COM_PORT_LIST ports;
  CString strError;
  EXPECT_FALSE(EnumSerialPortsOn(PORT_LIST_REGISTRY, ports, FALSE, &strError));
  EXPECT_STREQ("Could not read from HKLM\\Enum", strError.GetString());
  EXPECT_EQ(0, ports.GetSize());

  keys.Add(L"ROOT\\*PNP0501\\0000", L"COM5", L"Communications Port (COM5)");
  keys.Add(L"ROOT\\*PNP0501\\0001", L"COM5", L"Modem (COM5)");
  keys.Add(L"ROOT\\*PNP0501\\0002", nullptr, L"No port (COM6)");
  keys.Add(L"BIOS\\*PNP0500\\0000", L"COM2", nullptr);
  keys.Add(L"ROOT\\OTHER\\0000", L"COM9", L"Not a serial port (COM9)");
  keys.Add(L"USBPORTS\\ADAPTER\\0000", L"COM7", L"USB Serial (COM7)");
  EXPECT_TRUE(EnumSerialPortsOn(PORT_LIST_REGISTRY, ports, FALSE, &strError)) << strError.GetString();
  EXPECT_TRUE(strError.IsEmpty());
  ASSERT_EQ(3, ports.GetSize());
  const COM_PORT_ENTRY *p5 = FindPort(ports, "COM5"), *p2 = FindPort(ports, "COM2"), *p7 = FindPort(ports, "COM7");
  ASSERT_TRUE(p5 && p2 && p7);
  EXPECT_STREQ("\\\\.\\COM5", p5->strDevicePath.GetString());
  EXPECT_STREQ("Modem (COM5)", p5->strPortName.GetString());
  EXPECT_STREQ("Modem", p5->strDescription.GetString());
  EXPECT_FALSE(p5->bUsb);
  EXPECT_STREQ("COM2", p2->strPortName.GetString());
  EXPECT_STREQ("COM2", p2->strDescription.GetString());
  EXPECT_STREQ("USB Serial (COM7)", p7->strPortName.GetString());
  EXPECT_STREQ("USB Serial", p7->strDescription.GetString());
  EXPECT_TRUE(p7->bUsb);
}

class SerialLine : public ::testing::Test {
protected:
  void SetUp() override {
    const char *pszPort = getenv("TK57_SERIAL_PORT");
    ASSERT_NE(nullptr, pszPort) << "no serial line: scripts/e2e-serial.sh runs these";
    m_strPort = pszPort;
    const char *pszControl = getenv("TK57_SERIAL_CONTROL");
    m_strControl = pszControl ? pszControl : "";
    g_bAwaitHello = 0;
    LinkState().EndUpgrade();
    port.SetEngine(&engine);
    port.SetFailureTarget(&view);
    port.SetErrorReporter([this](const char *psz) { m_strError = psz; });
    ASSERT_TRUE(port.InitPort(nullptr, ("\\\\.\\" + m_strPort).c_str()));
    ASSERT_TRUE(port.StartMonitoring());
    Fault("clear");  // what an earlier test left waiting
  }
  void TearDown() override {
    port.ClosePort();
    g_bAwaitHello = 0;
  }
  // An order for the simulator, taken with the others in order before its next reply.
  void Fault(const char *pszLine) {
    FILE *f = fopen(m_strControl.c_str(), "a");
    ASSERT_NE(nullptr, f);
    fputs(pszLine, f);
    fputc('\n', f);
    fclose(f);
  }
  BOOL Transact() { return port.HandOver(engine.GetHead(), nullptr, kReplyLimitMs); }
  // The first line of a file the far end wrote, once it is whole.
  static bool ReadLine(const std::string &strPath, std::string *pLine) {
    FILE *f = fopen(strPath.c_str(), "r");
    if (!f) return false;
    char sz[128] = {};
    const bool bWhole = fgets(sz, sizeof(sz), f) && strchr(sz, '\n');
    fclose(f);
    if (!bWhole) return false;
    *pLine = std::string(sz, strcspn(sz, "\r\n"));
    return true;
  }

  CSerialPort port;
  CKTVCommand engine;
  CLockedMsgTarget view;
  std::string m_strPort, m_strControl, m_strError;
};

TEST_F(SerialLine, PortIsListedAndTheHandshakeIsAnswered) {
  COM_PORT_LIST ports;
  EnumSerialPorts(ports, FALSE);
  bool bListed = false;
  for (int i = 0; i < ports.GetSize(); ++i) bListed = bListed || ports[i].strPortName == m_strPort.c_str();
  EXPECT_TRUE(bListed);
  EXPECT_TRUE(m_strError.empty()) << m_strError;

  g_szDevVersion[0] = 0;
  QueueHandshake(engine);
  EXPECT_TRUE(Transact());
  EXPECT_TRUE(Transact());
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_STREQ("VOZO-ZI1.00", g_szDevVersion);
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
}

// A reply whose checksum fails is sent for again; a resend demand ends the wait like a
// reply, with the request still queued and marked.
TEST_F(SerialLine, BadChecksumIsResentAndResendDemandEndsTheWait) {
  Fault("checksum");
  engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_TRUE(Transact());
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_GE(engine.GetStats().nBadFrames, 1);

  Fault("retry");
  engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_TRUE(Transact());
  ASSERT_EQ(1, engine.GetQueueCount());
  EXPECT_TRUE(engine.GetHead()->GetRetryMark());
  EXPECT_TRUE(Transact());  // the second time it is answered
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
}

// No byte at all: sent again, and the fourth failed try ends the link (lParam 3).
TEST_F(SerialLine, SilentProcessorEndsTheLinkOnTheFourthTry) {
  Fault("silence:10");
  engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_FALSE(port.HandOver(engine.GetHead(), nullptr, 6000));
  // The tries' own limits end the link; the wait only proves that they do.
  EXPECT_TRUE(PumpMessagesUntil([&] { return view.Count(WM_LINK_FAILED) > 0; }, 60000)) << "the link's end";
  EXPECT_EQ(3, view.LastLParam(WM_LINK_FAILED));
  port.ClosePort();
  EXPECT_FALSE(port.IsThreadAlive());
  EXPECT_FALSE(port.IsOpen());
}


// A hand-over that gives up takes its request back: the queue may then delete it, and
// the port's thread goes on with the next request only.
TEST_F(SerialLine, HandOverThatGivesUpTakesTheRequestBack) {
  Fault("silence:1");
  engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  EXPECT_FALSE(port.HandOver(engine.GetHead(), nullptr, 300));
  EXPECT_EQ(nullptr, g_pSerialRequest);
  engine.ClearQueue();
  QueueHandshake(engine);
  EXPECT_TRUE(Transact());
  EXPECT_TRUE(Transact());
  EXPECT_EQ(0, engine.GetQueueCount());
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
}

// Opened again while its thread runs, at each setting in turn: the port is monitored
// again, the far end finds the line set as asked and the handshake is answered. A pty
// keeps 8 data bits without parity whatever it is asked, so the settings differ in speed
// and stop bits.
TEST_F(SerialLine, LineTakesTheSettingsItIsOpenedWith) {
  struct Setting { UINT nBaud; char chParity; UINT nData, nStop; const char *pszSeen; };
  const Setting settings[] = {
      {57600, 'N', 8, 1, "baud=57600 parity=N data=8 stop=1"},
      {9600, 'N', 8, 2, "baud=9600 parity=N data=8 stop=2"},
      {115200, 'N', 8, 1, "baud=115200 parity=N data=8 stop=1"},
  };
  const std::string strSeen = m_strControl + ".settings";
  for (const Setting &s : settings) {
    ASSERT_TRUE(port.IsThreadAlive());
    ASSERT_TRUE(port.InitPort(nullptr, ("\\\\.\\" + m_strPort).c_str(), s.nBaud, s.chParity, s.nData, s.nStop));
    ASSERT_TRUE(port.StartMonitoring()) << s.pszSeen;
    remove(strSeen.c_str());
    Fault("settings");
    QueueHandshake(engine);
    EXPECT_TRUE(Transact()) << s.pszSeen;
    EXPECT_TRUE(Transact()) << s.pszSeen;
    std::string strLine;
    ASSERT_TRUE(PumpMessagesUntil([&] { return ReadLine(strSeen, &strLine); }, 30000)) << "no settings from the far end";
    EXPECT_EQ(s.pszSeen, strLine);
    engine.ClearQueue();
  }
  EXPECT_TRUE(m_strError.empty()) << m_strError;
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
}

// Closed while its thread waits for a line event, again and again: the wait is ended
// before the thread goes, so nothing is written into a thread that is gone, and the
// port still answers afterwards.
TEST_F(SerialLine, ClosedWhileItsThreadWaitsForTheLine) {
  for (int i = 0; i < 40; ++i) {
    port.ClosePort();
    ASSERT_FALSE(port.IsThreadAlive()) << i;
    ASSERT_TRUE(port.InitPort(nullptr, ("\\\\.\\" + m_strPort).c_str())) << i;
    ASSERT_TRUE(port.StartMonitoring()) << i;
    Sleep(i % 4 * 10);  // closes at several points of the thread's start
  }
  QueueHandshake(engine);
  EXPECT_TRUE(Transact());
  EXPECT_TRUE(Transact());
  EXPECT_EQ(0, view.Count(WM_LINK_FAILED));
}

// The engine hands the speaker codes to a window of the thread that closes the port, and
// waits for it (a sent message); that thread closes the port meanwhile. The close
// delivers the message, so neither thread waits for the other for ever.
TEST_F(SerialLine, ClosedWhileItsThreadSendsToAWindowOfTheClosingThread) {
  class CSendWatch : public CHwndMsgTarget {
  public:
    using CHwndMsgTarget::CHwndMsgTarget;
    LRESULT SendMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
      bSending = true;
      return CHwndMsgTarget::SendMsg(nMsg, wParam, lParam);
    }
    std::atomic<bool> bSending{false};
  };
  HWND hWnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, hWnd);
  CSendWatch target(hWnd);
  engine.SetOwner(&target);
  engine.AddRequest(BuildSystemRead(KTV_SYS_SPK_TYPE_A, 0));
  std::thread handOver([&] { port.HandOver(engine.GetHead(), nullptr, kReplyLimitMs); });
  // This thread delivers nothing while it waits here, as while it works on something else.
  const DWORD dwStart = GetTickCount();
  while (!target.bSending && Elapsed(dwStart) < 30000) Sleep(10);
  ASSERT_TRUE(target.bSending) << "the reply never reached the engine";
  std::atomic<bool> bClosed{false};
  std::thread guard([&] {
    const DWORD dwClose = GetTickCount();
    while (!bClosed && Elapsed(dwClose) < 20000) Sleep(10);
    if (bClosed) return;
    printf("the close waits for the port's thread, which waits in a message sent to the closing thread\n");
    fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
  });
  port.ClosePort();
  bClosed = true;
  guard.join();
  handOver.join();
  EXPECT_FALSE(port.IsThreadAlive());
  engine.SetOwner(nullptr);
  DestroyWindow(hWnd);
}

// The port's thread held in its report of a broken link, by a stand-in target waiting
// for the test's event: the close waits its limit, says so and leaves the port open for
// the thread; once the thread has let go, a close ends it.
TEST_F(SerialLine, CloseThatReachesItsLimitIsLoggedAndKeepsThePortForItsThread) {
  class CHeldTarget : public CMsgTarget {
  public:
    ~CHeldTarget() override {
      CloseHandle(hEntered);
      CloseHandle(hRelease);
    }
    void PostMsg(UINT, WPARAM, LPARAM) override {
      SetEvent(hEntered);
      WaitForSingleObject(hRelease, INFINITE);
    }
    LRESULT SendMsg(UINT, WPARAM, LPARAM) override { return 0; }
    HANDLE hEntered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  } held;
  port.SetFailureTarget(&held);
  std::vector<std::string> lines;
  CWaitLimit::SetSink([&](const std::string &strLine) { lines.push_back(strLine); });
  // Only when the close has no limit: the report lets go, so that the test ends and fails.
  std::thread rescue([&] {
    if (WaitForSingleObject(held.hRelease, 60000) == WAIT_TIMEOUT) SetEvent(held.hRelease);
  });
  HANDLE hAbort = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Fault("silence:10");
  engine.AddRequest(BuildSystemRead(KTV_SYS_STATUS, 0));
  std::thread handOver([&] { port.HandOver(engine.GetHead(), hAbort, 120000); });
  const DWORD dwEntered = WaitForSingleObject(held.hEntered, 60000);
  SetEvent(hAbort);
  handOver.join();
  CloseHandle(hAbort);
  ASSERT_EQ(WAIT_OBJECT_0, dwEntered) << "the port's thread never reported the broken link";

  port.SetStopWait(200);
  const DWORD dwStart = GetTickCount();
  EXPECT_FALSE(port.ClosePort());
  EXPECT_LT(Elapsed(dwStart), 20000u) << "the close waited for the held thread";
  EXPECT_TRUE(port.IsThreadAlive());
  EXPECT_TRUE(port.IsOpen()) << "the port was closed under its thread";
  EXPECT_EQ(std::vector<std::string>{CWaitLimit::Line("the serial port's thread to end", 200)}, lines);

  SetEvent(held.hRelease);
  rescue.join();
  port.SetStopWait(CSerialPort::STOP_WAIT_MS);
  EXPECT_TRUE(port.ClosePort());
  EXPECT_FALSE(port.IsThreadAlive());
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(1u, lines.size()) << "the second close reached its limit";
  CWaitLimit::SetSink(nullptr);
  port.SetFailureTarget(&view);
}

// Ports of the list that cannot be opened now are left out, also two in a row.
TEST_F(SerialLine, PortsThatCannotBeOpenedAreLeftOut) {
  CEnumKeys keys;
  if (!keys.Own()) GTEST_SKIP() << "HKLM\\Enum exists here already";
  const std::wstring strPort(m_strPort.begin(), m_strPort.end());
  keys.Add(L"ROOT\\*PNP0501\\0000", L"COM7", nullptr);
  keys.Add(L"ROOT\\*PNP0501\\0001", L"COM8", nullptr);
  keys.Add(L"ROOT\\*PNP0501\\0002", strPort.c_str(), nullptr);
  port.ClosePort();  // the line is opened without sharing
  COM_PORT_LIST ports;
  EXPECT_TRUE(EnumSerialPortsOn(PORT_LIST_REGISTRY, ports, FALSE));
  EXPECT_EQ(3, ports.GetSize());
  EXPECT_TRUE(EnumSerialPortsOn(PORT_LIST_REGISTRY, ports, TRUE));
  ASSERT_EQ(1, ports.GetSize());
  EXPECT_EQ(m_strPort, ports[0].strRegName.GetString());
}

}  // namespace
