// The serial link of the view: open and close the port, and its transaction, which hands
// the head request to the port's thread. No path of the program selects this link.
#include "app/MVR512View.h"

#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "link/SendData.h"
#include "model/KTV_Data.h"

namespace {

const UINT kSerialBaud = 57600;
const DWORD kSerialEvents = EV_RXCHAR | EV_CTS;
const UINT kSerialBuffer = 512;
// The port's thread tries a request at most three times, each within its wait (5 s in
// firmware mode) plus the 4 s pause after HEXApply: past this the reply will not come.
const DWORD kSerialReplyLimitMs = 30000;

}  // namespace

BOOL CMVR512View::ConnectSerial(const char *) {
  m_SerialPort.SetEngine(&m_Command);
  m_SerialPort.SetFailureTarget(&m_LinkTarget);
  if (!m_SerialPort.InitPort(nullptr, g_strNull, kSerialBaud, 'N', 8, 1, kSerialEvents, kSerialBuffer))
    return FALSE;
  m_SerialPort.StartMonitoring();
  m_bConnected = 1;
  return TRUE;
}

BOOL CMVR512View::DisconnectSerial() {
  m_SerialPort.ClosePort();
  m_bConnected = 0;
  g_bDevOnline = 0;
  m_prgTransfer.SetPos(0);
  m_edtPresetName.SetWindowText("");
  m_btnPresetName.SetWindowText("");
  KillTimer(VIEW_TIMER_STATUS);
  if (m_pKtvData)
    m_pKtvData->SetAllChanged(FALSE);
  g_bBusy = 0;
  return TRUE;
}

// The wait for the reply ends with it, at the limit, or when the I/O thread must end.
BOOL CMVR512View::SerialTransact() {
  if (!m_bConnected)
    return FALSE;
  CSendData *pHead = m_Command.GetHead();
  if (!pHead) {
    if (!g_bUpgradeMode && m_pKtvData) {
      CSingleLock lock(&g_csSend, TRUE);
      m_Command.AddRequest(m_pKtvData->SendNextChange());
    }
    return FALSE;
  }
  return m_SerialPort.HandOver(pHead, m_IoThread.m_hEvents[0], kSerialReplyLimitMs);
}
