/*
 * Edits mixing, network and per-output limiter settings through pairs of edit and spin that one
 * table, kFields, describes. A field handler reads its spin and writes either a byte of
 * g_SysBlock, marking it dirty at the host page, or the current output object. LoadValues and
 * RefreshAll go the other way, from the globals to the controls. The limiter fields follow
 * m_nCurChannel: SelectChannel moves the marks in the list, then LoadChannelLimiter fetches the
 * output into m_pCurOut. m_pData and m_pView may be null, but OnInitDialog already hands m_pData
 * to the graph, so it has to be set before.
 */
#include "legacy/Adv_Seting.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "controls/PageHost.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "framework/win/ResourceString.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataValidation.h"
#include "framework/win/PaintDC.h"
#include "legacy/QuickSetLayout.h"
#include "legacy/SkinnedPopup.h"
#include "link/KTVFrame.h"
#include "link/win/Net_Socket.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "res/resource.h"

// Null unless a dialog is open. OnDestroy and the destructor clear it only when it still names
// their own object, so an older dialog cannot wipe out the entry of a newer one.
CAdv_Seting *g_pAdvDlg = nullptr;

namespace {

// One edit with its buddy spin. The spin holds a whole number in nMin..nMax, and the edit shows it
// as text by type, scale and offset. A scale or offset of 0.0 is not passed on, so the edit keeps
// the one it has.
struct FieldInfo {
  int nEdit, nSpin;
  int nType;
  const char *pszUnit;
  double dScale, dOffset;
  int nMin, nMax;
  int nLimit;       // characters; 0: no limit
  bool bArial14;
};

// The rows must stay in the order of the class's field indexes: DoDataExchange binds m_Edit and
// m_Spin by row, and the handlers use them by name, as in m_Spin[THRESHOLD]. The two threshold
// rows need the same range, 0..420, because each field copies its raw position to the other.
const FieldInfo kFields[CAdv_Seting::FIELD_COUNT] = {
    {IDC_ADV_NOISE_THRESHOLD, IDC_ADV_NOISE_THRESHOLD_SPIN, NUMTYPE_LEVEL_OFF, "dBu", 1.0, 120.0, 0, 100, 8, false},
    {IDC_ADV_THRESHOLD, IDC_ADV_THRESHOLD_SPIN, NUMTYPE_LEVEL_DBU_OFF, "", 0.1, 30.0, 0, 420, 7, true},
    {IDC_ADV_THRESHOLD_VOLTS, IDC_ADV_THRESHOLD_VOLTS_SPIN, NUMTYPE_VPP, "", 0.1, 30.0, 0, 420, 0, true},
    {IDC_ADV_ATTACK, IDC_ADV_ATTACK_SPIN, NUMTYPE_TIME_MS, "", 0.0, 0.0, 0, 206, 7, true},
    {IDC_ADV_RELEASE, IDC_ADV_RELEASE_SPIN, NUMTYPE_INT_UNIT, "ms", 0.0, 0.0, 50, 5000, 7, true},
    {IDC_ADV_MIX_START, IDC_ADV_MIX_START_SPIN, NUMTYPE_LEVEL_CLAMP, "", 1.0, 120.0, 0, 120, 8, false},
    {IDC_ADV_MIX_ATTENUATION, IDC_ADV_MIX_ATTENUATION_SPIN, NUMTYPE_LEVEL_CLAMP, "dB", 1.0, 120.0, 0, 120, 8, false},
    {IDC_ADV_MIX_RELEASE, IDC_ADV_MIX_RELEASE_SPIN, NUMTYPE_SCALED_INT, "s", 1.0, 1.0, 2, 30, 6, false},
    {IDC_ADV_SYSTEM_BYTE2, IDC_ADV_SYSTEM_BYTE2_SPIN, NUMTYPE_DEC2, "s", 0.01, 100.0, 0, 100, 6, false},
};

// Enter, Tab and the arrows of an edit walk this table.
const int kNavigation[] = {IDC_ADV_MIX_START,       IDC_ADV_MIX_ATTENUATION, IDC_ADV_MIX_RELEASE, IDC_ADV_SYSTEM_BYTE2,
                           IDC_ADV_NOISE_THRESHOLD, IDC_ADV_PORT,            IDC_ADV_ATTACK,      IDC_ADV_RELEASE,
                           IDC_ADV_THRESHOLD,       IDC_ADV_THRESHOLD_VOLTS};
// Computed from the table, so a new entry joins the focus ring without a second change.
const int kNavigationCount = static_cast<int>(sizeof(kNavigation) / sizeof(kNavigation[0]));

const int kPortEdit = IDC_ADV_PORT, kAddress = IDC_ADV_ADDRESS;
const int kSourceItemFirst = ID_MIX_SOURCE_FIRST, kSourceItemLast = ID_MIX_SOURCE_LAST;
const int kMaxPort = 65535;
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kRed = RGB(255, 0, 0);

// Six image ids for each language in SetBitmaps order, and one id for the disabled look. With 0
// there, ApplySkin leaves the button's disabled images alone.
struct Skin {
  UINT en[6], enOff;
  UINT cn[6], cnOff;
};
const Skin kLineSetSkin = {{704, 704, 705, 705, 705, 704}, 0, {706, 706, 707, 707, 707, 706}, 0};
const Skin kApplySkin = {{7200, 7201, 7202, 0, 0, 0}, 7203, {7204, 7205, 7206, 7204, 7205, 7206}, 7207};
const Skin kDefaultsSkin = {{7210, 7211, 7212, 7212, 7212, 7212}, 7213, {7214, 7215, 7216, 7216, 7216, 7216}, 7217};
const Skin kQuitSkin = {{790, 792, 791, 0, 0, 0}, 0, {793, 795, 794, 0, 0, 0}, 0};

void ApplySkin(CBitButton &btn, const Skin &s) {
  const UINT *p = g_bChinese ? s.cn : s.en;
  btn.SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
  const UINT nOff = g_bChinese ? s.cnOff : s.enOff;
  if (nOff) btn.SetDisabledBitmaps(nOff, nOff);
}

// The source menu's texts that change with the language; the AUX items read the same in both.
struct SourceText {
  UINT nItem;
  const char *pszEn, *pszCn;
};
const SourceText kSourceTexts[] = {
    {ID_MIX_SOURCE_FIRST, "S/PDIF", "数字"},
    {ID_MIX_SOURCE_FIRST + 1, "Hi.Level", "高电平"},
    {ID_MIX_SOURCE_FIRST + 2, "Phone", "蓝牙"},
    {ID_MIX_SOURCE_LAST, "OFF", "关闭"},
};

int NavigationIndex(int nId) {
  for (int i = 0; i < kNavigationCount; ++i)
    if (kNavigation[i] == nId) return i;
  // An id outside the table counts as the first entry, so a move from an unlisted control starts
  // at the mix start field.
  return 0;
}

// Brings any mode outside the range to KTV_INPUT_MODE_NONE, because callers add the result to
// bitmap and menu ids and a stray number would pick a foreign resource.
int CurrentMode() {
  const int m = g_InputModes.nMode;
  return m < 0 || m > KTV_INPUT_MODE_NONE ? KTV_INPUT_MODE_NONE : m;
}

}  // namespace

