#include "link/win/NetLink.h"

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "framework/MsgTarget.h"
#include "link/SendData.h"
#include "link/win/Net_Socket.h"

const NET_TIME_LIMITS g_NetTimeLimits = {4, 2000, 30000, 4000, 1000};

namespace {
}

BOOL CNetLink::NetTransact() {
  QueryPerformanceCounter(&g_liTxStart);
  m_Command.TakeRetryDemand();  // only a refusal of this transaction's frame counts
  if (!NetSend()) return FALSE;
  return NetReceive();
}

int CNetLink::ElapsedMs() const {
  LARGE_INTEGER liNow, liFreq = g_liPerfFreq;
  QueryPerformanceCounter(&liNow);
  if (liFreq.QuadPart <= 0) QueryPerformanceFrequency(&liFreq);
  return static_cast<int>((liNow.QuadPart - g_liTxStart.QuadPart) * 1000 / liFreq.QuadPart);
}

void CNetLink::Pause(DWORD dwMs) {
  if (m_fnSleep)
    m_fnSleep(dwMs);
  else
    ::Sleep(dwMs);
}

void CNetLink::PostLinkFailed(LPARAM lParam) {
  LinkState().SetNetOpen(FALSE);
  if (m_pOwner) m_pOwner->PostMsg(WM_LINK_FAILED, 0, lParam);
}

BOOL CNetLink::Reconnect(DWORD dwPauseMs) {
  m_Net.Close();
  Pause(dwPauseMs);
  m_Command.ResetReceive();
  return m_Net.Connect();
}

// The connection broke or the processor went quiet: while its subnet is still present
// the link is repaired and the head goes out again in the next cycle; otherwise it ends.
BOOL CNetLink::ReconnectOrFail(LPARAM lParam) {
  if (m_Net.CheckSubnet())
    Reconnect(m_Limits.dwReconnectMs);
  else
    PostLinkFailed(lParam);
  return FALSE;
}

// With nothing queued the change scanner gives the next request; it goes out in the
// next cycle. TRUE when the queue was empty.
BOOL CNetLink::QueueNextChange() {
  CSingleLock lock(&g_csSend, TRUE);
  if (m_Command.GetQueueCount() != 0) {
    // An edit made while the idle status read waited for its cycle goes out first.
    if (m_fnNextChange && m_Command.HoldsOnlyIdleRead()) m_Command.PutChangeFirst(m_fnNextChange());
    return FALSE;
  }
  if (m_fnNextChange) m_Command.AddRequest(m_fnNextChange());
  return TRUE;
}

BOOL CNetLink::NetSend() {
  if (QueueNextChange()) return FALSE;
  const BYTE *pFrame;
  int nLength;
  BOOL bLongWait;
  UINT nResultMsg;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *pHead = m_Command.GetHead();
    if (!pHead || pHead->GetCommand() != 0) return FALSE;  // firmware frames have their own step
    int nTries = pHead->GetTries() + 1;
    pHead->SetTries(nTries);
    if (nTries > NET_MAX_SENDS) {
      lock.Unlock();
      if (nTries == NET_MAX_SENDS + 1) PostLinkFailed(0);  // once; later cycles stay quiet
      return FALSE;
    }
    pHead->Rewind();
    pFrame = pHead->GetData();
    nLength = pHead->GetLength();
    bLongWait = pHead->HasLongWait();
    nResultMsg = pHead->GetResultMessage();
  }
  // Only this thread removes the head, so the frame stays valid outside the lock.
  if (!m_Net.Send(pFrame, nLength, 0)) {
    Reconnect(m_Limits.dwReconnectMs);
    return FALSE;
  }
  if (!bLongWait) return TRUE;
  // The Wi-Fi module resets itself and never answers; the request is done.
  Pause(m_Limits.dwResetWaitMs);
  g_bBusy = 0;
  Pause(m_Limits.dwResetResultMs);
  m_Command.RemoveHead();
  if (m_pOwner && nResultMsg) m_pOwner->PostMsg(nResultMsg, 0, 0);
  return FALSE;
}

BOOL CNetLink::NetReceive() {
  const int nLimitMs = m_Limits.nTransactionSec * 1000;
  for (;;) {
    // Each step waits the receive time-out, or less when the transaction limit is nearer.
    int nLeft = nLimitMs - ElapsedMs();
    const int nStep = m_Limits.nRecvStepMs;
    int nWait = nLeft < nStep ? nLeft : nStep;
    int nLength = 0;
    NET_RECV_RESULT r = nWait > 0 ? m_Net.Receive(nLength, nWait) : NET_RECV_TIMEOUT;
    m_nNetRxLen = nLength;
    if (r == NET_RECV_DATA) {
      if (m_Command.FeedNetwork(nLength)) return TRUE;
      if (m_Command.TakeRetryDemand()) return TRUE;  // refused: the next cycle resends
    } else if (r != NET_RECV_TIMEOUT || nWait == nStep) {
      // A full receive time-out without data, a closed connection or a socket error.
      return ReconnectOrFail(0);
    }
    if (ElapsedMs() / 1000 < m_Limits.nTransactionSec) continue;
    if (m_pConnected && !*m_pConnected) return FALSE;
    return ReconnectOrFail(2);
  }
}
