/*
 * Runs a simulated device behind a real TCP listener on its own thread. Start opens the listener
 * before the thread begins; Run then accepts one client at a time and gives it to Serve, which
 * passes received bytes to the device under the mutex and sends its output back. When Serve
 * returns true, Run has Leave take the listener down for a while. Waits are cut into short slices
 * that recheck the stop flag, so Stop can join the thread.
 */
#include <winsock2.h>

#include "tests/net/SimNetServer.h"

#include <algorithm>
#include <vector>

#include "link/KTVFrame.h"
#include "model/KTVAddress.h"

namespace {
bool WaitReadable(SOCKET s, int nMs) {
  fd_set rd;
  FD_ZERO(&rd);
  FD_SET(s, &rd);
  // The whole wait goes into the microseconds field, so nMs must stay below 1000; 50 gives 50000.
  timeval tv = {0, nMs * 1000};
  return select(0, &rd, nullptr, nullptr, &tv) > 0;
}
}  // namespace

bool CSimNetServer::Start(const char *pszAddr, int nPort) {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
  m_bWsa = true;
  m_bStop = false;
  m_nAddr = inet_addr(pszAddr);
  m_nPort = nPort;
  // After a failure here no thread runs, but Stop still releases the socket and the library.
  if (!Listen()) return false;
  m_thread = std::thread([this] { Run(); });
  return true;
}

bool CSimNetServer::Listen() {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return false;
  // Stored before bind, so that after a failed bind or listen the caller can still close it.
  m_listen = s;
  BOOL bReuse = TRUE;  // the port of a module that comes back may have connections in TIME_WAIT
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char *>(&bReuse), sizeof(bReuse));
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = m_nAddr;
  sa.sin_port = htons(static_cast<u_short>(m_nPort));
  if (bind(s, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0 || listen(s, 4) != 0) return false;
  // Port 0 lets the system choose; storing the real port lets Leave reopen the same one.
  int len = sizeof(sa);
  getsockname(s, reinterpret_cast<sockaddr *>(&sa), &len);
  m_nPort = ntohs(sa.sin_port);
  return true;
}

// Off the network: the listener goes, so connects are refused; back at the same port.
void CSimNetServer::Leave() {
  ++m_nLeaves;
  closesocket(static_cast<SOCKET>(m_listen));
  m_listen = ~(uintptr_t)0;
  // Away by the clock, as a restarting module is: a count of short sleeps would stretch
  // with the machine's load.
  const DWORD dwBack = GetTickCount() + static_cast<DWORD>(std::max(0, ApplyAwayMs.load()));
  while (!m_bStop && static_cast<LONG>(dwBack - GetTickCount()) > 0) Sleep(10);
  while (!m_bStop && !Listen()) {
    // A failed Listen may have left its socket in m_listen; it is closed before the next try.
    if (m_listen != ~(uintptr_t)0) closesocket(static_cast<SOCKET>(m_listen));
    m_listen = ~(uintptr_t)0;
    Sleep(10);
  }
}

void CSimNetServer::Stop() {
  m_bStop = true;
  // Join first: the thread uses m_listen and may replace it in Leave.
  if (m_thread.joinable()) m_thread.join();
  if (m_listen != ~(uintptr_t)0) closesocket(static_cast<SOCKET>(m_listen));
  m_listen = ~(uintptr_t)0;
  if (m_bWsa) WSACleanup();
  m_bWsa = false;
}

void CSimNetServer::Run() {
  SOCKET listener = static_cast<SOCKET>(m_listen);
  while (!m_bStop) {
    if (!WaitReadable(listener, 50)) continue;
    SOCKET client = accept(listener, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    ++m_nAccepted;
    m_bServing = true;
    const bool bLeave = !CloseOnAccept && Serve(client);
    closesocket(client);
    m_bServing = false;
    if (bLeave) {
      Leave();
      // Leave opened a new socket, so the local copy is stale.
      listener = static_cast<SOCKET>(m_listen);
    }
  }
}

bool CSimNetServer::Serve(uintptr_t hClient) {
  SOCKET client = static_cast<SOCKET>(hClient);
  char buf[4096];
  while (!m_bStop) {
    if (NewClientWins && WaitReadable(static_cast<SOCKET>(m_listen), 0)) return false;
    if (!WaitReadable(client, 50)) continue;
    int n = recv(client, buf, sizeof(buf), 0);
    if (n <= 0) return false;  // the program closed the link
    if (CloseOnRequest) return false;
    // Zero holds the reply, a negative count never runs out. With 2, two receives are answered and
    // the third waits here until the count changes.
    while (AnswersLeft == 0 && !m_bStop) {
      Holding = true;
      Sleep(10);
    }
    Holding = false;
    if (AnswersLeft > 0) --AnswersLeft;
    std::vector<SimBytes> out;
    bool bLeave, bSilentFirmware;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The command count tells a firmware command left unanswered from bytes that merely produced
      // no output yet.
      const size_t nCommands = m_device.Firmware().Commands().size();
      out = m_device.Receive(reinterpret_cast<const uint8_t *>(buf), static_cast<size_t>(n));
      bLeave = m_device.Firmware().TakeApplyPending() && ApplyAwayMs >= 0;
      bSilentFirmware = out.empty() && m_device.Firmware().Commands().size() > nCommands;
      const SimBytes &last = m_device.LastFrame();
      if (HoldAfterSystemRead >= 0 && last.size() > 8 && last[4] == KTV_FRAME_READ && last[7] == KTV_CAT_SYSTEM &&
          last[8] == HoldAfterSystemRead)
        AnswersLeft = 0;
    }
    if (bSilentFirmware && CloseOnSilence) return false;
    if (MergeDeliveries && out.size() > 1) {
      SimBytes all;
      for (const SimBytes &d : out) all.insert(all.end(), d.begin(), d.end());
      out.assign(1, all);
    }
    for (size_t i = 0; i < out.size(); ++i) {
      // The first piece goes at once; with a gap of 700, each later one waits 700 ms after the one
      // before.
      const DWORD dwDue = GetTickCount() + static_cast<DWORD>(std::max(0, DeliveryGapMs.load()));
      while (i && !m_bStop && static_cast<LONG>(dwDue - GetTickCount()) > 0) Sleep(10);
      if (send(client, reinterpret_cast<const char *>(out[i].data()), static_cast<int>(out[i].size()), 0) < 0)
        return false;
    }
    if (bLeave) {
      Sleep(20);  // the reply is read before the module goes
      return true;
    }
  }
  return false;
}