// An edit and its spin raise the same handler, and that handler reads the spin, so it does not
// matter which of the two the user changed. The port has no spin and is followed through its edit
// notifications instead.
BEGIN_MESSAGE_MAP(CAdv_Seting, CDialog)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_COMMAND(IDC_ADV_SOURCE, OnSourceCommand)
  ON_COMMAND(IDC_ADV_MIX_START, OnMixStart)
  ON_COMMAND(IDC_ADV_MIX_START_SPIN, OnMixStart)
  ON_COMMAND(IDC_ADV_MIX_ATTENUATION, OnMixAttenuation)
  ON_COMMAND(IDC_ADV_MIX_ATTENUATION_SPIN, OnMixAttenuation)
  ON_COMMAND(IDC_ADV_MIX_RELEASE, OnMixRelease)
  ON_COMMAND(IDC_ADV_MIX_RELEASE_SPIN, OnMixRelease)
  ON_COMMAND(IDC_ADV_SYSTEM_BYTE2, OnSystemByte2)
  ON_COMMAND(IDC_ADV_SYSTEM_BYTE2_SPIN, OnSystemByte2)
  ON_COMMAND(IDC_ADV_NOISE_THRESHOLD, OnNoiseThreshold)
  ON_COMMAND(IDC_ADV_NOISE_THRESHOLD_SPIN, OnNoiseThreshold)
  ON_EN_CHANGE(IDC_ADV_PORT, OnPortChange)
  ON_EN_KILLFOCUS(IDC_ADV_PORT, OnPortKillFocus)
  ON_COMMAND(IDC_ADV_APPLY, OnApplyNetwork)
  ON_COMMAND(IDC_ADV_DEFAULTS, OnWifiDefaults)
  ON_COMMAND(IDC_ADV_LINE_SET, OnLineSet)
  ON_COMMAND(IDC_ADV_THRESHOLD, OnThreshold)
  ON_COMMAND(IDC_ADV_THRESHOLD_SPIN, OnThreshold)
  ON_COMMAND(IDC_ADV_THRESHOLD_VOLTS, OnThresholdVolts)
  ON_COMMAND(IDC_ADV_THRESHOLD_VOLTS_SPIN, OnThresholdVolts)
  ON_COMMAND(IDC_ADV_ATTACK, OnAttack)
  ON_COMMAND(IDC_ADV_ATTACK_SPIN, OnAttack)
  ON_COMMAND(IDC_ADV_RELEASE, OnRelease)
  ON_COMMAND(IDC_ADV_RELEASE_SPIN, OnRelease)
  ON_NOTIFY(NM_CLICK, IDC_ADV_LIST, OnListClick)
  ON_NOTIFY(IPN_FIELDCHANGED, IDC_ADV_ADDRESS, OnAddressChanged)
  ON_UPDATE_COMMAND_UI_RANGE(ID_MIX_SOURCE_FIRST, ID_MIX_SOURCE_LAST, OnUpdateSource)
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMessage)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMessage)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
END_MESSAGE_MAP()

