#include "app/UpgradeDlg.h"

#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "controls/MessageBox.h"
#include "model/PrivateMessages.h"
#include "controls/TimedMessageBox.h"
#include "app/UpData_Thread.h"
#include "controls/SharedGdi.h"
#include "framework/win/ModalOwner.h"
#include "link/LinkGlobals.h"
#include "link/win/EnumSerialPorts.h"
#include "model/Globals.h"
#include "res/resource.h"

CGradientProgressCtrl *g_pUpgradeProgress = nullptr;
CWnd *m_pCurHexUpTip = nullptr;
CUpgradeDlg *CUpgradeDlg::s_pAsking = nullptr;

namespace {

const UINT kUsbItemFirst = ID_USB_PORT_FIRST;
const UINT kUsbItemLast = ID_USB_PORT_LAST;
const UINT kUsbItem = ID_LINK_MENU_USB;
const UINT kNetItem = ID_LINK_MENU_NETWORK;
const UINT kPollMs = 500;
const int kWidth = 397;   // only the controls down to the buttons are in view
const int kHeight = 160;
const COLORREF kTipColor = RGB(255, 0, 0);

const char kNoConnectionEn[] = "No connection can be opened";
const char kNoConnectionCn[] = "没有连接可以打开";
const char kFailedEn[] = "The firmware update failed";
const char kFailedCn[] = "固件更新失败";
const char kAskCancelEn[] = "Update is not completed, will be forced to exit the damaged equipment, whether to exit?";
const char kAskCancelCn[] = "更新未完成，强行退出会损坏设备，是否退出?";

struct DLG_TEXT {
  int nId;  // 0: the window title
  const char *pszCn;
  const char *pszEn;  // null: the template's text stays
};
const DLG_TEXT kTexts[] = {
    {0, "设备固件更新", "Device Firmware Update"},
    {IDC_UPGRADE_INTERFACE_GROUP, "通信接口", "Communication interface"},
    {IDC_UPGRADE_FILE_GROUP, "Hex文件", "Update File"},
    {IDC_UPGRADE_FILE_CAPTION, "Hex文件", "Hex File"},
    {IDC_UPGRADE_INTERFACE_CAPTION, "通信接口", "Communication interface"},
    {IDC_UPGRADE_BROWSE, "浏览文件", nullptr},
    {IDC_UPGRADE_UPDATE, "更新", nullptr},
    {IDC_UPGRADE_CANCEL, "退出", "Quit"},
};

const char *Text(const char *pszEn, const char *pszCn) { return g_bChinese ? pszCn : pszEn; }

}  // namespace

BEGIN_MESSAGE_MAP(CUpgradeDlg, CDialog)
  ON_BN_CLICKED(IDC_UPGRADE_UPDATE, OnUpdate)
  ON_BN_CLICKED(IDC_UPGRADE_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_UPGRADE_CANCEL, OnCancelUpdate)
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_MESSAGE(WM_UPGRADE_POLL_TRY, OnPollTry)
  ON_MESSAGE(WM_UPGRADE_POLL_RESULT, OnPollResult)
  ON_MESSAGE(WM_UPGRADE_STATUS_TEXT, OnStatusText)
  ON_COMMAND(ID_LINK_MENU_USB, OnFirstUsbItem)
  ON_COMMAND(ID_LINK_MENU_NETWORK, OnNetworkItem)
  ON_COMMAND_RANGE(ID_USB_PORT_FIRST, ID_USB_PORT_LAST, OnUsbItem)
END_MESSAGE_MAP()

CUpgradeDlg::CUpgradeDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CUpgradeDlg::~CUpgradeDlg() = default;

void CUpgradeDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_UPGRADE_PORTS, m_cmbPorts);
  DDX_Control(pDX, IDC_UPGRADE_CANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_UPGRADE_FILE_GROUP, m_grpFile);
  DDX_Control(pDX, IDC_UPGRADE_INTERFACE_GROUP, m_grpInterface);
  DDX_Control(pDX, IDC_UPGRADE_INTERFACE_CAPTION, m_stcInterface);
  DDX_Control(pDX, IDC_UPGRADE_STATUS, m_stcTip);
  DDX_Control(pDX, IDC_UPGRADE_PROGRESS, m_prgUpgrade);
  DDX_Control(pDX, IDC_UPGRADE_FILE_CAPTION, m_stcFile);
  DDX_Control(pDX, IDC_UPGRADE_PATH, m_edtPath);
  DDX_Control(pDX, IDC_UPGRADE_UPDATE, m_btnUpdate);
  DDX_Control(pDX, IDC_UPGRADE_BROWSE, m_btnBrowse);
  DDX_Control(pDX, IDC_UPGRADE_USB, m_rdoUsb);
  DDX_Control(pDX, IDC_UPGRADE_WIFI, m_rdoWifi);
  DDX_Control(pDX, IDC_UPGRADE_COM, m_rdoCom);
}

BOOL CUpgradeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillComPorts();
  ApplyTexts();
  m_pPollThread = CUpData_Thread::Begin(this);
  if (m_pPollThread && g_pView) {
    CMVR512View *pView = g_pView;
    m_pPollThread->m_fnAttempt = [pView] { return pView->ConnectForUpgradePoll(); };
    m_pPollThread->m_fnInterrupt = [pView](BOOL bOn) { pView->InterruptUpgradePoll(bOn); };
  }
  LinkState().SetUpgradePolling(FALSE);
  m_edtPath.SetWindowText(g_strFwPath);
  g_pUpgradeProgress = &m_prgUpgrade;
  m_prgUpgrade.SetShowPercent(TRUE);
  m_pCurHexUpTip = &m_stcTip;
  m_stcTip.SetTextColor(kTipColor);
  m_stcTip.SetText("");
  SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_LinkMenu.LoadMenu(114);
  if (g_pView) g_pView->SetUpgradeTargets(this, this);
  return TRUE;
}

void CUpgradeDlg::ApplyTexts() {
  for (const DLG_TEXT &t : kTexts) {
    const char *psz = g_bChinese ? t.pszCn : t.pszEn;
    if (!psz) continue;
    CWnd *pWnd = t.nId ? GetDlgItem(t.nId) : this;
    if (pWnd) pWnd->SetWindowText(psz);
  }
  m_grpFile.SetText(g_bChinese ? kTexts[2].pszCn : kTexts[2].pszEn);
  m_grpInterface.SetText(g_bChinese ? kTexts[1].pszCn : kTexts[1].pszEn);
}

// The hidden port list: what the system reports, "NULL" when it reports nothing.
void CUpgradeDlg::FillComPorts() {
  CArray<COM_PORT_ENTRY, COM_PORT_ENTRY &> arrPorts;
  CString strError;
  EnumSerialPorts(arrPorts, FALSE, &strError);
  m_cmbPorts.ResetContent();
  int nUsbPort = -1;
  for (int i = 0; i < arrPorts.GetSize(); ++i) {
    if (arrPorts[i].strPortName.IsEmpty()) continue;
    m_cmbPorts.AddString(arrPorts[i].strPortName);
    if (nUsbPort < 0 && arrPorts[i].bUsb) nUsbPort = i;
  }
  if (m_cmbPorts.GetCount() == 0) {
    m_cmbPorts.AddString(g_strNull);
    m_strPortName = g_strNull;
  }
  int nSel = m_strPortName.IsEmpty() ? -1 : m_cmbPorts.FindStringExact(-1, m_strPortName);
  if (nSel < 0 && nUsbPort >= 0) nSel = m_cmbPorts.FindStringExact(-1, arrPorts[nUsbPort].strPortName);
  if (nSel < 0) nSel = 0;
  m_cmbPorts.SetCurSel(nSel);
  m_cmbPorts.GetLBText(nSel, m_strPortName);
}

void CUpgradeDlg::OnBrowse() {
  if (g_pView) g_pView->ChooseFirmwareFile();
  m_edtPath.SetWindowText(g_strFwPath);
}

