#include "app/MVR512View.h"

#include "app/InputNoise.h"

#include <cstdio>
#include <cstring>

#include "app/DisplayDlg.h"
#include "app/LockDataDlg.h"
#include "app/MVR512Doc.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "model/PrivateMessages.h"
#include "controls/ShellGlobals.h"
#include "app/ShellResources.h"
#include "app/ViewSkins.h"
#include "app/ViewTexts.h"
#include "legacy/Adv_Seting.h"
#include "framework/TextConv.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "link/KTVFrame.h"
#include "link/RequestBuilders.h"
#include "framework/SingleLock.h"
#include "link/win/UsbHidLink.h"
#include "res/resource.h"

CMVR512View *g_pView = nullptr;
CWnd *g_pViewWnd = nullptr;

IMPLEMENT_DYNCREATE(CMVR512View, CFormView)

BEGIN_MESSAGE_MAP(CMVR512View, CFormView)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_WININICHANGE, OnWinIniChange)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_NOTIFY(TCN_SELCHANGE, IDC_VIEW_TABS, OnPageSelChange)
  ON_MESSAGE(WM_PRESET_NAME_CHANGED, OnPresetNameChanged)
  ON_MESSAGE(WM_PRESET_RECEIVED, OnPresetReceived)
  ON_MESSAGE(WM_XPBTN_REPEAT, OnXpButtonRepeat)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_EDIT_COMMIT, OnEditCommit)
  ON_BN_CLICKED(IDC_VIEW_PAGE1, OnPage1Button)
  ON_BN_CLICKED(IDC_VIEW_PAGE0, OnPage0Button)
  ON_BN_CLICKED(IDC_VIEW_PAGE2, OnPage2Button)
  ON_BN_CLICKED(IDC_VIEW_MINIMIZE, OnMinimize)
  ON_BN_CLICKED(IDC_VIEW_CLOSE, OnCloseButton)
  ON_BN_CLICKED(IDC_VIEW_CLOUD, OnCloudButton)
  ON_BN_CLICKED(IDC_VIEW_SYSTEM_MENU, OnSystemMenuButton)
  ON_BN_CLICKED(IDC_VIEW_PRESET_MENU, OnPresetButton)
  ON_BN_CLICKED(IDC_VIEW_SYSTEM, OnSystemButton)
  ON_UPDATE_COMMAND_UI(ID_SYSTEM_MIX_PARAMETERS, OnUpdateMixParameters)
  ON_UPDATE_COMMAND_UI(ID_SYSTEM_HELP, OnUpdateHelp)
  ON_UPDATE_COMMAND_UI(ID_SYSTEM_FACTORY_RESET, OnUpdateFactoryReset)
  ON_UPDATE_COMMAND_UI(ID_SYSTEM_LANGUAGE, OnUpdateLanguage)
  ON_UPDATE_COMMAND_UI(ID_SYSTEM_VERSION, OnUpdateVersion)
  ON_UPDATE_COMMAND_UI(ID_SYSTEM_FIRMWARE, OnUpdateFirmware)
  ON_MESSAGE(WM_FIRMWARE_UPDATE_DONE, OnFirmwareUpdateDone)
  ON_MESSAGE(WM_UPGRADE_RECONNECT_FAILED, OnUpgradeReconnectFailed)
  ON_UPDATE_COMMAND_UI(ID_PRESET_LOAD_FILE, OnUpdateLoadPresetFile)
  ON_UPDATE_COMMAND_UI(ID_PRESET_SAVE_FILE, OnUpdateSavePresetFile)
  ON_UPDATE_COMMAND_UI(ID_PRESET_LOAD_ALL, OnUpdateLoadAllPresets)
  ON_UPDATE_COMMAND_UI(ID_PRESET_SAVE_ALL, OnUpdateSaveAllPresets)
  ON_MESSAGE(WM_PRESET_FILE_LOADED, OnPresetFileLoaded)
  ON_BN_CLICKED(IDC_VIEW_LOCK, OnLockButton)
  ON_MESSAGE(WM_AUTO_CONNECT, OnAutoConnect)
  ON_MESSAGE(WM_LINK_FAILED, OnLinkFailed)
  ON_MESSAGE(WM_DEVICE_NEEDS_UPDATE, OnDeviceNeedsUpdate)
  ON_MESSAGE(WM_TRANSFER_PROGRESS, OnTransferProgress)
  ON_MESSAGE(WM_NET_DEVICE_FOUND, OnNetDeviceFound)
  ON_MESSAGE(WM_NET_CONNECTED, OnNetConnected)
  ON_MESSAGE(WM_NET_RECONNECT, OnNetReconnect)
  ON_MESSAGE(WM_WIFI_RESET_RESULT, OnWifiResetResult)
  ON_MESSAGE(WM_FACTORY_RESET_RESULT, OnFactoryResetResult)
  ON_MESSAGE(WM_DEVICE_VERSION, OnDeviceVersion)
  ON_MESSAGE(WM_ALL_PRESETS_RECEIVED, OnAllPresetsReceived)
  ON_MESSAGE(WM_ROUTING_RECEIVED, OnRoutingReceived)
  ON_MESSAGE(WM_DEVICE_STATUS, OnDeviceStatus)
  ON_BN_CLICKED(IDC_VIEW_CONNECT, OnConnectButton)
  ON_MESSAGE(WM_DEVICECHANGE, OnDeviceChange)
  ON_MESSAGE(WM_USB_REOPEN, OnUsbReopen)
  ON_COMMAND_RANGE(ID_USB_PORT_FIRST, ID_USB_PORT_LAST, OnUsbMenuItem)
  ON_COMMAND(ID_LINK_MENU_USB, OnConnectUsbItem)
  ON_COMMAND(ID_LINK_MENU_NETWORK, OnConnectNetworkItem)
  ON_BN_CLICKED(IDC_VIEW_LOAD_PRESET, OnLoadMachinePresetSlots)
  ON_BN_CLICKED(IDC_VIEW_SAVE_PRESET, OnSaveMachinePresetSlots)
  ON_BN_CLICKED(IDC_VIEW_REMAP, OnRemapOutputs)
  ON_COMMAND_RANGE(ID_PRESET_MANAGER_FIRST, ID_PRESET_MANAGER_LAST, OnMachinePresetManager)
  ON_MESSAGE(WM_RELOAD_EFFECT, OnReloadEffect)
  ON_MESSAGE(WM_DEVICE_UNUSED_120, OnDeviceUnused120)
  ON_MESSAGE(WM_NET_DATA, OnNetData)
  ON_BN_CLICKED(IDC_VIEW_DELAY_SET1, OnDelaySet1)
  ON_BN_CLICKED(IDC_VIEW_DELAY_SET2, OnDelaySet2)
  ON_BN_CLICKED(IDC_VIEW_DELAY_SET3, OnDelaySet3)
  ON_BN_CLICKED(IDC_VIEW_DELAY_SET4, OnDelaySet4)
  // Input source bar, page toggles, input-mix page and gain strip.
  ON_MESSAGE(WM_COMBOXBTN_SELCHANGE, OnComboSelChange)
  ON_MESSAGE(WM_SLIDER_MOVING, OnLevelSliderMoving)
  ON_MESSAGE(WM_SLIDER_MOVED, OnLevelSliderMoved)
  ON_CONTROL(0, IDC_VIEW_SOURCE_LEVEL, OnLevelEdit)
  ON_CONTROL(0, IDC_VIEW_SOURCE_LEVEL_SPIN, OnLevelSpin)
  ON_MESSAGE(WM_SHOW_EDIT_PAGE, OnShowEditPage)
  ON_BN_CLICKED(IDC_VIEW_MIX_PAGE, OnMixPageButton)
  ON_BN_CLICKED(IDC_VIEW_SECOND_PAGE, OnSecondPageButton)
  ON_MESSAGE(WM_MIX_LEVEL_CHANGED, OnMixLevelChanged)
  ON_MESSAGE(WM_MIX_SELECT_CHANNEL, OnMixSelectChannel)
  ON_MESSAGE(WM_GAIN_STRIP_CHANGED, OnGainStripChanged)
  // Output strips and the output page.
  ON_MESSAGE(WM_SELECT_CHANNEL, OnSelectChannel)
  ON_MESSAGE(WM_ASSIGN_SPEAKER, OnAssignSpeaker)
  ON_MESSAGE(WM_APPLY_DEFAULT_MIX, OnApplyDefaultMix)
  ON_MESSAGE(WM_OUTPUT_LEVEL_CHANGED, OnOutputLevelChanged)
  ON_MESSAGE(WM_OUTPUT_DELAY_CHANGED, OnOutputDelayChanged)
  ON_MESSAGE(WM_OUTPUT_LINK_CHANGED, OnOutputLinkChanged)
  ON_MESSAGE(WM_STRIP_ON_CHANGED, OnStripOnChanged)
  ON_MESSAGE(WM_OUTPUT_PHASE_CHANGED, OnOutputPhaseChanged)
  ON_MESSAGE(WM_STRIP_MIX1, OnStripMix1)
  ON_MESSAGE(WM_STRIP_MIX1 + 1, OnStripMix2)
  ON_MESSAGE(WM_STRIP_MIX1 + 2, OnStripMix3)
  ON_MESSAGE(WM_STRIP_MIX1 + 3, OnStripMix4)
  ON_MESSAGE(WM_STRIP_MIX1 + 4, OnStripMix5)
  ON_MESSAGE(WM_STRIP_MIX1 + 5, OnStripMix6)
  ON_MESSAGE(WM_STRIP_MIX1 + 6, OnStripMix7)
  ON_MESSAGE(WM_STRIP_MIX1 + 7, OnStripMix8)
  ON_MESSAGE(WM_STRIP_MIX_IGNORED, OnStripMixIgnored)
  ON_BN_CLICKED(IDC_VIEW_LINK_LR, OnLinkLeftRight)