CAdv_Seting::CAdv_Seting(CWnd *pParent) : CDialog(IDD, pParent) {
  // The window classes of the address box and the list must be registered before the template is
  // created, or creating the dialog would fail.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_INTERNET_CLASSES | ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&icc);
}

CAdv_Seting::~CAdv_Seting() {
  if (g_pAdvDlg == this) g_pAdvDlg = nullptr;
}

void CAdv_Seting::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kAddress, m_Address);
  DDX_Control(pDX, kPortEdit, m_edtPort);
  DDX_Control(pDX, IDC_ADV_APPLY, m_btnApply);
  DDX_Control(pDX, IDC_ADV_DEFAULTS, m_btnDefaults);
  DDX_Control(pDX, IDC_ADV_LINE_SET, m_btnLineSet);
  DDX_Control(pDX, IDCANCEL, m_btnQuit);
  DDX_Control(pDX, IDC_ADV_SOURCE, m_btnSource);
  DDX_Control(pDX, IDC_ADV_LIST, m_List);
  DDX_Control(pDX, IDC_ADV_GRAPH, m_Graph);
  DDX_Control(pDX, IDC_ADV_SOURCE_LIST, m_cmbSource);
  DDX_Control(pDX, IDC_ADV_DESCRIPTION, m_stcDescription);
  for (int f = 0; f < FIELD_COUNT; ++f) {
    DDX_Control(pDX, kFields[f].nEdit, m_Edit[f]);
    DDX_Control(pDX, kFields[f].nSpin, m_Spin[f]);
  }
  DDX_Text(pDX, kPortEdit, m_nPort);
  // When saving, a port outside 1..65535 makes UpdateData return FALSE, and OnApplyNetwork then
  // stores neither the port nor the address.
  DDV_MinMaxInt(pDX, m_nPort, 1, kMaxPort);
}

