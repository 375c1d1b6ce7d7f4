/*
 * Holds the request queue and turns received bytes into actions on its head. A Feed method copies
 * one delivery into m_byInput, ParseBytes runs it through the assembler, and a complete frame goes
 * to CmdCallback, which checks it, matches it to the head and acts by reply type. The queue is
 * shared between threads, so access to it takes g_csSend; methods ending in Locked expect the
 * caller to hold it already. Result messages are posted after the lock is released.
 */
#include "link/KTVCommand.h"

#include <cstdio>
#include <cstring>

#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "link/LinkLog.h"
#include "framework/MsgTarget.h"
#include "link/SendData.h"

// Receive-status bytes of g_nCommStatus that the engine sets (the serial link reads them).
enum { RX_FRAME_DONE = 1, RX_BAD_FRAME = 5, RX_PREAMBLE = 10 };

CKTVCommand::CKTVCommand() { memset(m_byInput, 0, sizeof(m_byInput)); }

// Requests still queued at exit are deleted with the engine.
CKTVCommand::~CKTVCommand() {
  CSingleLock lock(&g_csSend, TRUE);
  while (CSendData *p = m_Queue.TakeHead()) DeleteRequestLocked(p);
}

// ---- Queue ----------------------------------------------------------------------------------

void CKTVCommand::AddRequest(CSendData *pRequest) {
  if (!pRequest) return;
  CSingleLock lock(&g_csSend, TRUE);
  m_Queue.Add(pRequest);
}

namespace {
// Index and result message are left out of the comparison. Equal lengths are tested before memcmp,
// which reads that many bytes from both frames.
BOOL SameFrame(const CSendData *a, const CSendData *b) {
  return a->GetData() && b->GetData() && a->GetCommand() == b->GetCommand() && a->GetLength() == b->GetLength() &&
         memcmp(a->GetData(), b->GetData(), static_cast<size_t>(a->GetLength())) == 0;
}
}  // namespace

BOOL CKTVCommand::AddRequestOnce(CSendData *pRequest) {
  if (!pRequest) return FALSE;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < m_Queue.GetSize(); ++i) {
    const CSendData *p = static_cast<const CSendData *>(m_Queue.GetAt(i));
    // Only unsent requests count: once the waiting one has gone out, an equal write is queued
    // behind it. On a match pRequest is deleted here, so the caller must not use it after FALSE.
    if (p->GetTries() == 0 && SameFrame(p, pRequest)) {
      DeleteRequestLocked(pRequest);
      return FALSE;
    }
  }
  m_Queue.Add(pRequest);
  return TRUE;
}

// The lock ends with the call, so the pointer is good only until the head is removed or the queue
// cleared.
CSendData *CKTVCommand::GetHead() {
  CSingleLock lock(&g_csSend, TRUE);
  return m_Queue.GetHead();
}

void CKTVCommand::RemoveHead() {
  CSingleLock lock(&g_csSend, TRUE);
  RemoveHeadLocked();
}

void CKTVCommand::RemoveHeadLocked() {
  DeleteRequestLocked(m_Queue.TakeHead());
  ClearRxFlags();
}

// Every request dies here, under the send lock, so the serial port's thread (which reads
// its request under the same lock) never works on one that is gone.
void CKTVCommand::DeleteRequestLocked(CSendData *pRequest) {
  if (pRequest && pRequest == g_pSerialRequest) g_pSerialRequest = nullptr;
  delete pRequest;
}

void CKTVCommand::ClearQueue() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    while (CSendData *p = m_Queue.TakeHead()) DeleteRequestLocked(p);
  }
  // Bytes of a half-received frame go too, so they cannot join the next reply.
  ResetReceive();
}

int CKTVCommand::GetQueueCount() {
  CSingleLock lock(&g_csSend, TRUE);
  return m_Queue.GetSize();
}

void CKTVCommand::RewindHead() {
  CSingleLock lock(&g_csSend, TRUE);
  if (CSendData *p = m_Queue.GetHead()) p->Rewind();
}

int CKTVCommand::GetHeadCommand() {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = m_Queue.GetHead();
  // A result of 0 does not prove the queue empty: the idle status read has command 0 as well.
  return p ? p->GetCommand() : 0;
}

BOOL CKTVCommand::IsFirstApply() {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = m_Queue.GetHead();
  return p && p->GetCommand() == KTV_FW_HEX_APPLY && p->GetTries() < 2;
}

BOOL CKTVCommand::IsIdleRead(const CSendData *p) {
  // The length test keeps the header reads below inside the frame.
  if (!p || !p->GetData() || p->GetLength() < KTV_FRAME_OVERHEAD) return FALSE;
  const BYTE *f = p->GetData();
  return p->GetCommand() == 0 && f[KTV_OFS_TYPE] == KTV_FRAME_READ && f[KTV_OFS_CATEGORY] == KTV_CAT_SYSTEM &&
         f[KTV_OFS_CHANNEL] == KTV_SYS_STATUS;
}

