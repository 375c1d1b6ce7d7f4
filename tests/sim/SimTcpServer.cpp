#include "tests/sim/SimTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

CSimTcpServer::~CSimTcpServer() {
  if (m_nListen >= 0) close(m_nListen);
}

bool CSimTcpServer::Listen(const std::string &addressPort) {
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
  setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  if (bind(m_nListen, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0 ||
      listen(m_nListen, 1) != 0)
    return false;
  socklen_t len = sizeof(sa);
  getsockname(m_nListen, reinterpret_cast<sockaddr *>(&sa), &len);
  m_nPort = ntohs(sa.sin_port);
  return true;
}

void CSimTcpServer::Run() {
  while (!m_bStop) {
    pollfd pfd{m_nListen, POLLIN, 0};
    if (poll(&pfd, 1, 100) <= 0) continue;
    int client = accept(m_nListen, nullptr, nullptr);
    if (client < 0) continue;
    Serve(client);
    close(client);
  }
}

void CSimTcpServer::Serve(int client) {
  uint8_t buf[4096];
  while (!m_bStop) {
    pollfd pfd{client, POLLIN, 0};
    int r = poll(&pfd, 1, 100);
    if (r == 0) continue;
    if (r < 0) return;
    ssize_t n = recv(client, buf, sizeof(buf), 0);
    if (n <= 0) return;  // the program closed the link
    std::vector<SimBytes> out = m_device.Receive(buf, (size_t)n);
    for (size_t i = 0; i < out.size(); ++i) {
      if (i) usleep((useconds_t)DeliveryGapMs * 1000);
      if (send(client, out[i].data(), out[i].size(), MSG_NOSIGNAL) < 0) return;
    }
  }
}