BOOL CAdv_Seting::OnInitDialog() {
  // The base call binds the controls through DoDataExchange, so nothing before it may touch them.
  CDialog::OnInitDialog();
  g_pAdvDlg = this;
  m_bmpEn.LoadBitmap(788);
  m_bmpCn.LoadBitmap(789);
  BITMAP info = {};
  // The Chinese background sets the window size in both languages: a bitmap of 600 by 400 gives a
  // window of 606 by 428. If it cannot be loaded, the template's size stays.
  if (m_bmpCn.GetSafeHandle() && m_bmpCn.GetBitmap(&info))
    SetWindowPos(nullptr, 0, 0, info.bmWidth + 6, info.bmHeight + 28, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  QuickSetLayout::PlaceControls(*this, IDD);
  // Ranges and display types have to be in place before SelectChannel and LoadValues set the
  // positions.
  InitFields();
  InitList();
  m_Graph.RecalcLayout();
  m_Graph.SetGraphType(LIMSTATIC_TYPE_LIMITER);
  m_Graph.LinkThresholdControls(&m_Spin[THRESHOLD], &m_Edit[THRESHOLD]);
  m_Graph.LinkThresholdControls2(&m_Spin[THRESHOLD_VOLTS], &m_Edit[THRESHOLD_VOLTS]);
  m_Graph.SetChannelArray(m_pData);
  m_btnDefaults.EnableWindow(g_bDevOnline ? TRUE : FALSE);
  // The order matters from here on. SelectChannel writes m_strEdit and m_strLink into the list, so
  // the texts come first, and ShowSourceName returns early while no menu is loaded, so the menu
  // comes before ApplySkins.
  ApplyLanguageTexts();
  m_SourceMenu.LoadMenu(173);
  SelectChannel(-1);
  ApplySkins();
  FillSpeakerNames();
  LoadValues();
  return TRUE;
}

void CAdv_Seting::InitFields() {
  for (int f = 0; f < FIELD_COUNT; ++f) {
    const FieldInfo &info = kFields[f];
    m_Spin[f].SetBuddy(&m_Edit[f]);
    m_Spin[f].SetRange(info.nMin, info.nMax);
    if (info.dScale != 0.0) m_Edit[f].SetScale(info.dScale);
    if (info.dOffset != 0.0) m_Edit[f].SetOffset(info.dOffset);
    m_Edit[f].SetDisplayType(info.nType, info.pszUnit);
    if (info.nLimit) m_Edit[f].LimitText(info.nLimit);
    if (info.bArial14) m_Edit[f].SetFont(&g_fontArial14);
  }
  m_edtPort.SetRange(1, kMaxPort);
  m_edtPort.SetScale(1.0);
  m_edtPort.SetDisplayType(NUMTYPE_SCALED_INT, "");
  m_edtPort.LimitText(5);
}

void CAdv_Seting::InitList() {
  m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_List.SetRowHeight(18);
  // The qualified name calls the CListCtrl version even if the list's own class has a method of
  // that name.
  m_List.CListCtrl::SetBkColor(kGrey);
  m_List.SetTextColor(RGB(255, 255, 255));
  m_List.SetTextBkColor(RGB(247, 247, 255));
  // Columns 2 and 3 hold the Edit and Link marks; the selection methods address them by these
  // numbers.
  const char *pszHeads[4][2] = {{"Channel", "通道"}, {"Channel Map", "通道设置"}, {"Edit", "编辑"}, {"", ""}};
  const int nWidths[4] = {45, 90, 30, 30};
  for (int c = 0; c < 4; ++c) m_List.InsertColumn(c, pszHeads[c][g_bChinese ? 1 : 0], LVCFMT_CENTER, nWidths[c], c);
  // Every row is created here, because the other methods only set the texts of rows that exist.
  for (int r = 0; r < CHANNEL_ROWS; ++r) {
    CString strRow;
    strRow.Format("CH%d", r + 1);
    m_List.InsertItem(r, strRow.GetString());
  }
}

void CAdv_Seting::ApplyLanguageTexts() {
  const bool zh = g_bChinese != 0;
  m_strLink = zh ? "联调" : "Link";
  m_strEdit = zh ? "编辑" : "Edit";
  m_strDescription = zh ? "说明:\n        设置输出回声场点是否同时显示EQ频响曲线。"
                        : "Description:\n        Set the output echo sites also show whether EQ response curve.";
  m_stcDescription.SetFontHeight(15);
  m_stcDescription.SetAlignLeft(TRUE);
  m_stcDescription.SetText(m_strDescription);
}

void CAdv_Seting::ApplySkins() {
  ApplySkin(m_btnLineSet, kLineSetSkin);
  ApplySkin(m_btnApply, kApplySkin);
  ApplySkin(m_btnDefaults, kDefaultsSkin);
  ApplySkin(m_btnQuit, kQuitSkin);
  SetWindowText(g_bChinese ? "高级" : "Advanced Setting");
  UpdateSourceButton();
}

void CAdv_Seting::UpdateSourceButton() {
  if (!m_btnSource.GetSafeHwnd()) return;
  // Mode 2, for example, takes images 3202 and 3212 in Chinese, and 3222 and 3232 in English.
  const UINT m = static_cast<UINT>(CurrentMode());
  if (g_bChinese)
    m_btnSource.SetBitmaps(3200 + m, 3210 + m, 3210 + m);
  else
    m_btnSource.SetBitmaps(3220 + m, 3230 + m, 3230 + m);
  ShowSourceName();
}

void CAdv_Seting::ApplySourceMenuTexts() {
  for (const SourceText &t : kSourceTexts)
    m_SourceMenu.ModifyMenu(t.nItem, MF_BYCOMMAND | MF_STRING, t.nItem, g_bChinese ? t.pszCn : t.pszEn);
}

// The source button stays hidden: the box that opens the menu in its place names the
// current source, as the menu calls it.
void CAdv_Seting::ShowSourceName() {
  if (!m_cmbSource.GetSafeHwnd() || !m_SourceMenu.GetSafeHmenu()) return;
  // The menu texts are renewed first, so that the name read back below is in the current language.
  ApplySourceMenuTexts();
  m_cmbSource.ResetContent();
  m_cmbSource.AddString(m_SourceMenu.GetMenuString(static_cast<UINT>(kSourceItemFirst + CurrentMode()), MF_BYCOMMAND));
  m_cmbSource.SetCurSel(0);
}

void CAdv_Seting::LoadValues() {
  UpdateSourceButton();
  m_Spin[MIX_START].SetPos(g_SysBlock.pc_source_set[5]);
  m_Spin[MIX_ATTENUATION].SetPos(g_SysBlock.pc_source_set[6]);
  m_Spin[MIX_RELEASE].SetPos(g_SysBlock.pc_source_set[7]);
  m_Spin[SYSTEM_BYTE2].SetPos(g_SysBlock.system_data[2]);
  SetAddressText(g_strDevAddr);
  // The address shown is the stored one, so there is nothing to apply until OnAddressChanged or
  // OnPortChange sees a difference.
  m_btnApply.EnableWindow(FALSE);
  m_nPort = g_nNetPort;
  m_Spin[NOISE].SetPos(g_SysBlock.system_data[3]);
  m_btnLineSet.SetCheck(g_nLineSet ? TRUE : FALSE);
  // Writes m_nPort into its edit; the other values have already gone to their controls directly.
  UpdateData(FALSE);
}

void CAdv_Seting::RefreshAll() {
  UpdateSourceButton();
  EnableByScene();
  m_Spin[SYSTEM_BYTE2].SetPos(g_SysBlock.system_data[2]);
  m_Spin[MIX_START].SetPos(g_SysBlock.pc_source_set[5]);
  SetAddressText(g_strDevAddr);
  m_nPort = g_nNetPort;
  m_Spin[NOISE].SetPos(g_SysBlock.system_data[3]);
  const int nSel = static_cast<int>(m_List.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (nSel >= 0) {
    // The state stays 0 under the mask, which takes both selection and focus off the row.
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    m_List.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(&item));
  }
  // Clears all rows instead of calling ClearLinkMarks, which finds partners through the present
  // link groups and would miss marks set under earlier ones.
  for (int r = 0; r < CHANNEL_ROWS; ++r) {
    m_List.SetItemText(r, 2, "");
    m_List.SetItemText(r, 3, "");
    m_List.SetItemBkColor(3, r, kGrey);
  }
  SelectChannel(-1);
  FillSpeakerNames();
  UpdateData(FALSE);
}

void CAdv_Seting::EnableByScene() {
  const BOOL bScene = g_SysBlock.system_data[4] != 0;
  m_Edit[MIX_START].EnableWindow(bScene);
  m_Spin[MIX_START].EnableWindow(bScene);
}

void CAdv_Seting::EnableFactoryButton(BOOL bEnable) {
  if (m_btnDefaults.GetSafeHwnd()) m_btnDefaults.EnableWindow(bEnable);
}

void CAdv_Seting::ShowNetSettings() {
  SetAddressText(g_strDevAddr);
  m_btnApply.EnableWindow(FALSE);
  m_nPort = g_nNetPort;
  SetPortText(m_nPort);
  UpdateData(FALSE);
}

void CAdv_Seting::FillSpeakerNames() {
  // Row i shows the speaker of output i; the double limit keeps the loop inside both the output
  // table and the list.
  for (int i = 0; i < KTV_OUT_COUNT && i < CHANNEL_ROWS; ++i)
    m_List.SetItemText(i, 1, LoadResourceString(GetSpeakerCaptionId(g_SpeakerAssign.bySlotCode[i])).GetString());
}

// ---- channel list -------------------------------------------------------------------------

void CAdv_Seting::SelectRow(int nRow) {
  LVITEMW item{};
  item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  m_List.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}

// The other outputs of nChannel's link group: Edit, Link and a red Link cell.
void CAdv_Seting::MarkLinkedOutputs(int nChannel) {
  if (!g_bOutLinked) return;
  for (int j = 0; j < CHANNEL_ROWS; ++j) {
    // Example: with link groups 1, 1, 2, 1 for the first four outputs and nChannel 0, rows 1 and 3
    // are marked and row 2 is skipped.
    if (j == nChannel || g_nOutLinkGroup[j] != g_nOutLinkGroup[nChannel]) continue;
    m_List.SetItemText(j, 2, m_strEdit);
    m_List.SetItemText(j, 3, m_strLink);
    m_List.AddItemBkColor(3, j, kRed);  // every partner's cell, not the last one's alone
  }
}

// A valid row moves the marks from the old channel to the new one. A negative n starts again at
// row 0 without clearing, so its callers must bring a list free of marks. An n past the last row
// changes no selection. In each case the limiter fields are loaded again at the end.
void CAdv_Seting::SelectChannel(int n) {
  if (n >= 0 && n < CHANNEL_ROWS) {
    // The old marks are found through m_nCurChannel, so they must go before it changes.
    ClearLinkMarks();
    m_nCurChannel = n;
    ShowLinkMarks();
  } else if (n < 0) {
    m_nCurChannel = 0;
    SelectRow(0);
    m_List.SetItemText(0, 2, m_strEdit);
    MarkLinkedOutputs(0);
  }
  LoadChannelLimiter();
}

void CAdv_Seting::ClearLinkMarks() {
  m_List.SetItemText(m_nCurChannel, 2, "");
  m_List.SetItemText(m_nCurChannel, 3, "");
  if (!g_bOutLinked) return;
  for (int j = 0; j < CHANNEL_ROWS; ++j) {
    if (j == m_nCurChannel || g_nOutLinkGroup[j] != g_nOutLinkGroup[m_nCurChannel]) continue;
    m_List.SetItemText(j, 2, "");
    m_List.SetItemText(j, 3, "");
    // The Link cell gets its grey back here, undoing the red that MarkLinkedOutputs gave it.
    m_List.SetItemBkColor(3, j, kGrey);
  }
}

void CAdv_Seting::ShowLinkMarks() {
  MarkLinkedOutputs(m_nCurChannel);
  SelectRow(m_nCurChannel);
  m_List.SetItemText(m_nCurChannel, 2, m_strEdit);
  // FALSE asks for the entire row, so one that is only partly visible is scrolled into view.
  m_List.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(m_nCurChannel), FALSE);
}