END_MESSAGE_MAP()

namespace {

const COLORREF kPageBack = 0xEEE4E3;    // the dialog brush
const COLORREF kStripFrame = 0x3D342F;  // RGB(47, 52, 61)
const UINT kAutoConnectMs = 300;
const COLORREF kFieldBack = 0x1C1816;  // RGB(22, 24, 28)
const COLORREF kTransferBarBack = 0x808080;

}  // namespace

CMVR512View::CMVR512View() : CFormView(IDD) {}

CMVR512View::~CMVR512View() = default;

CMVR512Doc *CMVR512View::GetDocument() const {
  return static_cast<CMVR512Doc *>(m_pDocument);
}

void CMVR512View::DoDataExchange(CDataExchange *pDX) {
  CFormView::DoDataExchange(pDX);
  BindTopBar(pDX);
}

// ---- start-up -----------------------------------------------------------------------

void CMVR512View::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_bLocked = 0;
  ResizeParentToFit(TRUE);
  g_pView = this;
  m_CommandTarget.SetWindow(m_hWnd);
  m_Command.SetOwner(&m_CommandTarget);

  m_pKtvData = GetDocument()->GetKtvData();
  m_JsonFile.SetChannelData(m_pKtvData);
  m_fnChooseAllPresetsFile = [this] { return ChooseAllPresetsFile(); };
  m_fnWriteAllPresetsFile = [this] { return WriteAllPresetsFile(); };

  wchar_t wdir[MAX_PATH] = {0};
  ::GetCurrentDirectoryW(MAX_PATH, wdir);
  CString dir = WideToUtf8(wdir);
  std::snprintf(m_szAppDir, sizeof(m_szAppDir), "%s", dir.GetString());
  std::snprintf(g_szStartDir, sizeof(g_szStartDir), "%s", dir.GetString());
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    g_nOutLinkGroup[i] = i;
    g_nDelayLink[i] = i;
  }
  FillDataFilters();
  std::snprintf(g_szHelpFileCn, sizeof(g_szHelpFileCn), "%s\\CH_Help.chm", m_szAppDir);
  std::snprintf(g_szHelpFileEn, sizeof(g_szHelpFileEn), "%s\\EN_Help.chm", m_szAppDir);

  CUserSettings::StoreFolder(CUserSettings::DocumentsFolder(), m_szFolder);
  m_bConnected = 0;

  // The stored language wins over the system's; the first start stores the system's.
  LoadUserSettings();
  if (g_strLanguage.IsEmpty()) {
    g_strLanguage = g_bChinese ? "Chinese" : "English";
    SaveUserSettings();
  } else {
    g_bChinese = (g_strLanguage == "Chinese");
  }
  // The first paint's two largest pictures decode while the windows are being made.
  m_Back.Prefetch();
  m_OutputPage.PrefetchBackground();

  m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), 0);
  InitControls();
  ToggleLanguage(FALSE);
  SelectDelaySet(0, FALSE);
  SelectPage(g_nPage, FALSE);
  SelectInputSource(g_SysBlock.pc_source_set[0], FALSE);
  m_IoThread.m_pThread = nullptr;
  ApplyEditMode();
  g_pCmdEngine = &m_Command;
  g_pViewWnd = this;
  InitLinks();

  // The communication log is made hidden once the window has been drawn: a timer's
  // message comes only when no paint waits.
  SetTimer(VIEW_TIMER_LOG_DIALOG, 0, nullptr);
  m_MsgBox.CreateHidden(this);

  LoadUserSettings();
  CreateUsbRegistry();
  InitUsbLink();
  InitUpgradeLinks();
  SavePcFolder(0);
  LoadLineSetting();

  GetClientRect(&m_rcDragArea);
  m_bDragging = 0;
  SetTimer(VIEW_TIMER_AUTO_CONNECT, kAutoConnectMs, nullptr);
  SelectSpeakerLayout(0);  // ends with RefreshAll
  AfterLoad();
}

