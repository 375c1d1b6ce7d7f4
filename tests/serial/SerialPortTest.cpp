// The serial transport on a real serial line: a pty pair joined by socat, one end a COM
// port of Wine, the simulator on the other (scripts/e2e-serial.sh sets it up and names
// the port in TK57_SERIAL_PORT). Without the line only the checks that need no port run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/PrivateMessages.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "link/win/EnumSerialPorts.h"
#include "link/win/SerialPort.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sim/SimScripts.h"

namespace {

const DWORD kReplyLimitMs = 10000;

TEST(SerialPort, SettingsTextCarriesTheFourValues) {
  EXPECT_EQ(std::string("baud=57600 parity=N data=8 stop=1"),
            std::string(CSerialPort::FormatSettings(57600, 'N', 8, 1).GetString()));
}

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

class SerialLine : public ::testing::Test {
protected:
  void SetUp() override {
    const char *pszPort = getenv("TK57_SERIAL_PORT");
    if (!pszPort) GTEST_SKIP() << "no serial line (scripts/e2e-serial.sh)";
    m_strPort = pszPort;
    const char *pszControl = getenv("TK57_SERIAL_CONTROL");
    m_strControl = pszControl ? pszControl : "";
    g_bAwaitHello = 0;
    g_bUpgradeMode = 0;
    port.SetEngine(&engine);
    port.SetFailureTarget(&view);
    port.SetErrorReporter([this](const char *psz) { m_strError = psz; });
    ASSERT_TRUE(port.InitPort(nullptr, ("\\\\.\\" + m_strPort).c_str()));
    ASSERT_TRUE(port.StartMonitoring());
  }
  void TearDown() override {
    port.ClosePort();
    g_bAwaitHello = 0;
  }
  // The simulator injects this fault into its next replies.
  void Fault(const char *pszLine) {
    FILE *f = fopen(m_strControl.c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs(pszLine, f);
    fclose(f);
  }
  BOOL Transact() { return port.HandOver(engine.GetHead(), nullptr, kReplyLimitMs); }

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
  const DWORD dwStart = GetTickCount();
  EXPECT_FALSE(port.HandOver(engine.GetHead(), nullptr, 6000));
  EXPECT_TRUE(PumpMessagesUntil([&] { return view.Count(WM_LINK_FAILED) > 0; }, 2000));
  EXPECT_EQ(3, view.LastLParam(WM_LINK_FAILED));
  EXPECT_LT(Elapsed(dwStart), 8000u);
  port.ClosePort();
  EXPECT_FALSE(port.IsThreadAlive());
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
