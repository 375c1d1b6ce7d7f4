/*
 * Runs a skinned panel that keeps two pages in one window: m_nPage decides which buttons ShowPage
 * shows and which background OnPaint draws. Clicks go to the host page through m_pView, which may
 * be null. WM_PRESET_RECEIVED and WM_LINK_FAILED come in from outside and correct the check marks.
 * Both directions share m_nCurPreset, the index of the mode button that has to be unchecked before
 * another one is checked.
 */
#include "legacy/AddSet_Dlg.h"

#include "controls/PageHost.h"
#include "controls/PaintSkinBitmap.h"
#include "legacy/Add_PW_Dlg.h"
#include "legacy/QuickSetLayout.h"
#include "legacy/SkinnedPopup.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/PrivateMessages.h"
#include "res/resource.h"

namespace {
const int kModeButtons = 10;     // 2822..2831: presets 1..10
// The processor stores KTV_PRESET_COUNT presets: the buttons beyond them stay hidden and
// their commands are refused.
const int kHeldModes = KTV_PRESET_COUNT;
const int kSkinnedModes = 6;     // 2828..2831 have no images
const int kLanguageModes = 4;    // 2822..2825 differ by language
const int kMainPage[] = {IDC_QUICK_ADVANCED, IDC_QUICK_MODE_SELECTION, IDC_QUICK_LANGUAGE};
const int kModePage[] = {IDC_QUICK_MODE,     IDC_QUICK_MODE + 1, IDC_QUICK_MODE + 2, IDC_QUICK_MODE + 3,
                         IDC_QUICK_MODE + 4, IDC_QUICK_MODE + 5, IDC_QUICK_RETURN};

// The six ids of a language go to SetBitmaps in array order; sets with three images fill the rest
// with 0.
struct LanguageSkin {
  int nId;
  UINT cn[6], en[6];
};
// The buttons whose images follow the language (checked sets only where they differ).
const LanguageSkin kLanguageSkins[] = {
    {IDC_QUICK_CONNECT, {884, 885, 885, 886, 887, 887}, {890, 891, 891, 892, 893, 893}},
    {IDC_QUICK_RETURN, {888, 889, 889, 0, 0, 0}, {894, 895, 895, 0, 0, 0}},
    {IDC_QUICK_ADVANCED, {924, 925, 926, 0, 0, 0}, {927, 928, 929, 0, 0, 0}},
    {IDC_QUICK_MODE_SELECTION, {930, 931, 931, 0, 0, 0}, {932, 933, 933, 0, 0, 0}},
};
}  // namespace

BEGIN_MESSAGE_MAP(CAddSet_Dlg, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_BN_CLICKED(IDC_QUICK_CONNECT, OnConnection)
  ON_BN_CLICKED(IDC_QUICK_MINIMIZE, OnMinimizeButton)
  ON_BN_CLICKED(IDC_QUICK_CLOSE, OnCloseButton)
  ON_COMMAND_RANGE(IDC_QUICK_MODE, IDC_QUICK_MODE + kModeButtons - 1, OnMode)
  ON_BN_CLICKED(IDC_QUICK_ADVANCED, OnAdvanced)
  ON_BN_CLICKED(IDC_QUICK_MODE_SELECTION, OnModeSelection)
  ON_BN_CLICKED(IDC_QUICK_RETURN, OnReturn)
  ON_BN_CLICKED(IDC_QUICK_LANGUAGE, OnLanguage)
  ON_MESSAGE(WM_PRESET_RECEIVED, OnPresetReceived)
  ON_MESSAGE(WM_LINK_FAILED, OnLinkFailed)
END_MESSAGE_MAP()

CAddSet_Dlg::CAddSet_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CAddSet_Dlg::~CAddSet_Dlg() = default;

void CAddSet_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  // Binds the consecutive ids 2819..2835, so the template needs a control for each, and Button(id)
  // depends on the same numbering.
  for (int i = 0; i < BUTTON_COUNT; ++i) DDX_Control(pDX, FIRST_BUTTON + i, m_btn[i]);
}

BOOL CAddSet_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpModeCn.LoadBitmap(875);
  m_bmpModeEn.LoadBitmap(876);
  m_bmpMain.LoadBitmap(877);
  m_bSettingsUnlocked = 0;
  // Index 0 is valid even before a preset is recalled, so UncheckCurrentMode can run at any time.
  m_nCurPreset = 0;
  m_nPage = 0;  // opens on the main page
  QuickSetLayout::PlaceControls(*this, IDD);
  ApplySkins();
  SkinnedPopup::Apply(*this, m_bmpModeCn);
  ShowPage();
  return TRUE;
}

void CAddSet_Dlg::SetLanguageSkins() {
  for (const LanguageSkin &s : kLanguageSkins) {
    const UINT *p = g_bChinese ? s.cn : s.en;
    Button(s.nId).SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
  }
  for (int k = 0; k < kLanguageModes; ++k) {
    // Example for k = 1, button 2823: Chinese uses images 897 and 907, English 917 and 921.
    const UINT a = (g_bChinese ? 896 : 916) + k, b = (g_bChinese ? 906 : 920) + k;
    Button(IDC_QUICK_MODE + k).SetBitmaps(a, b, b, b, b, b);
  }
}