void CMVR512View::InitControls() {
  PlaceControls();
  m_prgTransfer.m_clrBkGround = kTransferBarBack;
  m_brField.CreateSolidBrush(kFieldBack);

  m_btnPresetName.SetDisabledBitmaps(IDB_PRESET_NAME_DISABLED, IDB_PRESET_NAME_DISABLED_CHECKED);
  m_btnPresetName.SetDisabledTextColor(0x8B0E0E);
  m_btnPresetName.SetDisabledTextFormat(0);
  m_btnPresetName.SetDisabledTextIndent(50);
  m_btnPresetName.SetWindowText("");

  m_cmbSource.SetBitmaps(IDB_DROP_NORMAL, IDB_DROP_OPEN);
  m_cmbSource.CreateDropList(this, IDC_VIEW_SOURCE_LIST);
  for (const char *psz : g_SourceListInitial)
    m_cmbSource.AddString(psz);
  m_cmbSource.EnableMoveNotify(TRUE);

  m_cmbLayout.SetBitmaps(IDB_DROP_NORMAL, IDB_DROP_OPEN);
  m_cmbLayout.CreateDropList(this, IDC_VIEW_LAYOUT_LIST);
  for (const char *psz : g_LayoutListInitial)
    m_cmbLayout.AddString(psz);
  m_cmbLayout.SetCurSel(0);
  m_cmbLayout.EnableMoveNotify(TRUE);

  m_cmbMode.SetBitmaps(IDB_DROP_NORMAL, IDB_DROP_OPEN);
  m_cmbMode.CreateDropList(this, IDC_VIEW_MODE_LIST);
  m_cmbMode.EnableMoveNotify(TRUE);

  m_spinSourceLevel.SetBuddy(&m_edtSourceLevel);
  m_spinSourceLevel.SetRange(0, 60);
  m_edtSourceLevel.SetScale(1.0);
  m_edtSourceLevel.SetDisplayType(NUMTYPE_INT_CLAMPED, "");
  m_edtSourceLevel.SetLinkedSlider(&m_sldSourceLevel);
  m_sldSourceLevel.SetVertical(FALSE);  // the top bar lays it out across
  m_sldSourceLevel.SetValueMode(33);     // so the value grows to the right
  m_sldSourceLevel.SetBitmapChannel(IDB_LEVEL_CHANNEL, IDB_LEVEL_CHANNEL_ACTIVE);
  m_sldSourceLevel.SetBitmapThumb(IDB_LEVEL_THUMB, IDB_LEVEL_THUMB_ACTIVE);
  m_sldSourceLevel.SetRange(0, 60);
  m_sldSourceLevel.EnableMoveNotify(TRUE);
  m_sldSourceLevel.SetMargin(5, 3, 1, 0);
  m_sldSourceLevel.SetLinkedEdit(&m_edtSourceLevel);
  ShowSourceLevel();

  SetSkins();
  m_stcLink.StartFlash();
  m_btnMinimize.SetBitmaps(IDB_MIN_NORMAL, IDB_MIN_HOVER, IDB_MIN_HOVER, 0, 0, 0);
  m_btnClose.SetBitmaps(IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_HOVER, 0, 0, 0);

  m_tabPages.SetBackColor(kPageBack);
  m_tabPages.SetDrawMode(2);
  CEnTabCtrl::EnableCustomLook(TRUE, 31);
  m_tabPages.Invalidate();
  CreatePages();

  m_fontView20.CreateFont(20, 0, 0, 0, 400, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  m_fontView20Medium.CreateFont(20, 0, 0, 0, 500, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  m_edtPresetName.SetFont(&m_fontView20);
  m_btnPresetName.SetDisabledFont(&m_fontView20);

  // The outputs take their input-mix levels from the image (nothing is marked for
  // sending: the device is not online yet).
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (CKTV_OutData *pOut = m_pKtvData->GetOutput(i)) {
      for (int k = 0; k < 16; ++k)
        pOut->SetMixLevel(k + 1, g_CurImage.out[i].byMix[k]);
    }
  }
  InitOutputPage();
  CreateStrips();

  g_pDisplayDlg = new CDisplayDlg(this);
  g_pDisplayDlg->Create(CDisplayDlg::IDD, this);
  g_pDisplayDlg->Hide();
  g_pXferProgress = g_pDisplayDlg->GetProgress();

  m_PresetMenu.LoadMenu(IDR_PRESET_MENU);
  if (CMenu *pPopup = m_PresetMenu.GetSubMenu(0)) {
    for (int i = 0; i < 4; ++i)  // the machine-preset entries and their separator
      pPopup->DeleteMenu(0, MF_BYPOSITION);
  }
  m_SystemMenu.LoadMenu(IDR_SYSTEM_MENU);
  m_LinkMenu.LoadMenu(IDR_LINK_MENU);
  Invalidate();
}

// Every control of the form to its pixel place (ViewLayout.inc).
void CMVR512View::PlaceControls() {
  for (int i = 0; i < g_nViewCtrlPlaces; ++i) {
    const ViewCtrlPlace &p = g_ViewCtrlPlaces[i];
    if (CWnd *pCtrl = GetDlgItem(p.nId))
      pCtrl->SetWindowPos(nullptr, p.x, p.y, p.cx, p.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The pages live in the page container; until their windows exist, empty panels hold
// their place. The input-mix page is made when first shown (MixPage), the lock overlay
// when the data are first shown locked (EncryptPage).
void CMVR512View::CreatePages() {
  CRect rc;
  m_tabPages.GetClientRect(&rc);
  CreateOutputPage(rc);
  ShowOutputPage(FALSE);
  InitMixPage();
}

CEncryption &CMVR512View::EncryptPage() {
  if (!m_EncryptPage.GetSafeHwnd()) {
    CRect rc;
    m_tabPages.GetClientRect(&rc);
    m_EncryptPage.Create(CEncryption::IDD, &m_tabPages);
    m_EncryptPage.MoveWindow(&rc);
  }
  return m_EncryptPage;
}

void CMVR512View::CreateStrips() {
  CreateGainStrip();
  CreateOutputStrips();
  m_rcStripArea = CRect(5, 62, 1291, 159);
}

// The file filters of the older data files; only the cloud upload reads the third.
void CMVR512View::FillDataFilters() {
  static const char *const kPattern[6] = {"*.rsas", "*.rsas", "*.rsas", "*.rsas", "*.Mode_C", "*.Mode_C"};
  for (int i = 0; i < 6; ++i)
    std::snprintf(m_szDataFilter[i], MAX_PATH, "%s\\DataFile\\%s", m_szAppDir, kPattern[i]);
}

// The title and the layout of the edit mode; mode 1 is the running program's.
void CMVR512View::ApplyEditMode() {
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->SetWindowText(g_strMachineType);
  if (g_nEditMode == 1)
    FillDataFilters();
}

// ---- painting -----------------------------------------------------------------------

BOOL CMVR512View::OnEraseBkgnd(CDC *) {
  return TRUE;  // the skin covers everything
}

void CMVR512View::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_Back.Current(), VIEW_BKG_X, VIEW_BKG_Y);
}

HBRUSH CMVR512View::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
  const int nId = pWnd ? pWnd->GetDlgCtrlID() : 0;
  if (nId == IDC_VIEW_SOURCE || nId == IDC_VIEW_MODE) {
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(0x242424);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  }
  if (nId == IDC_VIEW_SOURCE_LEVEL || nId == IDC_VIEW_PRESET_NAME) {  // the fields sit on the dark panel
    pDC->SetTextColor(RGB(232, 236, 242));
    pDC->SetBkColor(kFieldBack);
    return static_cast<HBRUSH>(m_brField.GetSafeHandle());
  }
  return hbr;
}

void CMVR512View::OnPageSelChange(NMHDR *, LRESULT *pResult) {
  *pResult = 0;
}

// ---- keys ---------------------------------------------------------------------------

BOOL CMVR512View::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    CWnd *pFocus = CWnd::GetFocus();
    const bool bEdit = CEdit::IsEditWindow(pFocus);
    // The pages move between their own fields; the view posts for its fields only, as
    // their ids repeat on the pages.
    const bool bOwnEdit = bEdit && ::GetParent(pFocus->GetSafeHwnd()) == m_hWnd;
    const WPARAM nId = bOwnEdit ? static_cast<WPARAM>(pFocus->GetDlgCtrlID()) : 0;
    if (!bEdit && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN)) {
      if (g_nPage == 1)
        m_OutputPage.FocusDefaultEdit();
      return FALSE;
    }
    switch (pMsg->wParam) {
      case VK_RETURN:
        if (bOwnEdit)
          PostMessage(WM_EDIT_COMMIT, nId, 0);
        return FALSE;
      case VK_TAB:
      case VK_RIGHT:
      case VK_LEFT:
        if (bOwnEdit)
          PostEditNavigate(*this, pMsg->wParam);
        return FALSE;
      case VK_ESCAPE:
        SetFocus();
        return FALSE;
      default:
        break;
    }
  }
  return CFormView::PreTranslateMessage(pMsg);
}