void CUpgradeDlg::OnUpdate() {
  if (g_bUpgradeMode || g_bUpgradePolling || !g_pView) return;
  // A file that cannot be used costs the user nothing: it is checked before the link is taken.
  m_edtPath.GetWindowText(g_strFwPath);
  if (!g_pView->LoadFirmwareImage()) return;
  g_bAwaitHello = 0;
  CRect rcButton;
  m_btnUpdate.GetWindowRect(&rcButton);
  TakeLink();
  g_pView->FindHidDevices();
  g_arrUsbItems.RemoveAll();
  for (int i = 0; i < g_arrHidPaths.GetSize(); ++i) g_arrUsbItems.Add(g_arrHidPaths[i]);
  const int nUsb = static_cast<int>(g_arrUsbItems.GetSize());
  const BOOL bNet = g_pView->m_NetSocket.IsLinkUp() ? TRUE : FALSE;
  if (nUsb == 0) {
    if (bNet)
      StartNetUpdate();
    else
      TimedMessageBox(this, Text(kNoConnectionEn, kNoConnectionCn), nullptr, MB_OK, 0, 2000);
  } else if (nUsb == 1 && !bNet) {
    StartUsbUpdate(g_arrUsbItems[0]);
  } else {
    ShowLinkPopup(nUsb, bNet, rcButton);
  }
}

// One processor and the network: the link menu; otherwise numbered USB entries.
void CUpgradeDlg::ShowLinkPopup(int nUsb, BOOL bNet, const CRect &rc) {
  if (nUsb == 1) {
    CMenu *pPopup = m_LinkMenu.GetSubMenu(0);
    if (!pPopup) return;
    pPopup->ModifyMenu(kNetItem, MF_BYCOMMAND | MF_STRING, kNetItem, g_strDevAddr);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
    return;
  }
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int i = 0; i < nUsb && kUsbItemFirst + i <= kUsbItemLast; ++i) {
    CString strText;
    strText.Format("USB%d", i + 1);
    menu.AppendMenu(MF_STRING, kUsbItemFirst + i, strText);
  }
  if (bNet) menu.AppendMenu(MF_STRING, kNetItem, g_strDevAddr);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
  menu.DestroyMenu();
}

void CUpgradeDlg::TakeLink() {
  if (g_pView->m_bConnected) m_bTookLink = TRUE;
  g_pView->CloseLink();
}

void CUpgradeDlg::OnUsbItem(UINT nID) {
  const int nIndex = static_cast<int>(nID) - static_cast<int>(kUsbItemFirst);
  if (nIndex >= 0 && nIndex < static_cast<int>(g_arrUsbItems.GetSize())) StartUsbUpdate(g_arrUsbItems[nIndex]);
}

void CUpgradeDlg::OnFirstUsbItem() {
  if (g_arrUsbItems.GetSize() > 0) StartUsbUpdate(g_arrUsbItems[0]);
}

void CUpgradeDlg::OnNetworkItem() { StartNetUpdate(); }

// A transfer begins: the bar starts again and the quit question is made ready.
void CUpgradeDlg::ResetProgress() {
  m_prgUpgrade.SetRange(0, g_pView ? g_pView->m_FwImage.GetTotal() : 0);
  m_prgUpgrade.SetPos(0);
  PrepareQuestion();
}

BOOL CUpgradeDlg::StartUsbUpdate(const char *pszPath) {
  const CString strPath = pszPath;  // the list may change below
  LinkState().EndUpgrade();  // nothing of an earlier update stays set
  m_edtPath.GetWindowText(g_strFwPath);
  if (!g_pView || !g_pView->LoadFirmwareImage()) return TRUE;
  TakeLink();
  m_bTookLink = TRUE;  // the update or its poll opens a link of its own
  LinkState().SetLink(KTV_LINK_USB, FALSE);
  g_bLinkTypeSame = 0;
  m_bOpenResult = g_pView->OpenUsbForUpgrade(strPath);
  if (m_bOpenResult) {
    ResetProgress();
  } else {
    g_pView->m_UsbUpgrade.Begin(strPath);  // the poll opens this device and no other
    if (m_pPollThread) m_pPollThread->StartTimer(kPollMs);
    LinkState().SetUpgradePolling(TRUE);
  }
  return TRUE;
}