BOOL CKTVCommand::HoldsOnlyIdleRead() {
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = m_Queue.GetHead();
  return m_Queue.GetSize() == 1 && IsIdleRead(p) && p->GetTries() == 0 && !p->GetRetryMark();
}

BOOL CKTVCommand::PutChangeFirst(CSendData *pNext) {
  if (!pNext) return FALSE;
  CSingleLock lock(&g_csSend, TRUE);
  // On FALSE pNext is already deleted. The head must still be unsent, as HoldsOnlyIdleRead tests:
  // replies are matched to the first request, so a change put before a sent one would be taken as
  // the one answered.
  if (IsIdleRead(pNext) || m_Queue.IsEmpty()) {
    DeleteRequestLocked(pNext);
    return FALSE;
  }
  CObject *pElement = pNext;  // a request is an array itself: insert it as one element
  m_Queue.InsertAt(0, pElement);
  return TRUE;
}

// ---- Feeds and the assembler ----------------------------------------------------------------

BOOL CKTVCommand::FeedUsb(int nLength) {
  if (!g_bUsbOpen || nLength == 0) return TRUE;
  // Byte 0 is the report id and is skipped. The whole data area is parsed whatever nLength says,
  // then cleared so that a later short report shows no old bytes.
  memcpy(m_byInput, g_byHidInReport + 1, KTV_HID_DATA_SIZE);
  memset(g_byHidInReport + 1, 0, KTV_HID_DATA_SIZE);
  return ParseBytes(KTV_HID_DATA_SIZE);
}

BOOL CKTVCommand::FeedNetwork(int nCount) {
  if (nCount <= 0) return FALSE;
  if (nCount > INPUT_SIZE) nCount = INPUT_SIZE;
  memcpy(m_byInput, g_byNetRxBuf, (size_t)nCount);
  memset(g_byNetRxBuf, 0, (size_t)nCount);
  return ParseBytes(nCount);
}

BOOL CKTVCommand::FeedSerial(BYTE byData) {
  m_byInput[0] = byData;
  return ParseBytes(1);
}

BOOL CKTVCommand::FeedBytes(const BYTE *pBytes, int nCount) {
  BOOL bHandled = FALSE;
  while (pBytes && nCount > 0) {
    // 1000 bytes go in as 400, 400 and 200; one handled frame among them is enough for TRUE.
    int n = nCount < INPUT_SIZE ? nCount : INPUT_SIZE;
    memcpy(m_byInput, pBytes, (size_t)n);
    if (ParseBytes(n)) bHandled = TRUE;
    pBytes += n;
    nCount -= n;
  }
  return bHandled;
}

BOOL CKTVCommand::ParseBytes(int nCount) {
  if (nCount <= 0) return FALSE;
  if (nCount > INPUT_SIZE) nCount = INPUT_SIZE;
  // Kept to see whether Feed refuses a frame; several refusals in one delivery give one log line.
  int nRejected = m_Assembler.RejectedCount();
  CKTVFrameAssembler::Result r = m_Assembler.Feed(m_byInput, nCount);
  memset(m_byInput, 0, (size_t)nCount);
  if (m_Assembler.SawPreamble()) {
    g_nCommStatus[RX_PREAMBLE] = 1;
    g_nCommStatus[RX_PREAMBLE + 1] = 0;
  }
  if (m_Assembler.RejectedCount() != nRejected) {
    m_Stats.nRejected = m_Assembler.RejectedCount();
    if (m_pLog) m_pLog->LogLine("dropped a frame: declared length longer than any reply");
  }
  if (r != CKTVFrameAssembler::FRAME_READY) return FALSE;
  g_nCommStatus[RX_FRAME_DONE] = 1;
  return CmdCallback();
}

void CKTVCommand::ResetReceive() { m_Assembler.Reset(); }

// ---- Checks and type dispatch -----------------------------------------------------------------

void CKTVCommand::DropFrame(const char *pszWhy, int &nCounter) {
  ++nCounter;
  if (!m_pLog) return;
  char szLine[160];
  snprintf(szLine, sizeof(szLine), "dropped a frame (%s): type %02X preset %d category %d channel %d item %d length %d",
           pszWhy, m_nType, m_nPreset, m_nCategory, m_nChannel, m_nItem, m_nPayloadLen);
  m_pLog->LogLine(szLine);
}

const BYTE *CKTVCommand::PayloadPtr() const {
  // The assembler's frame begins at the start byte, while the KTV_OFS values count from the first
  // preamble byte; the subtraction converts them.
  return m_Assembler.Frame() + (KTV_OFS_PAYLOAD - KTV_OFS_START);
}

