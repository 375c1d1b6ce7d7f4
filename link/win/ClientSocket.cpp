/*
 * Reads arriving bytes into the shared receive buffer and passes their count to the engine. The
 * time guard only compares tick counts; it starts no timer itself.
 */
#include <winsock2.h>

#include "link/win/ClientSocket.h"

#include "link/KTVCommand.h"
#include "model/Globals.h"

BOOL CClientSocket::IsOpen() const { return m_hSocket != INVALID_SOCKET; }

void CClientSocket::Close() {
  if (!IsOpen()) return;
  ::closesocket(static_cast<SOCKET>(m_hSocket));
  m_hSocket = INVALID_SOCKET;
}

void CClientSocket::OnReceive(int) {
  m_bArmed = 0;
  if (!IsOpen()) return;
  int n = ::recv(static_cast<SOCKET>(m_hSocket), reinterpret_cast<char *>(g_byNetRxBuf), sizeof(g_byNetRxBuf), 0);
  if (n > 0 && m_pCommand) {
    ::Sleep(10);
    m_pCommand->FeedNetwork(n);
  }
}

UINT CClientSocket::StartTimeout() {
  m_dwStart = ::GetTickCount();
  m_bArmed = 1;
  return m_nTimerId;
}

void CClientSocket::StopTimeout() {
  m_bArmed = 0;
  if (m_nTimerId) ::KillTimer(nullptr, m_nTimerId);
  m_nTimerId = 0;
}

// The unsigned subtraction survives the tick count's wrap: start 0xFFFFFF00 and now 0x200 give 768
// ms, not yet timed out.
BOOL CClientSocket::IsTimedOut() const { return m_bArmed && ::GetTickCount() - m_dwStart > 1000; }