void CAddSet_Dlg::ApplySkins() {
  SetLanguageSkins();
  Button(IDC_QUICK_MINIMIZE).SetBitmaps(934, 935, 935);
  Button(IDC_QUICK_CLOSE).SetBitmaps(936, 937, 937);
  Button(IDC_QUICK_MODE + 4).SetBitmaps(900, 910, 910, 910, 910, 910);
  Button(IDC_QUICK_MODE + 5).SetBitmaps(901, 911, 911, 911, 911, 911);
  Button(IDC_QUICK_LANGUAGE).SetBitmaps(878, 879, 880, 881, 882, 883);
  for (int id = IDC_QUICK_MODE; id < IDC_QUICK_MODE + kSkinnedModes; ++id) Button(id).SetCheck(FALSE);
  for (int id : {IDC_QUICK_ADVANCED, IDC_QUICK_MODE_SELECTION, IDC_QUICK_MINIMIZE, IDC_QUICK_CLOSE})
    Button(id).SetCheck(FALSE);
}

void CAddSet_Dlg::ShowPage() {
  // The connect, minimize and close buttons are in neither list, so both pages keep them.
  for (int id : kModePage) Button(id).ShowWindow(m_nPage ? SW_SHOW : SW_HIDE);
  for (int id : kMainPage) Button(id).ShowWindow(m_nPage ? SW_HIDE : SW_SHOW);
  // Must follow the page loops: kModePage may just have shown a button that has no stored preset.
  for (int id = IDC_QUICK_MODE + kHeldModes; id < IDC_QUICK_MODE + kModeButtons; ++id) Button(id).ShowWindow(SW_HIDE);
  Button(IDC_QUICK_LANGUAGE).SetCheck(g_bChinese ? TRUE : FALSE);
}

void CAddSet_Dlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_nPage ? (g_bChinese ? m_bmpModeCn : m_bmpModeEn) : m_bmpMain);
}

void CAddSet_Dlg::OnLButtonDown(UINT nFlags, CPoint point) {
  SendMessage(WM_SYSCOMMAND, 0xF012);  // drag the panel by its background
  CDialog::OnLButtonDown(nFlags, point);
}

void CAddSet_Dlg::OnConnection() {
  // Without a host the result counts as not connected, and the mode button loses its check as
  // well.
  const BOOL bConnected = m_pView && m_pView->ToggleConnection();
  Button(IDC_QUICK_CONNECT).SetCheck(bConnected);
  if (!bConnected) UncheckCurrentMode();
}

void CAddSet_Dlg::OnMinimizeButton() { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE); }

// The progress dialog belongs to the view: the panel waits while it shows and leaves it be.
void CAddSet_Dlg::OnCloseButton() {
  if (m_pView && m_pView->IsProgressShown()) return;
  OnCancel();
}

void CAddSet_Dlg::OnMode(UINT nID) { RecallPreset(static_cast<int>(nID) - IDC_QUICK_MODE + 1); }

void CAddSet_Dlg::RecallPreset(int nPreset) {
  if (nPreset < 1 || nPreset > kHeldModes) return;
  if (!m_pView || !m_pView->IsConnected()) {
    AfxMessageBox(g_bChinese ? "连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!" : "Connection failure!");
    return;
  }
  // The button is checked at once, without waiting for an answer; OnPresetReceived may set it
  // again later. Presets count from 1 and m_nCurPreset from 0: preset 3 unchecks the old button,
  // stores 2 and checks button 2824. Unchecking has to come before the new index is stored, or the
  // old button would stay checked.
  m_pView->ReadPreset(nPreset);
  UncheckCurrentMode();
  m_nCurPreset = nPreset - 1;
  Button(IDC_QUICK_MODE + nPreset - 1).SetCheck(TRUE);
}

void CAddSet_Dlg::OnAdvanced() {
  CAdd_PW_Dlg dlg(this);
  dlg.DoModal();
  // The flag is read from the dialog object, which outlives its window. A wrong or cancelled
  // password leaves the panel open, while an accepted one closes it with IDOK.
  if (dlg.m_bPassed == 1) {
    m_bSettingsUnlocked = 1;
    OnOK();
  }
}

void CAddSet_Dlg::OnModeSelection() {
  m_nPage = 1;
  ShowPage();
  Invalidate();
}

void CAddSet_Dlg::OnReturn() {
  m_nPage = 0;
  ShowPage();
  Invalidate();
}

void CAddSet_Dlg::OnLanguage() {
  g_bChinese = !g_bChinese;
  Button(IDC_QUICK_LANGUAGE).SetCheck(g_bChinese ? TRUE : FALSE);
  // No repaint of the background is needed: the language button shows only on the main page, whose
  // bitmap serves both languages.
  SetLanguageSkins();
  if (m_pView) m_pView->ApplyLanguage();
}

LRESULT CAddSet_Dlg::OnPresetReceived(WPARAM wParam, LPARAM) {
  // WPARAM is unsigned, so a negative number arrives as a huge one and is refused by the upper
  // limit.
  if (wParam < 1 || wParam > static_cast<WPARAM>(kHeldModes)) return 0;
  UncheckCurrentMode();
  m_nCurPreset = static_cast<int>(wParam) - 1;
  Button(IDC_QUICK_MODE + m_nCurPreset).SetCheck(TRUE);
  return 0;
}

LRESULT CAddSet_Dlg::OnLinkFailed(WPARAM, LPARAM) {
  Button(IDC_QUICK_CONNECT).SetCheck(FALSE);
  UncheckCurrentMode();
  return 0;
}

// Keys reach their window without the dialog's keyboard handling: no Tab moves, no default
// or cancel button. Enter and Escape also take the focus back to the panel.
BOOL CAddSet_Dlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(pMsg);
  // The focus moves first, but the key is still dispatched to the window it was meant for, since
  // pMsg keeps its target.
  if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) SetFocus();
  ::TranslateMessage(pMsg);
  ::DispatchMessageW(pMsg);
  return TRUE;
}
