/*
 * Accepts one TCP client at a time, feeds what it sends to the simulated device and writes the
 * device's deliveries back with a pause between them. Run accepts and Serve talks to the client
 * until it closes, the server stops or an apply is due. In that last case Run closes the client
 * and Leave takes the listener down for a while. Listen must succeed before Run.
 */
#include "tests/sim/SimTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <algorithm>

CSimTcpServer::~CSimTcpServer() {
  if (m_nListen >= 0) close(m_nListen);
}

bool CSimTcpServer::Listen(const std::string &addressPort) {
  m_strAddress = addressPort;
  size_t colon = addressPort.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = addressPort.substr(0, colon);
  int port = atoi(addressPort.c_str() + colon + 1);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons((uint16_t)port);
  if (inet_pton(AF_INET, host.c_str(), &sa.sin_addr) != 1) return false;
  m_nListen = socket(AF_INET, SOCK_STREAM, 0);
  if (m_nListen < 0) return false;
  int one = 1;
  // Lets Leave bind the same port again while old connections still linger in TIME_WAIT.
  setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  if (bind(m_nListen, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0 ||
      listen(m_nListen, 1) != 0)
    return false;
  // With port 0 the system chose the port, so the real number is read back from the socket.
  socklen_t len = sizeof(sa);
  getsockname(m_nListen, reinterpret_cast<sockaddr *>(&sa), &len);
  m_nPort = ntohs(sa.sin_port);
  return true;
}

void CSimTcpServer::Run() {
  while (!m_bStop) {
    pollfd pfd{m_nListen, POLLIN, 0};
    // The 100 ms limit makes the loop look at m_bStop even when nobody connects.
    if (poll(&pfd, 1, 100) <= 0) continue;
    int client = accept(m_nListen, nullptr, nullptr);
    if (client < 0) continue;
    const bool bLeave = Serve(client);
    close(client);
    if (bLeave) Leave();
  }
}

// Off the network: the listener goes, so connects are refused; back at the same address.
void CSimTcpServer::Leave() {
  // Serve has already counted this apply and found the list non-empty, so the index cannot go
  // below 0. With {500, 2000} the first apply waits 500 ms, the second and all later ones 2000.
  const int nAwayMs = ApplyAwayMs[std::min(m_nApplies, ApplyAwayMs.size()) - 1];
  printf("tk57sim: away for %d ms after HEXApply\n", nAwayMs);
  fflush(stdout);
  close(m_nListen);
  m_nListen = -1;
  usleep((useconds_t)nAwayMs * 1000);
  while (!m_bStop && !Listen(m_strAddress)) {
    // A Listen that fails at bind leaves its socket open, so it is closed before the next try.
    if (m_nListen >= 0) close(m_nListen);
    m_nListen = -1;
    usleep(10000);
  }
}

bool CSimTcpServer::Serve(int client) {
  uint8_t buf[4096];
  while (!m_bStop) {
    pollfd pfd{client, POLLIN, 0};
    int r = poll(&pfd, 1, 100);
    if (r == 0) continue;
    if (r < 0) return false;
    ssize_t n = recv(client, buf, sizeof(buf), 0);
    if (n <= 0) return false;  // the program closed the link
    std::vector<SimBytes> out = m_device.Receive(buf, (size_t)n);
    const bool bLeave = m_device.Firmware().TakeApplyPending() && !ApplyAwayMs.empty();
    for (size_t i = 0; i < out.size(); ++i) {
      if (i) usleep((useconds_t)DeliveryGapMs * 1000);
      // MSG_NOSIGNAL turns a write to a closed link into an error return instead of a SIGPIPE that
      // would end the process.
      if (send(client, out[i].data(), out[i].size(), MSG_NOSIGNAL) < 0) return false;
    }
    if (bLeave) {
      ++m_nApplies;
      usleep(20000);  // the reply is read before the module goes
      return true;
    }
  }
  return false;
}