// The view keeps the focus given to it (Escape parks it here), instead of handing it to
// a control as a dialog would.
void CMVR512View::OnSetFocus(CWnd *) {}

// Only the source level edit moves on: to the output page's first field or the gain
// strip's field (the pages own the other edits).
LRESULT CMVR512View::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  if (wParam != IDC_VIEW_SOURCE_LEVEL)
    return 0;
  CWnd *pTarget = lParam == 37 ? static_cast<CWnd *>(&m_OutputPage.m_BandGainEdit[30])
                                : m_GainStrip.GetDlgItem(IDC_GAIN_LEVEL);
  if (pTarget)
    pTarget->SetFocus();
  return 0;
}

LRESULT CMVR512View::OnEditCommit(WPARAM wParam, LPARAM) {
  if (wParam == IDC_VIEW_SOURCE_LEVEL) {
    if (CWnd *pTarget = m_GainStrip.GetDlgItem(IDC_GAIN_LEVEL))
      pTarget->SetFocus();
  }
  return 0;
}

// ---- refresh ------------------------------------------------------------------------

void CMVR512View::RefreshAll() {
  g_SpeakerGroups.Rebuild();
  if (!RefreshOutputPage())
    return;
  RefreshInputPages();
  if (g_pMixDlg)
    static_cast<CInputNoise *>(g_pMixDlg)->LoadValues();
  RefreshStrips();
  RefreshOpenInputPages();
  Invalidate(FALSE);
}