void CAdv_Seting::OnListClick(NMHDR *, LRESULT *pResult) {
  *pResult = 0;
  const DWORD dwPos = ::GetMessagePos();
  LVHITTESTINFO hit{};
  // The casts to short keep the sign of screen positions left of or above the main monitor: a low
  // word of 65526 means -10.
  hit.pt = POINT{static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos))};
  ::ScreenToClient(m_List.GetSafeHwnd(), &hit.pt);
  // The subitem test finds the row from a click in any column and gives -1 outside the rows.
  const int nRow = static_cast<int>(m_List.SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (nRow < 0) return;
  if (nRow != m_nCurChannel) SelectChannel(nRow);
  SetLimitHighlights(FALSE, FALSE);
}

// ---- limiter ----------------------------------------------------------------------------

void CAdv_Seting::LoadChannelLimiter() {
  // Without data m_pCurOut becomes null: the fields keep what they show, and the limiter handlers
  // then write to no output.
  m_pCurOut = m_pData ? m_pData->GetOutput(m_nCurChannel) : nullptr;
  if (!m_pCurOut) return;
  m_Spin[THRESHOLD].SetPos(m_pCurOut->GetLimitThreshold());
  m_Spin[THRESHOLD_VOLTS].SetPos(m_pCurOut->GetLimitThreshold());
  m_Spin[ATTACK].SetPos(m_pCurOut->GetLimitAttack());
  // The field is the stored release plus RELEASE_FIELD_OFFSET, and OnRelease subtracts the same
  // amount, so the two must change together.
  m_Spin[RELEASE].SetPos(m_pCurOut->GetLimitRelease() + RELEASE_FIELD_OFFSET);
  m_Graph.SelectChannel(m_nCurChannel);
}

