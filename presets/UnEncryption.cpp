/*
 * Runs the password entry and leaves the outcome in members for the caller. m_bUnlockMode must be
 * set before the run, since OnInitDialog picks the captions from it; the answers of an earlier run
 * are cleared there too. OK closes the dialog only on a well-formed password, while the other
 * button always closes it.
 */
#include "presets/UnEncryption.h"

#include "controls/TimedMessageBox.h"
#include "framework/TextPair.h"
#include "model/Globals.h"
#include "model/LockRecord.h"
#include "res/resource.h"

namespace {

const TextPair kTitle = {"提示", "Prompted"};
const TextPair kOk = {"确定", "OK"};
const TextPair kUnlock = {"确定", "Unlock"};
const TextPair kCancel = {"取消", "Cancel"};
const TextPair kReset = {"清除数据", "Reset"};
const TextPair kPrompt = {"请输入6位数密码:", "Enter password(6-digit):"};
const TextPair kLengthError = {"输入格式异常,请输入6位数密码!", "The password error, Please enter a 6-digit password!"};

}  // namespace

BEGIN_MESSAGE_MAP(CUnEncryption, CDialog)
  ON_BN_CLICKED(IDC_UNENC_RESET, OnResetButton)
END_MESSAGE_MAP()

CUnEncryption::CUnEncryption(CWnd *pParent) : CDialog(IDD, pParent) {}

CUnEncryption::~CUnEncryption() = default;

void CUnEncryption::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_UNENC_RESET, m_btnCancel);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDC_UNENC_PASSWORD, m_editPassword);
  DDX_Control(pDX, IDC_UNENC_PROMPT, m_staticPrompt);
}

BOOL CUnEncryption::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(Pick(kTitle, g_bChinese));
  m_btnOK.SetWindowText(Pick(m_bUnlockMode ? kUnlock : kOk, g_bChinese));
  m_btnCancel.SetWindowText(Pick(m_bUnlockMode ? kReset : kCancel, g_bChinese));
  m_staticPrompt.SetText(Pick(kPrompt, g_bChinese));
  m_editPassword.LimitText(KTV_LOCK_PASSWORD_LEN);
  m_strPassword.Empty();
  m_bReset = 0;
  return TRUE;
}

// Six characters of one byte each: what the processor's record and a re-read keep whole.
void CUnEncryption::OnOK() {
  m_editPassword.GetWindowText(m_strPassword);
  // Only the form of the password is judged here, not whether it matches a stored one. A refused
  // text is cleared and the dialog stays open for another try.
  if (IsValidLockPassword(m_strPassword)) {
    EndDialog(IDOK);
    return;
  }
  TimedMessageBox(this, Pick(kLengthError, g_bChinese), g_strModelName.GetString(), MB_OK, 0, 2000);
  m_editPassword.SetWindowText("");
  GotoDlgCtrl(&m_editPassword);
}

void CUnEncryption::OnResetButton() {
  // The caption follows m_bUnlockMode, but the reset answer follows these two globals; when either
  // does not hold, the click is a plain cancel.
  if (g_bDataLocked == 1 && g_bLockRequest)
    m_bReset = 1;
  EndDialog(IDCANCEL);
}