void CMVR512View::ReportValueOutOfRange() {
  if (m_bShowingRead && m_bRangeReported)
    return;
  m_bRangeReported = m_bShowingRead;
  CSingleLock lock(&g_csSend, TRUE);
  m_Command.AddRequest(BuildSystemRequest(KTV_SYS_RANGE_ERROR, 0));
}

// After a question of a read: FALSE, with the read's question round ended, when the
// window closed or the link went (or went and came back) while the question was up.
BOOL CMVR512View::ReadStillShown(int nLink) {
  if (!IsClosing() && IsSameLink(nLink))
    return TRUE;
  CNumSpin::EndQuestionRound();
  m_bShowingRead = FALSE;
  return FALSE;
}

// The end of a read of preset p (0: the current data): the image is complete.
LRESULT CMVR512View::OnPresetReceived(WPARAM wParam, LPARAM) {
  if (!m_bConnected)
    return 0;  // the link closed after the last reply came: the read is not the processor's any more
  const int nLink = m_nLinkGeneration;
  const int nPreset = static_cast<int>(wParam);
  g_nLoadedPreset = nPreset;
  TakeOverLockState(nPreset);
  ShowPagesForLock();
  // One range question for the whole read, whichever page meets the code.
  m_bShowingRead = TRUE;
  m_bRangeReported = FALSE;
  EnforceTweeterHighPassAndSend();
  CNumSpin::BeginQuestionRound(RepairOutOfRangeOutputs(FALSE, nLink));
  // The window closed or the link went (or went and came back) while the question was
  // up: the read's result is dropped, nothing is loaded or sent.
  if (!ReadStillShown(nLink))
    return 0;
  m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), nPreset);
  SendRepairedFilters();
  SendRepairedOutputs();
  g_bCheckGroupName = 0;
  ApplyOutputLinkState();
  RefreshAll();  // a page that meets a code beyond its range may ask the question here
  if (!ReadStillShown(nLink))
    return 0;
  CNumSpin::EndQuestionRound();
  m_bShowingRead = FALSE;
  ShowReceivedPresetName();
  g_bDevOnline = 1;
  g_bBusy = 0;
  if (g_pDisplayDlg)
    g_pDisplayDlg->EndTransferNow();  // the view takes input again as the read is done
  g_nSpeakerLayout = IsDefaultSpeakerLayout();
  m_cmbLayout.SetCurSel(g_nSpeakerLayout);  // the list shows the layout the data just read carry
  if (g_pAdvDlg)
    g_pAdvDlg->RefreshAll();
  AfterLoad();
  return 0;
}

