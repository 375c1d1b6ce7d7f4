// The data lock: the lock button's lock, unlock and reset flows, the take-over of the lock
// state of data read from the processor, and the pages shown for the lock state.
#include "app/MVR512View.h"

#include "app/MVR512Doc.h"
#include "controls/TimedMessageBox.h"
#include "app/ViewTexts.h"
#include "framework/SingleLock.h"
#include "model/KTV_Data.h"
#include "model/LockRecord.h"
#include "presets/UnEncryption.h"

namespace {

const TextPair kPasswordMismatch = {"输入密码与加密文件密码不匹配!",
                                    "Password and enter the password to encrypt the file does not match!"};

void ShowTimed(CWnd *pOwner, const char *pszText) {
  TimedMessageBox(pOwner, pszText, g_strModelName.GetString(), MB_OK, 0, 2000);
}

}  // namespace

void CMVR512View::OnLockButton() {
  g_bLockRequest = 1;
  LockOrUnlock(m_btnLock.GetCheck() ? FALSE : TRUE);
}

void CMVR512View::LockOrUnlock(BOOL bLock) {
  if (bLock) {
    // The lock lives in the processor's data: offline it would lock the PC's copy only,
    // and the next connection's read would drop it.
    if (!m_bConnected) {
      ShowTimed(this, g_bChinese ? g_strNotConnCn.GetString() : g_strNotConnEn.GetString());
      return;
    }
    CUnEncryption dlg(this);
    dlg.m_bUnlockMode = 0;
    if (dlg.DoModal() != IDOK)
      return;
    {
      CSingleLock lock(&g_csSend, TRUE);
      g_strLockPassword = dlg.m_strPassword;
      g_bDataLocked = 1;
      g_bUnlockPending = 0;
      SetLockRecord(g_CurImage, KTV_LOCK_MARKER_ON, static_cast<BYTE>(g_bOutLinked), g_strLockPassword);
    }
    SendPreset(0, TRUE);
    ShowPagesForLock();
    return;
  }

  CUnEncryption dlg(this);
  dlg.m_bUnlockMode = 1;
  const INT_PTR nResult = dlg.DoModal();
  if (nResult == IDOK) {
    g_strUnlockInput = dlg.m_strPassword;
    // The six bytes as they are: blanks count.
    if (!(g_strUnlockInput == g_strLockPassword)) {
      ShowTimed(this, Pick(kPasswordMismatch, g_bChinese));
      return;
    }
    {
      CSingleLock lock(&g_csSend, TRUE);
      g_bDataLocked = 0;
      g_bUnlockPending = 1;
      SetLockRecord(g_CurImage, KTV_LOCK_MARKER_OFF, static_cast<BYTE>(g_bOutLinked), g_strLockPassword);
    }
    SendPreset(0, TRUE);
  } else if (dlg.m_bReset) {
    // The locked output settings are discarded for the factory ones.
    m_pKtvData = GetDocument()->GetKtvData();
    {
      CSingleLock lock(&g_csSend, TRUE);
      g_bDataLocked = 0;
      g_bUnlockPending = 0;
      memcpy(g_CurImage.out, g_DefOutBlock, sizeof(g_CurImage.out));
      BOOL bChanged[KTV_OUT_COUNT];
      WriteSlotCodesToImage(bChanged);  // the factory blocks carry the factory codes
      EnforceTweeterHighPass();
      if (m_pKtvData) {
        m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
        m_pKtvData->SetAllChanged(FALSE);
      }
    }
    ApplyOutputSpeakerCodes();
    ApplyOutputLinkState();
    SendPreset(0, FALSE);
  } else {
    return;
  }
  RefreshAll();
  ShowPagesForLock();
  Invalidate();
}

// Data just read from the processor: a locked record unscrambles the outputs and brings
// the password (its six bytes as stored).
void CMVR512View::TakeOverLockState(int) {
  CSingleLock lock(&g_csSend, TRUE);
  CString strPassword;
  if (TakeOverDeviceLock(g_CurImage, &strPassword)) {
    g_strLockPassword = strPassword;
    g_bDataLocked = 1;
  } else {
    g_bDataLocked = 0;
  }
}

// The reader has taken the password of a locked file already.
LRESULT CMVR512View::OnPresetFileLoaded(WPARAM, LPARAM) {
  ShowPagesForLock();
  RefreshAll();
  AfterLoad();
  Invalidate();
  return 0;
}

// The view's lock flag follows the data's, so that the output and preset commands refuse
// for locked data from a file or the processor too.
void CMVR512View::ShowPagesForLock() {
  const BOOL bLocked = g_bDataLocked == 1;
  m_bLocked = bLocked ? 1 : 0;
  m_btnLock.SetCheck(bLocked);
  ShowEditPage(0, m_btnMixPage.GetCheck());
}