void CAdv_Seting::SetLimitHighlights(BOOL bThreshold, BOOL bVolts) {
  m_Edit[THRESHOLD].SetHighlight(bThreshold);
  m_Edit[THRESHOLD_VOLTS].SetHighlight(bVolts);
}

void CAdv_Seting::OnThreshold() {
  const int v = m_Spin[THRESHOLD].GetPos();
  if (m_pCurOut) m_pCurOut->SetLimitThreshold(static_cast<short>(v));
  // Both fields show one threshold in two units, so the raw position is copied without conversion:
  // 300 here is 300 there. OnThresholdVolts does the same in the other direction. Only the partner
  // loses its highlight, not the field being edited.
  m_Spin[THRESHOLD_VOLTS].SetPos(v);
  m_Edit[THRESHOLD_VOLTS].SetHighlight(FALSE);
  m_Graph.Refresh();
}

void CAdv_Seting::OnThresholdVolts() {
  const int v = m_Spin[THRESHOLD_VOLTS].GetPos();
  m_Spin[THRESHOLD].SetPos(v);
  m_Edit[THRESHOLD].SetHighlight(FALSE);
  if (m_pCurOut) m_pCurOut->SetLimitThreshold(static_cast<short>(v));
  m_Graph.Refresh();
}

void CAdv_Seting::OnAttack() {
  const int v = m_Spin[ATTACK].GetPos();
  SetLimitHighlights(FALSE, FALSE);
  if (m_pCurOut) m_pCurOut->SetLimitAttack(static_cast<short>(v));
}

void CAdv_Seting::OnRelease() {
  const int v = m_Spin[RELEASE].GetPos();
  if (m_pCurOut) m_pCurOut->SetLimitRelease(static_cast<short>(v - RELEASE_FIELD_OFFSET));
  SetLimitHighlights(FALSE, FALSE);
}

// ---- system bytes ---------------------------------------------------------------------------

void CAdv_Seting::OnMixStart() {
  // The spins behind these system bytes end at 120 or lower, so the cast to BYTE loses nothing.
  g_SysBlock.pc_source_set[5] = static_cast<BYTE>(m_Spin[MIX_START].GetPos());
  if (m_pView) m_pView->MarkSourceSetDirty(TRUE);
}

void CAdv_Seting::OnMixAttenuation() {
  g_SysBlock.pc_source_set[6] = static_cast<BYTE>(m_Spin[MIX_ATTENUATION].GetPos());
  if (m_pView) m_pView->MarkSourceSetDirty(TRUE);
}