BOOL CKTVCommand::CmdCallback() {
  const BYTE *f = m_Assembler.Frame();
  int nLen = m_Assembler.FrameLength();
  if (!CKTVFrameAssembler::IsIntact(f, nLen)) {
    g_nCommStatus[RX_BAD_FRAME] = 1;
    ++m_Stats.nBadFrames;
    if (m_pLog) m_pLog->LogLine("dropped a frame: wrong end byte or checksum");
    return FALSE;
  }
  // These fields are set before AnswersHead and DropFrame, which read them.
  m_nType = f[KTV_OFS_TYPE - KTV_OFS_START];
  m_nPreset = f[KTV_OFS_PRESET - KTV_OFS_START];
  m_nCategory = f[KTV_OFS_CATEGORY - KTV_OFS_START];
  m_nChannel = f[KTV_OFS_CHANNEL - KTV_OFS_START];
  m_nItem = f[KTV_OFS_ITEM - KTV_OFS_START];
  m_nPayloadLen = nLen - KTV_HEADER_FROM_START;
  ++m_Stats.nFrames;
  if (!AnswersHead()) return FALSE;
  UpDataPGRange();
  switch (m_nType) {
    case KTV_REPLY_ACK: return HandleAck();
    case KTV_REPLY_RETRY: return HandleRetry();
    case KTV_REPLY_DATA: return DispatchData();
    // A matched reply of another type leaves the head queued.
    default: return TRUE;
  }
}

// Only the head request can be answered: a late, duplicate or unsolicited reply is not,
// and a data reply must name the category and channel the head asked for.
BOOL CKTVCommand::AnswersHead() {
  // bSameAddress starts true, so a head without a full frame is not refused for its address. Only
  // data replies are held to it; "Q" and "R" need just a waiting head. The two flags let the
  // logging run outside the lock.
  bool bHead = false, bSameAddress = true;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *p = m_Queue.GetHead();
    bHead = p != nullptr;
    if (p && p->GetData() && p->GetLength() >= KTV_FRAME_OVERHEAD) {
      const BYTE *f = p->GetData();
      // A request's own frame includes the preamble, so the offsets apply here unshifted.
      bSameAddress = f[KTV_OFS_CATEGORY] == m_nCategory && f[KTV_OFS_CHANNEL] == m_nChannel;
    }
  }
  if (!bHead) {
    DropFrame("no request waiting", m_Stats.nUnmatched);
    return FALSE;
  }
  if (m_nType == KTV_REPLY_DATA && !bSameAddress) {
    DropFrame("does not answer the request", m_Stats.nUnmatched);
    return FALSE;
  }
  return TRUE;
}

BOOL CKTVCommand::HandleAck() {
  // Must come before the removal, as ReportResult reads the message and callback from the head.
  ReportResult(TRUE);
  RemoveHead();
  return TRUE;
}

BOOL CKTVCommand::HandleRetry() {
  ResetReceive();
  m_bRetryDemanded = true;
  BOOL bRefused = FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *p = m_Queue.GetHead();
    if (p) {
      p->Rewind();
      // A request that reports its result is refused once its last send is; until then
      // it stays and is marked, as any other.
      bRefused = p->GetResultMessage() && p->CountRetryAnswer() >= CSendData::RESULT_MAX_SENDS;
      if (!bRefused) p->SetRetryMark(TRUE);
    }
  }
  if (bRefused) ReportResult(FALSE);
  return FALSE;
}

// Only a head that asks for it (the network module's reset, the factory reset) reports
// its result. An accepted one has its acceptance done and recorded before anything is
// posted; a refused one leaves the queue first.
void CKTVCommand::ReportResult(BOOL bAccepted) {
  UINT nMsg = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *p = m_Queue.GetHead();
    if (!p || !(nMsg = p->GetResultMessage())) return;
    if (bAccepted) {
      // Runs with g_csSend held. The accepted head stays queued until HandleAck removes it.
      p->RunOnAccepted();
      m_nAcceptedMsg = nMsg;
    } else {
      RemoveHeadLocked();
    }
  }
  CMsgTarget *pTarget = m_pView ? m_pView : m_pOwner;
  // Posted without the lock; the last argument is 1 for accepted and 0 for refused.
  if (pTarget) pTarget->PostMsg(nMsg, 0, bAccepted ? 1 : 0);
}

// Without an owner the message is dropped; the view target plays no part here or in Send.
void CKTVCommand::Post(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (m_pOwner) m_pOwner->PostMsg(nMsg, wParam, lParam);
}

void CKTVCommand::Send(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (m_pOwner) m_pOwner->SendMsg(nMsg, wParam, lParam);
}
