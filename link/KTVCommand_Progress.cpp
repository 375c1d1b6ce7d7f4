// Progress of bulk transfers and of the firmware update, driven by each reply that
// passed the checks, before its type is looked at.
#include "model/PrivateMessages.h"
#include "framework/SingleLock.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/ProgressTarget.h"
#include "link/SendData.h"
#include "link/StatusTextTarget.h"

namespace {

const char kBeginEn[] = "Firmware update begins Do not interrupt";
const char kBeginCn[] = "固件更新开始 请勿中断";
const char kProgrammingEn[] = "Programming Do not interrupt";
const char kProgrammingCn[] = "数据传输中 请勿中断";
const char kDoneEn[] = "Update successfully";
const char kDoneCn[] = "更新完成";
const char kUnconfirmedEn[] = "Update sent, not confirmed";
const char kUnconfirmedCn[] = "更新已发送，未确认";

// What the progress rule needs of the head, read under the lock.
struct HEAD_FACTS {
  BOOL bEndOfOperation;
  int nIndex;
  int nCommand;
  BOOL bEndOfWrite;
  BOOL bEndOfRead;
};

}  // namespace

void CKTVCommand::SetUpgradeStatus(const char *pszEn, const char *pszCn) {
  CSingleLock lock(&g_csUpgradeTargets, TRUE);
  if (!g_bUpgradeCancel && m_pUpgradeTip) m_pUpgradeTip->SetStatusText(g_bChinese ? pszCn : pszEn);
}

void CKTVCommand::SetUpgradePos(int nPos) {
  CSingleLock lock(&g_csUpgradeTargets, TRUE);
  if (!g_bUpgradeCancel && m_pUpgradeProgress) m_pUpgradeProgress->SetPos(nPos);
}

void CKTVCommand::UpgradeBar(int *pPos, int *pUpper) {
  CSingleLock lock(&g_csUpgradeTargets, TRUE);
  *pPos = m_pUpgradeProgress ? m_pUpgradeProgress->GetPos() : 0;
  *pUpper = m_pUpgradeProgress ? m_pUpgradeProgress->GetUpper() : 0;
}

// wParam of WM_FIRMWARE_UPDATE_DONE: 0 when the processor confirmed the end.
void CKTVCommand::FinishUpgrade(BOOL bConfirmed) {
  if (bConfirmed)
    SetUpgradeStatus(kDoneEn, kDoneCn);
  else
    SetUpgradeStatus(kUnconfirmedEn, kUnconfirmedCn);
  m_bFwDataPhase = FALSE;
  LinkState().FinishUpgrade();
  Post(WM_FIRMWARE_UPDATE_DONE, bConfirmed ? 0 : 1, KTV_FW_HEX_END);
}

void CKTVCommand::UpDataPGRange() {
  HEAD_FACTS h;
  {
    CSingleLock lock(&g_csSend, TRUE);
    CSendData *p = m_Queue.GetHead();
    if (!p) return;
    h = {p->GetEndOfOperation(), p->GetIndex(), p->GetCommand(), p->GetEndOfWrite(), p->GetEndOfRead()};
  }
  if (h.bEndOfOperation) {
    Post(WM_TRANSFER_PROGRESS, 0, 0);
    return;
  }
  if (h.nIndex == 0) return;
  if (h.nCommand == 0) {  // a counted request of a bulk transfer
    if (m_pXferProgress) m_pXferProgress->SetPos(h.nIndex);
    if (h.bEndOfWrite) Post(WM_TRANSFER_PROGRESS, 0, 1);
    if (h.bEndOfRead) Post(WM_TRANSFER_PROGRESS, 0, 0);
    return;
  }
  int nPos = 0, nUpper = 0;
  UpgradeBar(&nPos, &nUpper);
  ++nPos;
  bool bDone = false;
  switch (h.nCommand) {
    case KTV_FW_HEX_APPLY:
      m_bFwDataPhase = FALSE;
      SetUpgradeStatus(kBeginEn, kBeginCn);
      break;
    case KTV_FW_HEX_START:
      m_bFwDataPhase = FALSE;
      break;
    case KTV_FW_HEX_DATA:
      if (!m_bFwDataPhase) {
        SetUpgradeStatus(kProgrammingEn, kProgrammingCn);
        if (nPos >= nUpper) nPos = nUpper - 1;
        m_bFwDataPhase = TRUE;
      }
      break;
    case KTV_FW_HEX_END:
      // A resend demand is no confirmation: the update is not reported as done.
      if (m_nType == KTV_REPLY_RETRY) break;
      nPos = nUpper;
      bDone = true;
      break;
    case KTV_FW_DSP_REQUEST:
      SetUpgradeStatus(kProgrammingEn, kProgrammingCn);
      m_bFwDataPhase = TRUE;
      break;
    case KTV_FW_DSP_DATA:
      // The text stands from the erase or the first chunk on: not set again per chunk.
      if (!m_bFwDataPhase) SetUpgradeStatus(kProgrammingEn, kProgrammingCn);
      if (nPos >= nUpper) nPos = nUpper - 1;
      m_bFwDataPhase = TRUE;
      break;
    case KTV_FW_DSP_END:
      m_bFwDataPhase = FALSE;
      if (!g_bFwSecondPart) {
        nPos = nUpper;
        SetUpgradeStatus(kDoneEn, kDoneCn);
        Post(WM_FIRMWARE_UPDATE_DONE, 0, KTV_FW_HEX_END);
      }
      break;
    default:
      break;
  }
  if (bDone) FinishUpgrade(TRUE);
  ++m_nSum_Pos;
  SetUpgradePos(nPos);
}

void CKTVCommand::ForceUpdateEnd(BOOL bConfirmed) {
  {
    CSingleLock lock(&g_csUpgradeTargets, TRUE);
    if (m_pUpgradeProgress) SetUpgradePos(m_pUpgradeProgress->GetUpper());
  }
  FinishUpgrade(bConfirmed);
  CSingleLock lock(&g_csSend, TRUE);
  if (m_Queue.GetHead()) RemoveHeadLocked();
}
