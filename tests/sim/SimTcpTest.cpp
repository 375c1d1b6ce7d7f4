// tk57sim's server over loopback: a request in, the reply out, split faults as
// separate reads.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "tests/sim/SimTcpServer.h"

namespace {

// Opens a client connection to the loopback port and returns the socket, which the caller closes,
// or -1 when the connect fails.
int Connect(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons((uint16_t)port);
  inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
  if (connect(s, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0) {
    close(s);
    return -1;
  }
  return s;
}

}  // namespace

// Sends one hand-made version read and checks the raw reply bytes, without the engine. Port 0
// avoids clashes with ports in use, and the server needs its own thread because Run blocks until
// Stop.
TEST(SimTcpServer, AnswersOverLoopback) {
  CSimDevice sim{SIM_TEST_PATTERN};
  sim.SetVersion("VOZO-ZI1.00");
  CSimTcpServer server(sim);
  ASSERT_TRUE(server.Listen("127.0.0.1:0"));
  std::thread t([&] { server.Run(); });
  int s = Connect(server.Port());
  ASSERT_GE(s, 0);
  uint8_t zero[8] = {0};
  SimBytes req = CSimDevice::MakeFrame(KTV_FRAME_READ, 0, KTV_CAT_SYSTEM, KTV_SYS_VERSION, 0, zero, 8);
  ASSERT_EQ((ssize_t)req.size(), send(s, req.data(), req.size(), 0));
  SimBytes got;
  uint8_t buf[512];
  // TCP may deliver the reply in parts, so it collects 27 bytes: 14 before the payload, 11 of
  // version text and 2 after it.
  while (got.size() < 27) {
    ssize_t n = recv(s, buf, sizeof(buf), 0);
    ASSERT_GT(n, 0);
    got.insert(got.end(), buf, buf + n);
  }
  EXPECT_EQ("VOZO-ZI1.00", std::string(got.begin() + 14, got.begin() + 25));
  close(s);
  server.Stop();
  t.join();
  // The log is read only after the join, when the server thread can no longer write to it; one
  // request gives one line.
  EXPECT_EQ(1u, sim.Log().Lines().size());
}

// The engine reads the version over a real socket while the reply arrives in pieces,
// as the network read step hands each recv() to it.
TEST(SimTcpServer, EngineAssemblesASplitReplyFromSeveralReads) {
  CSimDevice sim{SIM_TEST_PATTERN};
  sim.SetVersion("VOZO-ZI1.07");
  // The fault and the gap are set before the server thread starts, so neither changes while it
  // runs.
  sim.InjectFault(SIM_FAULT_SPLIT);
  CSimTcpServer server(sim);
  server.DeliveryGapMs = 30;
  ASSERT_TRUE(server.Listen("127.0.0.1:0"));
  std::thread t([&] { server.Run(); });
  int s = Connect(server.Port());
  ASSERT_GE(s, 0);
  CKTVCommand engine;
  engine.AddRequest(BuildSystemRead(KTV_SYS_VERSION, 0));
  CSendData *head = engine.GetHead();
  ASSERT_EQ((ssize_t)head->GetLength(), send(s, head->GetData(), (size_t)head->GetLength(), 0));
  int reads = 0;
  BOOL handled = FALSE;
  while (!handled && reads < 10) {
    // FeedNetwork is given only a byte count, so the data must be received into g_byNetRxBuf
    // first.
    ssize_t n = recv(s, g_byNetRxBuf, sizeof(g_byNetRxBuf), 0);
    ASSERT_GT(n, 0);
    ++reads;
    handled = engine.FeedNetwork((int)n);
  }
  EXPECT_TRUE(handled);
  // More than one read proves that the reply really came in pieces; a single read would leave the
  // assembly untested.
  EXPECT_GT(reads, 1);
  EXPECT_STREQ("VOZO-ZI1.07", g_szDevVersion);
  EXPECT_EQ(0, engine.GetQueueCount());
  close(s);
  server.Stop();
  t.join();
}
