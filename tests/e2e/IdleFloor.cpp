// By hand and from scripts/idle-cost.sh: the idle link's status reads alone, with no
// program behind them, at the program's idle cadence (one read every two cycles of the
// I/O thread, a 5 ms pause after each): what Wine costs for them on this machine.
//   idle_floor.exe HOST PORT SECONDS
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/MVR512View.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"

namespace {
const DWORD kPauseMs = CViewIoThread::CYCLE_PAUSE_MS;
const DWORD kReplyWaitMs = 1000;
}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: idle_floor HOST PORT SECONDS\n");
    return 2;
  }
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 1;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<u_short>(std::atoi(argv[2])));
  if (s == INVALID_SOCKET || inet_pton(AF_INET, argv[1], &addr.sin_addr) != 1 ||
      connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
    std::fprintf(stderr, "no connection to %s:%s\n", argv[1], argv[2]);
    return 1;
  }
  DWORD wait = kReplyWaitMs;
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char *>(&wait), sizeof(wait));
  const std::unique_ptr<CSendData> status(BuildItemRequest(7, 0, 0));
  const ULONGLONG end = GetTickCount64() + 1000ULL * static_cast<ULONGLONG>(std::atoi(argv[3]));
  long replies = 0;
  char reply[256];
  while (GetTickCount64() < end) {
    Sleep(kPauseMs);  // the cycle that queues the read
    if (send(s, reinterpret_cast<const char *>(status->GetData()), status->GetLength(), 0) != status->GetLength())
      break;
    if (recv(s, reply, sizeof(reply), 0) > 0) ++replies;
    Sleep(kPauseMs);
  }
  closesocket(s);
  WSACleanup();
  std::printf("status reads answered: %ld\n", replies);
  return 0;
}