void CAdv_Seting::OnMixRelease() {
  g_SysBlock.pc_source_set[7] = static_cast<BYTE>(m_Spin[MIX_RELEASE].GetPos());
  if (m_pView) m_pView->MarkSourceSetDirty(TRUE);
}

void CAdv_Seting::OnSystemByte2() {
  g_SysBlock.system_data[2] = static_cast<BYTE>(m_Spin[SYSTEM_BYTE2].GetPos());
  if (m_pView) m_pView->MarkSystemDataDirty(TRUE);
}

void CAdv_Seting::OnNoiseThreshold() {
  const BYTE v = static_cast<BYTE>(m_Spin[NOISE].GetPos());
  // An unchanged value returns here, so the system data is not marked dirty for nothing.
  if (v == g_SysBlock.system_data[3]) return;
  g_SysBlock.system_data[3] = v;
  // Bytes 3 and 7 carry the same threshold and have to be written together.
  g_SysBlock.system_data[7] = v;
  if (m_pView) m_pView->MarkSystemDataDirty(TRUE);
}

void CAdv_Seting::OnLineSet() {
  // The check mark is taken as the state before the click, so the new setting is its opposite:
  // checked gives 0, unchecked gives 1.
  g_nLineSet = m_btnLineSet.GetCheck() ? 0 : 1;
  m_btnLineSet.SetCheck(g_nLineSet);
  if (m_pView) m_pView->SaveLineSetting();
}

// ---- network --------------------------------------------------------------------------------

void CAdv_Seting::SetAddressText(const CString &strAddr) {
  unsigned a[4] = {};
  char tail = 0;
  // The extra %c detects trailing characters. Four plain numbers return 4, while a letter after
  // them makes it 5 and a missing number makes it less than 4. These cases, and a number above
  // 255, clear the box instead of showing a wrong address.
  if (sscanf(strAddr.GetString(), "%u.%u.%u.%u%c", &a[0], &a[1], &a[2], &a[3], &tail) == 4 && a[0] < 256 &&
      a[1] < 256 && a[2] < 256 && a[3] < 256)
    m_Address.SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(a[0], a[1], a[2], a[3])));
  else
    m_Address.SendMessage(IPM_CLEARADDRESS);
}

CString CAdv_Seting::GetAddressText() const {
  DWORD dwAddr = 0;
  m_Address.SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddr));
  CString s;
  // The control packs the address into one DWORD with the first number in the highest byte.
  s.Format("%u.%u.%u.%u", static_cast<unsigned>(FIRST_IPADDRESS(dwAddr)),
           static_cast<unsigned>(SECOND_IPADDRESS(dwAddr)), static_cast<unsigned>(THIRD_IPADDRESS(dwAddr)),
           static_cast<unsigned>(FOURTH_IPADDRESS(dwAddr)));
  return s;
}

void CAdv_Seting::SetPortText(int nPort) {
  CString s;
  s.Format("%d", nPort);
  m_edtPort.SetWindowText(s);
}

void CAdv_Seting::OnAddressChanged(NMHDR *, LRESULT *pResult) {
  *pResult = 0;
  // This compares texts, and GetAddressText writes no leading zeros, so a stored address that has
  // them counts as changed.
  m_btnApply.EnableWindow(GetAddressText() != g_strDevAddr);
  SetLimitHighlights(FALSE, FALSE);
}

void CAdv_Seting::OnPortChange() {
  // Setting the text from code clears the modify flag, so only typing gets past this line. That
  // also ends the nested call which SetPortText causes below.
  if (!m_edtPort.GetModify()) return;
  int v = atoi(m_edtPort.GetWindowText().GetString());
  // The edit takes at most 5 characters, so atoi cannot overflow; 70000, for example, is replaced
  // by 65535.
  if (v > kMaxPort) {
    v = kMaxPort;
    SetPortText(v);
  }
  if (v != m_nPort) m_btnApply.EnableWindow(TRUE);
}

void CAdv_Seting::OnPortKillFocus() {
  // The lower limit waits until the focus leaves, so the field may be empty while someone types.
  // Empty text or 0 reads as 0 and becomes 1, with the caret behind it.
  if (atoi(m_edtPort.GetWindowText().GetString()) >= 1) return;
  SetPortText(1);
  m_edtPort.SetSel(1, 1);
}

// The new address and port serve the next network connection; nothing reconnects here.
void CAdv_Seting::OnApplyNetwork() {
  if (!UpdateData(TRUE)) return;
  g_strDevAddr = GetAddressText();
  g_nNetPort = m_nPort;
}

void CAdv_Seting::OnWifiDefaults() {
  if (m_pView) m_pView->SendCommand(KTV_SYS_WIFI_DEFAULTS, 0);
}