BOOL CUpgradeDlg::StartNetUpdate() {
  LinkState().EndUpgrade();  // nothing of an earlier update stays set
  m_edtPath.GetWindowText(g_strFwPath);
  if (!g_pView || !g_pView->LoadFirmwareImage()) return TRUE;
  TakeLink();
  m_bTookLink = TRUE;  // the update or its poll opens a link of its own
  LinkState().SetLink(KTV_LINK_NET, FALSE);
  g_bLinkTypeSame = 0;
  m_bOpenResult = g_pView->OpenNetForUpgrade();
  if (m_bOpenResult) {
    ResetProgress();
  } else {
    if (m_pPollThread) m_pPollThread->StartTimer(kPollMs);
    LinkState().SetUpgradePolling(TRUE);
  }
  return TRUE;
}

// One attempt of the poll, finished here on the user-interface thread (lParam: the poll
// thread has opened the network link). A connect that arrives after the poll ended is
// closed again when the dialog ends.
LRESULT CUpgradeDlg::OnPollTry(WPARAM wParam, LPARAM lParam) {
  if (!g_bUpgradePolling || !g_pView) return 0;
  const BOOL bFinal = wParam == UPGRADE_TRY_FINAL;
  const BOOL bOpened = g_pView->ReconnectForUpgrade(!bFinal, lParam != 0);
  if (m_pPollThread) m_pPollThread->m_bResult = bOpened;
  if (bOpened || bFinal) {
    if (m_pPollThread) m_pPollThread->StopTimer();
    OnPollResult(0, bOpened);
  }
  return 0;
}

LRESULT CUpgradeDlg::OnPollResult(WPARAM, LPARAM lParam) {
  if (lParam) {
    ResetProgress();
    if (m_pPollThread) m_pPollThread->StopTimer();
  }
  LinkState().SetUpgradePolling(FALSE);
  if (!lParam) m_stcTip.SetText(Text(kFailedEn, kFailedCn));
  return 0;
}

void CUpgradeDlg::OnCancelUpdate() {
  if (g_bUpgradeMode) {
    if (!AskQuit()) return;
    LinkState().CancelUpgrade();
    if (g_pView)
      g_pView->CancelUpgradeLink();  // ends the update, its cancel included
    else
      LinkState().EndUpgrade();
  }
  Close();
}

// TRUE: Yes, and the transfer still runs. One that ends while the question is up withdraws
// it (TransferEnded); its own message tells the user, and the dialog stays with its result.
BOOL CUpgradeDlg::AskQuit() {
  if (m_nAsking++ == 0) m_bQuestionWithdrawn = FALSE;
  s_pAsking = this;
  const char *pszText = Text(kAskCancelEn, kAskCancelCn);
  const int nCode = g_bChinese ? -4 : -5;
  auto *pApp = dynamic_cast<CMVR512App *>(AfxGetApp());
  std::unique_ptr<CMessageBox> pBox = std::move(m_pQuestion);
  const int nAnswer = pApp && pBox ? pApp->RunMessageBox(*pBox, pszText, MB_YESNO, static_cast<UINT>(nCode))
                                   : TimedMessageBox(this, pszText, nullptr, MB_YESNO, 0, nCode);
  pBox.reset();
  if (--m_nAsking == 0) s_pAsking = nullptr;
  if (m_nAsking == 0 && g_bUpgradeMode) PrepareQuestion();  // the user may ask again
  return nAnswer == IDYES && !m_bQuestionWithdrawn && g_bUpgradeMode;
}

