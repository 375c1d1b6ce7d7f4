// The device command engine: owns the request queue, assembles reply frames from any
// split of the byte stream a link delivers, checks them, matches them to the head
// request and acts on them. "Q" removes the head, "R" sends it again, "S" carries data
// that are stored into the device image or the system block and announced to the view.
//
// Layers: CKTVFrameAssembler (framing) -> CmdCallback (checks, match to the head) ->
// DispatchData (the image). A malformed or unexpected frame is counted, logged and
// dropped; it never ends the link by itself.
//
// Messages go through CMsgTarget, progress through CProgressTarget and the firmware
// status line through CStatusTextTarget; each may be null.
#pragma once
#include <atomic>
#include "framework/Object.h"
#include "framework/WinTypes.h"
#include "link/KTVFrameAssembler.h"
#include "link/SendDataQueue.h"

class CSendData;
class CMsgTarget;
class CProgressTarget;
class CStatusTextTarget;
class CLinkLog;

// What the engine dropped, for the communication log and the tests.
struct KTV_LINK_STATS {
  int nFrames;       // frames that passed the checks
  int nBadFrames;    // wrong end byte or checksum
  int nRejected;     // a declared length longer than any reply
  int nUnmatched;    // a reply with no request queued, or data for another request
  int nOutOfRange;   // a preset or channel outside the image
};

class CKTVCommand : public CObject {
public:
  enum { INPUT_SIZE = 400 };

  CKTVCommand();
  ~CKTVCommand() override;

  void SetOwner(CMsgTarget *pOwner) { m_pOwner = pOwner; }
  // Target of WM_WIFI_RESET_RESULT (the view); the owner when none is set.
  void SetViewTarget(CMsgTarget *pView) { m_pView = pView; }
  void SetTransferProgress(CProgressTarget *p) { m_pXferProgress = p; }
  void SetUpgradeProgress(CProgressTarget *p, CStatusTextTarget *pTip) {
    m_pUpgradeProgress = p;
    m_pUpgradeTip = pTip;
  }
  void SetLog(CLinkLog *pLog) { m_pLog = pLog; }

  // Queue (each takes g_csSend for itself).
  void AddRequest(CSendData *pRequest);  // the queue owns it; null is ignored
  // As AddRequest, but a request whose very frame already waits unsent is dropped instead:
  // the device would hear the same write twice. TRUE when it was queued.
  BOOL AddRequestOnce(CSendData *pRequest);
  CSendData *GetHead();
  void RemoveHead();
  void ClearQueue();
  int GetQueueCount();
  void RewindHead();
  int GetHeadCommand();
  BOOL IsFirstApply();
  // The queue holds only the idle status read, not sent yet: a change may go before it.
  BOOL HoldsOnlyIdleRead();
  // A change the scanner gives goes out before the waiting idle status read; the status
  // read the scanner gives when nothing changed is dropped. TRUE when a change was put first.
  BOOL PutChangeFirst(CSendData *pNext);
  static BOOL IsIdleRead(const CSendData *pRequest);

  // Feeds: TRUE when a complete frame was handled.
  BOOL FeedUsb(int nLength);        // bytes 1..64 of g_byHidInReport
  BOOL FeedNetwork(int nCount);     // g_byNetRxBuf
  BOOL FeedSerial(BYTE byData);
  BOOL FeedBytes(const BYTE *pBytes, int nCount);  // any buffer, in deliveries of at most 400
  BOOL ParseBytes(int nCount);      // bytes waiting in m_byInput
  void ResetReceive();
  // The network's end of an update; bConfirmed FALSE: HEXEnd went out without a reply.
  void ForceUpdateEnd(BOOL bConfirmed = TRUE);
  // The head was answered "R" since the last call: the transaction is over and the
  // rewound head goes out again in the next one. Clears the mark.
  BOOL TakeRetryDemand() { return m_bRetryDemanded.exchange(false) ? TRUE : FALSE; }
  // A request reporting nMsg was accepted since the last call: kept from the moment the
  // reply is taken, so a link that closes before the posted result is handled still
  // knows the answer. Clears the record.
  BOOL TakeAccepted(UINT nMsg) {
    UINT n = nMsg;
    return nMsg && m_nAcceptedMsg.compare_exchange_strong(n, 0) ? TRUE : FALSE;
  }

  const KTV_LINK_STATS &GetStats() const { return m_Stats; }
  int GetSumPos() const { return m_nSum_Pos; }
  BOOL IsFwDataPhase() const { return m_bFwDataPhase; }

private:
  BOOL CmdCallback();
  BOOL DispatchData();
  void UpDataPGRange();
  BOOL AnswersHead();
  BOOL HandleAck();
  BOOL HandleRetry();
  void ReportResult(BOOL bAccepted);
  void DropFrame(const char *pszWhy, int &nCounter);
  BOOL StoreBlock();
  BOOL StoreSystemItem();
  void RemoveHeadLocked();
  static void DeleteRequestLocked(CSendData *pRequest);
  void Post(UINT nMsg, WPARAM wParam, LPARAM lParam);
  void Send(UINT nMsg, WPARAM wParam, LPARAM lParam);
  void SetUpgradeStatus(const char *pszEn, const char *pszCn);
  void SetUpgradePos(int nPos);
  void UpgradeBar(int *pPos, int *pUpper);
  void FinishUpgrade(BOOL bConfirmed);
  const BYTE *PayloadPtr() const;

  CMsgTarget *m_pOwner = nullptr;
  CMsgTarget *m_pView = nullptr;
  CProgressTarget *m_pXferProgress = nullptr;
  CProgressTarget *m_pUpgradeProgress = nullptr;
  CStatusTextTarget *m_pUpgradeTip = nullptr;
  CLinkLog *m_pLog = nullptr;

  CKTVFrameAssembler m_Assembler;  // the frame buffer and the hunting state
  BYTE m_byInput[INPUT_SIZE];
  CSendDataQueue m_Queue;
  int m_nPayloadLen = 0;
  int m_nType = 0;
  int m_nPreset = 0;
  int m_nCategory = 0;
  int m_nChannel = 0;
  int m_nItem = 0;
  BOOL m_bFwDataPhase = FALSE;
  int m_nSum_Pos = 0;
  KTV_LINK_STATS m_Stats = {};
  std::atomic<bool> m_bRetryDemanded{false};
  std::atomic<UINT> m_nAcceptedMsg{0};
};