// ---- timers and end -----------------------------------------------------------------

void CMVR512View::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == VIEW_TIMER_AUTO_CONNECT) {
    KillTimer(VIEW_TIMER_AUTO_CONNECT);
    PostMessage(WM_AUTO_CONNECT, 0, 0);
    return;
  }
  if (nIDEvent == VIEW_TIMER_LOG_DIALOG) {
    KillTimer(VIEW_TIMER_LOG_DIALOG);
    CreateLogDialog();
    return;
  }
  if (nIDEvent == VIEW_TIMER_STATUS)
    OnDemoTick();
  Default();
}

// The same clean-up as the close button, for a close by any other way.
void CMVR512View::OnDestroy() {
  if (!m_bClosed)
    ReleaseLinks();
  Default();
}

// An I/O thread that outlived its stop's limit (logged) may still use the view and its
// links: the view stays rather than be freed under it.
void CMVR512View::PostNcDestroy() {
  if (!m_IoThread.m_pThread)
    CFormView::PostNcDestroy();
}

namespace {

const WPARAM kWorkAreaChanged = 47;

}  // namespace

// A change of the work area (or of every setting) can move the main window's frame: the
// title and the edit mode's layout are put back.
LRESULT CMVR512View::OnWinIniChange(WPARAM wParam, LPARAM) {
  const LRESULT r = Default();
  if (wParam != 0 && wParam != kWorkAreaChanged)
    return r;
  ApplyEditMode();
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->UpdateWindow();
  return r;
}

