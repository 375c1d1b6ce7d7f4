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
  if (!g_bUpgradeCancel && m_pUpgradeTip) m_pUpgradeTip->SetStatusText(g_bChinese ? pszCn : pszEn);
}

void CKTVCommand::SetUpgradePos(int nPos) {
  if (!g_bUpgradeCancel && m_pUpgradeProgress) m_pUpgradeProgress->SetPos(nPos);
}

void CKTVCommand::FinishUpgrade() {
  SetUpgradeStatus(kDoneEn, kDoneCn);
  m_bFwDataPhase = FALSE;
  g_bUpgradeFinished = 1;
  Post(WM_FIRMWARE_UPDATE_DONE, 0, KTV_FW_HEX_END);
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
  int nUpper = m_pUpgradeProgress ? m_pUpgradeProgress->GetUpper() : 0;
  int nPos = (m_pUpgradeProgress ? m_pUpgradeProgress->GetPos() : 0) + 1;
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
      nPos = nUpper;
      bDone = true;
      break;
    case KTV_FW_DSP_REQUEST:
      SetUpgradeStatus(kProgrammingEn, kProgrammingCn);
      m_bFwDataPhase = TRUE;
      break;
    case KTV_FW_DSP_DATA:
      SetUpgradeStatus(kProgrammingEn, kProgrammingCn);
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
  if (bDone) FinishUpgrade();
  ++m_nSum_Pos;
  SetUpgradePos(nPos);
}

void CKTVCommand::ForceUpdateEnd() {
  if (m_pUpgradeProgress) SetUpgradePos(m_pUpgradeProgress->GetUpper());
  FinishUpgrade();
  CSingleLock lock(&g_csSend, TRUE);
  if (m_Queue.GetHead()) RemoveHeadLocked();
}