// On a busy machine making the question's window is most of the time between the click
// and the question: it is made ahead, hidden, and the click only shows it.
void CUpgradeDlg::PrepareQuestion() {
  if (m_pQuestion || !GetSafeHwnd()) return;
  auto *pApp = dynamic_cast<CMVR512App *>(AfxGetApp());
  if (!pApp) return;
  m_pQuestion = std::make_unique<CMessageBox>(Text(kAskCancelEn, kAskCancelCn), MB_YESNO,
                                              AfxMessageBoxCaption(pApp->m_pszAppName), g_bChinese ? -4 : -5);
  if (!m_pQuestion->PrepareModal()) m_pQuestion.reset();
}

void CUpgradeDlg::DropQuestion() {
  if (m_pQuestion && m_pQuestion->GetSafeHwnd()) m_pQuestion->DestroyWindow();
  m_pQuestion.reset();
}

void CUpgradeDlg::TransferEnded() {
  if (s_pAsking) s_pAsking->WithdrawQuestion();
}

// The question runs modally above this dialog, under whatever has come up over it since:
// each is cancelled, innermost first, so that the question's own run returns.
void CUpgradeDlg::WithdrawQuestion() {
  m_bQuestionWithdrawn = TRUE;
  const std::vector<CDialog *> running = CModalOwner::Dialogs();
  auto it = running.rbegin();
  while (it != running.rend() && *it != this) ++it;
  if (it == running.rend()) return;
  for (auto above = running.rbegin(); above != it; ++above) {
    if ((*above)->GetSafeHwnd()) (*above)->SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
}

void CUpgradeDlg::OnCancel() { OnCancelUpdate(); }

// The main window is closing: told no during a transfer, the dialog stays and the transfer
// goes on, and the main window stays with them.
BOOL CUpgradeDlg::EndForOwnerClose() {
  OnCancelUpdate();
  return IsEndingModal();
}

void CUpgradeDlg::OnClose() {
  PostMessage(WM_COMMAND, MAKEWPARAM(IDC_UPGRADE_CANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnCancel.GetSafeHwnd()));
}

// The poll ends and its thread is gone before the dialog's state goes.
void CUpgradeDlg::Close() {
  if (m_pPollThread) {
    m_pPollThread->Quit();
    m_pPollThread = nullptr;
  }
  LinkState().SetUpgradePolling(FALSE);
  EndDialog(IDCANCEL);
}

void CUpgradeDlg::OnDestroy() {
  DropQuestion();
  if (m_pPollThread) {
    m_pPollThread->Quit();
    m_pPollThread = nullptr;
  }
  if (g_pView) g_pView->SetUpgradeTargets(nullptr, nullptr);
  if (s_pAsking == this) s_pAsking = nullptr;
  g_pUpgradeProgress = nullptr;
  m_pCurHexUpTip = nullptr;
  CDialog::OnDestroy();
}

// Keys never press a button or close the dialog: Enter and Escape only take the focus.
BOOL CUpgradeDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
      SetFocus();
      return TRUE;
    }
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// Texts that come before the window took the last one replace it: one message waits at most.
void CUpgradeDlg::SetStatusText(const char *pszUtf8) {
  {
    std::lock_guard<std::mutex> lock(m_TextLock);
    m_strPendingText = pszUtf8;
    if (m_bTextPosted) return;
    m_bTextPosted = TRUE;
  }
  ::PostMessageW(GetSafeHwnd(), WM_UPGRADE_STATUS_TEXT, 0, 0);
}

LRESULT CUpgradeDlg::OnStatusText(WPARAM, LPARAM) {
  CString strText;
  {
    std::lock_guard<std::mutex> lock(m_TextLock);
    strText = m_strPendingText;
    m_bTextPosted = FALSE;
  }
  m_stcTip.SetText(strText);
  return 0;
}

int CUpgradeDlg::GetPos() { return m_prgUpgrade.GetPos(); }
int CUpgradeDlg::GetUpper() { return m_prgUpgrade.GetUpper(); }
void CUpgradeDlg::SetPos(int nPos) { m_prgUpgrade.SetPos(nPos); }

HBRUSH CUpgradeDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (nCtlColor == CTLCOLOR_DLG) return static_cast<HBRUSH>(g_brushDlg.GetSafeHandle());
  return hbr;
}
