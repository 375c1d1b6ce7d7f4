// System > Restore factory settings: the question, the request, and what the processor's
// answer does to the screen. Once the processor has taken the reset it holds other data
// than the screen shows, so the program reads it again as it does after a connect; a
// refused or unanswered reset leaves the screen as it was and says so. A processor restarts
// after it took the reset: when it leaves before its answer was handled, that is said, and
// it is read again when it is back (as any processor that arrives).
#include "app/MVR512View.h"

#include "app/INIT.h"
#include "controls/TimedMessageBox.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "model/KTV_Data.h"
#include "model/PrivateMessages.h"

namespace {

const char kNoConnectionCn[] = "没有连接可以打开";
const char kNoConnectionEn[] = "No connection can be opened";
const char kRefusedCn[] = "设备拒绝恢复出厂设置，数据没有改变。";
const char kRefusedEn[] = "The processor refused to restore factory settings. Nothing was changed.";
const char kNoAnswerCn[] = "恢复出厂设置失败：设备没有应答。";
const char kNoAnswerEn[] = "Restore factory settings failed: the processor did not answer.";
const char kRestartingCn[] = "设备已恢复出厂设置，正在重启。设备回来后将重新读取。";
const char kRestartingEn[] =
    "The processor restored its factory settings and is restarting. It is read again when it is back.";
const int kMessageMs = 2000;

}  // namespace

void CMVR512View::OnUpdateFactoryReset(CCmdUI *) {
  CINIT dlg(this);
  if (dlg.DoModal() != IDOK)
    return;
  RequestFactoryReset();
  if (!m_bConnected)
    TimedMessageBox(this, g_bChinese ? kNoConnectionCn : kNoConnectionEn, nullptr, MB_OK, 0, kMessageMs);
}

// Edits not sent yet stay marked until the processor takes the reset: refused or not
// answered, they still go out. Taken, they are dropped at once, before the I/O thread can
// build the next request from them.
void CMVR512View::RequestFactoryReset() {
  if (!m_bConnected)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  CSendData *p = BuildSystemRequest(KTV_SYS_FACTORY_RESET, 0);
  if (!p)
    return;
  p->SetResultMessage(WM_FACTORY_RESET_RESULT);
  p->SetOnAccepted([this] {
    if (m_pKtvData)
      m_pKtvData->SetAllChanged(FALSE);
  });
  m_Command.TakeAccepted(WM_FACTORY_RESET_RESULT);  // only this request's answer counts
  QueueRequest(p, FALSE);
  m_bFactoryResetPending = 1;
}

// A link that closes while the reset waits for its answer: the engine knows whether the
// processor took it (it then restarts); otherwise the result is unknown. The I/O thread
// has stopped, so what the engine recorded is final.
void CMVR512View::EndFactoryResetWait() {
  if (!m_bFactoryResetPending)
    return;
  m_bFactoryResetPending = 0;
  m_bFactoryResetRestart = m_Command.TakeAccepted(WM_FACTORY_RESET_RESULT);
  PostMessage(WM_FACTORY_RESET_RESULT, 0, m_bFactoryResetRestart ? FACTORY_RESET_RESTARTING : FACTORY_RESET_NO_ANSWER);
}

LRESULT CMVR512View::OnFactoryResetResult(WPARAM, LPARAM lParam) {
  if (lParam == FACTORY_RESET_NO_ANSWER) {
    TimedMessageBox(this, g_bChinese ? kNoAnswerCn : kNoAnswerEn, nullptr, MB_OK, 0, kMessageMs);
    return 0;
  }
  if (lParam == FACTORY_RESET_RESTARTING) {
    m_bFactoryResetRestart = 0;
    TimedMessageBox(this, g_bChinese ? kRestartingCn : kRestartingEn, nullptr, MB_OK, 0, kMessageMs);
    return 0;
  }
  if (!m_bFactoryResetPending)
    return 0;  // the link closed after the answer came: that close has said so
  m_bFactoryResetPending = 0;
  if (lParam == FACTORY_RESET_DONE) {
    m_Command.TakeAccepted(WM_FACTORY_RESET_RESULT);
    ReadWholeDevice();
  } else {
    TimedMessageBox(this, g_bChinese ? kRefusedCn : kRefusedEn, nullptr, MB_OK, 0, kMessageMs);
  }
  return 0;
}