// Hidden: nothing shows it.
void CMVR512View::CreateLogDialog() {
  if (g_pLogDlg)
    return;
  g_pLogDlg = new CLockDataDlg(this);
  if (!g_pLogDlg->Create(CLockDataDlg::IDD, this)) {
    delete g_pLogDlg;
    g_pLogDlg = nullptr;
  }
}

// Lets go of the device links and deletes the log and progress dialogs. The I/O thread
// stops first: it writes the progress dialog's bar.
void CMVR512View::ReleaseLinks() {
  StopIoThread(FALSE);
  if (m_pUsbLink)
    m_pUsbLink->UnregisterUsbPath();
  m_NetSocket.StopWatchdog(FALSE);
  CKTV_Data::SetMsgTarget(nullptr);
  KillTimer(VIEW_TIMER_LOG_DIALOG);  // a close before the first paint makes no log
  if (g_pLogDlg) {
    g_pLogDlg->DestroyWindow();
    delete g_pLogDlg;
    g_pLogDlg = nullptr;
  }
  if (g_pDisplayDlg) {
    g_pDisplayDlg->DestroyWindow();
    delete g_pDisplayDlg;
    g_pDisplayDlg = nullptr;
    g_pXferProgress = nullptr;
  }
  m_cmbSource.ResetContent();
}