// ---- input source -----------------------------------------------------------------------

void CAdv_Seting::ShowSourceMenu() {
  CMenu *pPopup = m_SourceMenu.GetSubMenu(0);
  if (!pPopup) return;
  ApplySourceMenuTexts();
  // Greying follows the texts, because ModifyMenu sets an item anew without the grey flag. Items
  // are addressed by position, so the popup must list the sources in the order of the mode
  // numbers.
  for (int i = 0; i < KTV_INPUT_MODES; ++i)
    pPopup->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (g_InputModes.nModeRow[i] ? MF_ENABLED : MF_GRAYED));
  CRect rc;
  // A hidden window still has a rectangle, so the source button can anchor the menu 2 pixels below
  // itself.
  m_btnSource.GetWindowRect(&rc);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

// The source items do their work here: the framework asks before it runs a chosen command.
void CAdv_Seting::OnUpdateSource(CCmdUI *pCmdUI) {
  SelectSource(static_cast<int>(pCmdUI->m_nID) - kSourceItemFirst);
}

void CAdv_Seting::SelectSource(int nMode) {
  // Update requests can repeat for one item. Stopping when the mode is already current keeps the
  // command from being sent again.
  if (nMode < 0 || nMode > kSourceItemLast - kSourceItemFirst || nMode == g_InputModes.nMode) return;
  g_InputModes.nMode = nMode;
  // A real source is stored under its mode number, no source as 0xFF. The byte has to be in the
  // block before SendCommand runs.
  g_SysBlock.pc_source_set[4] = static_cast<BYTE>(nMode >= KTV_INPUT_MODE_NONE ? 0xFF : nMode);
  UpdateSourceButton();
  if (!m_pView) return;
  m_pView->SendCommand(KTV_SYS_SOURCE_SET, 0);
  m_pView->OnSourceSent();
}

// ---- focus and keys -------------------------------------------------------------------------

void CAdv_Seting::FocusEntry(int nIndex) {
  // Adding the count makes the ring close at both ends: with 10 entries, index -1 becomes 9 and
  // index 10 becomes 0.
  if (CWnd *p = GetDlgItem(kNavigation[(nIndex + kNavigationCount) % kNavigationCount])) p->SetFocus();
}

LRESULT CAdv_Seting::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  // Here wParam names the control the move starts from and lParam the arrow key; OnCtrlMouseMove
  // gets its control id in lParam instead.
  const int i = NavigationIndex(static_cast<int>(wParam));
  if (lParam == VK_LEFT) FocusEntry(i - 1);
  else if (lParam == VK_RIGHT) FocusEntry(i + 1);
  return 0;
}

LRESULT CAdv_Seting::OnCtrlMouseMove(WPARAM, LPARAM lParam) {
  FocusEntry(NavigationIndex(static_cast<int>(lParam)));
  return 0;
}

LRESULT CAdv_Seting::OnSliderMessage(WPARAM, LPARAM) { return 1; }

// Enter, Tab and Escape move the focus and still reach their window, but not the dialog
// manager: the dialog closes only through its Quit button or its close box.
BOOL CAdv_Seting::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(pMsg);
  const WPARAM key = pMsg->wParam;
  if (key != VK_RETURN && key != VK_TAB && key != VK_ESCAPE) return CDialog::PreTranslateMessage(pMsg);
  HWND hFocus = ::GetFocus();
  if (key == VK_ESCAPE) {
    SetFocus();
  } else if (CEdit::IsEditWindow(hFocus)) {
    const int nId = ::GetDlgCtrlID(hFocus);
    // The address box is not in kNavigation, so the noise threshold, which comes just before the
    // port there, leads to it by hand.
    if (nId == IDC_ADV_NOISE_THRESHOLD) {
      if (CWnd *p = GetDlgItem(kAddress)) p->SetFocus();
    } else {
      PostEditNavigate(*this, VK_RIGHT);
    }
  } else if (hFocus == m_Address.GetSafeHwnd()) {
    // Posts the move as if it came from the noise threshold, whose right neighbour is the port, so
    // the address box sits between the two. Being posted, it runs after the key has been
    // dispatched below.
    PostMessage(WM_EDIT_NAVIGATE, IDC_ADV_NOISE_THRESHOLD, VK_RIGHT);
  } else if (CWnd *p = GetDlgItem(IDC_ADV_MIX_START)) {
    p->SetFocus();
  }
  ::TranslateMessage(pMsg);
  ::DispatchMessageW(pMsg);
  return TRUE;
}

void CAdv_Seting::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, g_bChinese ? m_bmpCn : m_bmpEn);
}

void CAdv_Seting::OnDestroy() {
  // The pointer goes before the default handling, so it does not outlast the window it leads to.
  if (g_pAdvDlg == this) g_pAdvDlg = nullptr;
  Default();
}
