/*
 * Shows and lays out the equaliser of the selected input source, along with the source buttons,
 * the mode bar and the keyboard path through the fields. Initialisation scales the template and
 * records each control's place; the layout functions later move controls between these recorded
 * places. BindData supplies the data, and LoadInput then picks the music input belonging to
 * g_nCurSource, keeps it in m_pMusic and fills the bands from it. RefreshSource runs the whole
 * update after a change of source or sub-mode. LockEq decides last whether the equaliser can be
 * edited.
 */
#include "pages/input/InPutDlg.h"

#include "controls/NumberStrip.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "controls/SharedGdi.h"
#include "pages/input/DialogScale.h"
#include "framework/win/DC.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "model/PrivateMessages.h"
#include "res/resource.h"

namespace {

// Entry i is attached to m_btn[i], so the order must match the IN_BTN_ indexes used throughout the
// page.
const int kButtonIds[IN_BTN_COUNT] = {
    IDC_IN_HI_1WAY, IDC_IN_HI_2WAY, IDC_IN_ROW_CAPTION, IDC_IN_AUX_2CH, IDC_IN_AUX_4CH, IDC_IN_AUX_6CH,
    IDC_IN_EQ_MODE, IDC_IN_RESET_EQ, IDC_IN_BYPASS_ALL, IDC_IN_SOURCE, IDC_IN_SOURCE + 1, IDC_IN_SOURCE + 2,
    IDC_IN_SOURCE + 3, IDC_IN_SOURCE + 4, IDC_IN_SOURCE + 5, IDC_IN_MIX, IDC_IN_TITLE};
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// A band column's three number fields and its gain slider.
const NUMBER_FIELD kFreqField = {20, 20000, 0.0, 0.0, NUMTYPE_INT, 5};
// The value is a position in the Q table, not a Q factor, hence the upper limit of
// KTV_Q_TABLE_SIZE - 1.
const NUMBER_FIELD kQField = {0, KTV_Q_TABLE_SIZE - 1, 0.0, 0.0, NUMTYPE_Q, 5};
// Gain codes are tenths shifted by 20.0: 80 * 0.1 - 20.0 = -12.0, 200 gives 0.0 and 320 gives
// +12.0.
const NUMBER_FIELD kGainField = {80, 320, 0.1, 20.0, NUMTYPE_LEVEL, 5};
const STRIP_SLIDER kGainSlider = {610, 626, 627, 628, 240, 10};

}  // namespace

CInPutDlg *g_pInputPage = nullptr;

BEGIN_MESSAGE_MAP(CInPutDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND_RANGE(IDC_IN_FREQ_EDIT, IDC_IN_BYPASS + INPUT_BAND_COUNT - 1, OnBandCommand)
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_IN_BYPASS, IDC_IN_BYPASS + INPUT_BAND_COUNT - 1, OnBandCommand)
  ON_BN_EVERY_CLICK(IDC_IN_BYPASS_ALL, OnBypassAll)
  ON_COMMAND(IDC_IN_RESET_EQ, OnResetEq)
  ON_COMMAND(IDC_IN_EQ_MODE, OnEqMode)
  ON_COMMAND_RANGE(IDC_IN_SOURCE, IDC_IN_SOURCE + 5, OnSourceButton)
  ON_COMMAND_RANGE(IDC_IN_AUX_2CH, IDC_IN_AUX_6CH, OnAuxModeButton)
  ON_COMMAND(IDC_IN_MIX, OnMixButton)
  ON_COMMAND(IDC_IN_HI_1WAY, OnHiLevel1Way)
  ON_COMMAND(IDC_IN_HI_2WAY, OnHiLevel2Way)
  ON_COMMAND_RANGE(ID_MIX_SOURCE_FIRST, ID_MIX_SOURCE_LAST, OnMixMenuItem)
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMoved)
  ON_MESSAGE(WM_EQGRAPH_CHANGE, OnEqGraphChange)
  ON_MESSAGE(WM_INPUT_BAND_FOCUS, OnBandFocus)
  ON_MESSAGE(WM_INPUT_MODE_SELECTED, OnInputModeSelected)
  ON_MESSAGE(WM_INPUT_SOURCE_REFRESH, OnSourceRefresh)
  ON_MESSAGE(WM_INPUT_TYPE_SYNC, OnInputTypeSync)
  ON_MESSAGE(WM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_EDIT_COMMIT, OnEditCommit)
END_MESSAGE_MAP()

CInPutDlg::CInPutDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

// Another page may have registered itself since, so the global is cleared only if it still points
// here.
CInPutDlg::~CInPutDlg() {
  if (g_pInputPage == this)
    g_pInputPage = nullptr;
}

void CInPutDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < IN_BTN_COUNT; ++i)
    DDX_Control(pDX, kButtonIds[i], m_btn[i]);
  DDX_Control(pDX, IDC_IN_GRAPH, m_Graph);
  // Each kind of band control uses its base id plus the band number, so every kind needs
  // INPUT_BAND_COUNT consecutive ids.
  for (int k = 0; k < INPUT_BAND_COUNT; ++k) {
    DDX_Control(pDX, IDC_IN_BAND_LABEL + k, m_lblBand[k]);
    DDX_Control(pDX, IDC_IN_BYPASS + k, m_btnBypass[k]);
    DDX_Control(pDX, IDC_IN_SLIDER + k, m_sld[k]);
    DDX_Control(pDX, IDC_IN_GAIN_EDIT + k, m_edtGain[k]);
    DDX_Control(pDX, IDC_IN_GAIN_SPIN + k, m_spnGain[k]);
    DDX_Control(pDX, IDC_IN_Q_EDIT + k, m_edtQ[k]);
    DDX_Control(pDX, IDC_IN_Q_SPIN + k, m_spnQ[k]);
    DDX_Control(pDX, IDC_IN_FREQ_EDIT + k, m_edtFreq[k]);
    DDX_Control(pDX, IDC_IN_FREQ_SPIN + k, m_spnFreq[k]);
  }
}

// Has to come before LoadInput, which does nothing without data. m_pMusic is not set here; the
// graph simply starts on music channel 0.
void CInPutDlg::BindData(CKTV_Data *pData) {
  m_pData = pData;
  m_Graph.SetOwner(this);
  m_Graph.BindChannelData(pData, FSTATIC_MODE_MUSIC);
  m_Graph.SelectMusicChannel(0);
  m_Graph.SetMode(FSTATIC_MODE_MUSIC);
  m_pGraph = &m_Graph;
}

BOOL CInPutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpBackEn.LoadBitmap(383);
  m_bmpBackCn.LoadBitmap(389);
  m_pHiLabel = nullptr;
  m_pHiEdit = nullptr;
  g_pInputPage = this;
  // Scaling comes before InitControls because the places recorded there are pixel positions and
  // would otherwise describe the unscaled template.
  ScaleDialogToPixels(this, kPxPerDluX, kPxPerDluY);
  InitControls();
  return TRUE;
}

// Sets up one band column and records both layouts for ShowGeqLayout, so it must run while the
// controls are still at their template places.
void CInPutDlg::InitBand(int k) {
  InitNumberField(m_edtFreq[k], m_spnFreq[k], kFreqField);
  m_rcFreqEdit[k] = PlaceOf(this, m_edtFreq[k]);
  InitNumberField(m_edtQ[k], m_spnQ[k], kQField);
  const int nQTop = PlaceOf(this, m_edtQ[k]).top;
  InitNumberField(m_edtGain[k], m_spnGain[k], kGainField);
  m_rcGainEdit[k] = PlaceOf(this, m_edtGain[k]);

  const int nMargin[4] = {k == 0 ? 0 : 15, 1, 1, 1};
  CBitmapSlider &s = m_sld[k];
  InitStripSlider(s, m_edtGain[k], kGainSlider, nMargin);
  m_rcSlider[k] = PlaceOf(this, s);
  m_rcTallSlider[k] = m_rcSlider[k];
  // Only the top edge moves up to the Q field, so the tall slider keeps its bottom: with a slider
  // top of 300 and a Q top of 250 it gains 50 pixels.
  m_rcTallSlider[k].top = nQTop;

  m_lblBand[k].SetFontStyle("", 14, kBlack, 1);

  CXPButton &b = m_btnBypass[k];
  b.SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
  b.EnableMoveNotify(TRUE);
  // Bypass buttons 0 and 1 keep their template place. The others are set 17 pixels right of their
  // slider's left edge, or 18 for k = 10.
  if (k >= 2) {
    CRect rc = PlaceOf(this, b);
    const int nLeft = m_rcSlider[k].left + (k == 10 ? 18 : 17);
    b.MoveWindow(nLeft, rc.top, rc.Width(), rc.Height());
  }
}

void CInPutDlg::InitControls() {
  m_MixMenu.LoadMenu(173);
  m_btn[IN_BTN_MIX].SetFont(&g_fontArial16Heavy);
  for (int k = 0; k < INPUT_BAND_COUNT; ++k)
    InitBand(k);
  m_btn[IN_BTN_ROW_CAPTION].SetDisabledBitmaps(797, 796);
  m_btn[IN_BTN_MIX].SetBitmaps(722, 723, 723);
  m_btn[IN_BTN_TITLE].SetDisabledBitmaps(452, 452);
  // Every source button gets its pictures: AUX2 and AUX3 are chosen like the others.
  for (int i = 0; i < INPUT_SOURCE_COUNT; ++i)
    SourceButton(i).SetBitmaps(8100 + i, 8110 + i, 8120 + i, 8120 + i, 8120 + i, 8120 + i);
  // These places become the slots that LayoutInputButtons deals out, so they must be recorded
  // before it moves any button.
  for (int i = 0; i < INPUT_SOURCE_COUNT; ++i) {
    m_rcInputBtn[i] = PlaceOf(this, SourceButton(i));
    m_rcInputBtn2[i] = m_rcInputBtn[i];
  }
  m_ModeBar.Create(CInMode_Dlg::IDD, this);
  m_ModeBar.m_pOwner = this;
  CRect rcBar;
  m_ModeBar.GetWindowRect(&rcBar);
  m_ModeBar.MoveWindow(221, 462, rcBar.Width(), rcBar.Height());
  m_ModeBar.ShowWindow(SW_SHOW);
  LayoutInputButtons();
}

// Arranges the source buttons for the installed set: 1 shows source 2 (phone), 2 shows source 0
// (S/PDIF), 3 shows both. The mode bar follows the same rule.
void CInPutDlg::LayoutInputButtons() {
  int nSlot[INPUT_SOURCE_COUNT];
  const int nSet = g_SysBlock.pc_source_set[2];
  // A set without a layout leaves the buttons as they are.
  if (!InputButtonSlots(nSet, nSlot))
    return;
  SourceButton(0).ShowWindow(nSet >= 2 ? SW_SHOW : SW_HIDE);
  SourceButton(2).ShowWindow(nSet == 1 || nSet == 3 ? SW_SHOW : SW_HIDE);
  m_ModeBar.ShowSpdifButton(nSet >= 2 ? SW_SHOW : SW_HIDE);
  m_ModeBar.ShowPhoneButton(nSet == 1 || nSet == 3 ? SW_SHOW : SW_HIDE);
  for (int i = 0; i < INPUT_SOURCE_COUNT; ++i)
    if (nSlot[i] >= 0)
      SourceButton(i).MoveWindow(&m_rcInputBtn[nSlot[i]], TRUE);
}

void CInPutDlg::RefreshSource(BOOL /*bChanged: its hook does nothing*/) {
  ShowSourceTitle();
  // The three AUX mode buttons are cleared first because the branches below only ever set a check.
  ClearAuxModeButtons();
  m_ModeBar.ShowAuxModeButtons();
  if (g_nSubMode == 0) {
    m_btn[IN_BTN_AUX_2CH].SetCheck(TRUE);
  } else if (g_nSubMode == 1) {
    // Sub-mode 1 hides source button 5, and sub-mode 2 hides both 4 and 5. ReloadSystemState shows
    // them again.
    SourceButton(5).ShowWindow(SW_HIDE);
    m_btn[IN_BTN_AUX_4CH].SetCheck(TRUE);
  } else if (g_nSubMode == 2) {
    SourceButton(4).ShowWindow(SW_HIDE);
    SourceButton(5).ShowWindow(SW_HIDE);
    m_btn[IN_BTN_AUX_6CH].SetCheck(TRUE);
  }
  m_ModeBar.CheckCurrentSource();
  if (g_nCurSource >= 0 && g_nCurSource < INPUT_SOURCE_COUNT)
    SourceButton(g_nCurSource).SetCheck(TRUE);
  LoadInput();
}

CFilter *CInPutDlg::Band(int k) const {
  // Gives nullptr before an input has been loaded and for a band number out of range, so callers
  // can test one result for both.
  return m_pMusic && k >= 0 && k < INPUT_BAND_COUNT ? m_pMusic->GetBand(k) : nullptr;
}

// Also gives nullptr when the current source shows another input's equaliser, so that a caller
// cannot change a band the source does not own.
CFilter *CInPutDlg::EditableBand(int k) const { return SourceOwnsEq(g_nCurSource) ? Band(k) : nullptr; }

void CInPutDlg::LoadBandControls(int k) {
  CFilter *pBand = Band(k);
  if (!pBand)
    return;
  m_spnFreq[k].SetPos(pBand->GetFreq());
  m_spnQ[k].SetPos(pBand->GetBandwidthStep());
  m_spnGain[k].SetPos(pBand->GetGainCode());
  // Spin and slider both take the raw gain code, so they share one scale.
  m_sld[k].SetPos(pBand->GetGainCode());
}

void CInPutDlg::LoadInput() {
  if (!m_pData)
    return;
  // Every Band call below reads m_pMusic, so it has to be replaced before any control is filled.
  m_pMusic = m_pData->GetMusic(MusicInputOfSource(g_nCurSource));
  m_bAllOff = m_pMusic->UpdateAllOff();
  m_btn[IN_BTN_BYPASS_ALL].SetCheck(m_bAllOff);
  m_bGeqMode = m_pMusic->GetFreqLock() != 0;
  m_btn[IN_BTN_EQ_MODE].SetCheck(m_bGeqMode);
  ShowGeqLayout(m_bGeqMode);
  for (int k = 0; k < INPUT_BANDS_SHOWN; ++k) {
    LoadBandControls(k);
    Band(k)->SetLinkedCtrl(&m_sld[k]);
    // Follows LoadBandControls because for a band that is off it replaces the stored gain just
    // loaded with 0.0.
    ShowBandOff(Band(k)->IsOff(), k);
  }
  HighlightBandLabel(0, FALSE);
  HighlightEdit(0, 0, FALSE);
  ShowSourceTitle();
  UpdateMixButton();
  m_Graph.SelectMusicChannel(MusicInputOfSource(g_nCurSource));
  m_Graph.SetMode(FSTATIC_MODE_MUSIC);
  LockEq();
}

// Refreshes a single band and marks it as the current one. Here the bypass-all state is worked out
// again, since this band may have changed it.
void CInPutDlg::LoadBand(int k) {
  if (k < 0 || k >= INPUT_BAND_COUNT || !Band(k))
    return;
  LoadBandControls(k);
  ShowBandOff(Band(k)->IsOff(), k);
  UpdateBypassAllButton();
  HighlightBandLabel(k, TRUE);
  HighlightEdit(k, 2, TRUE);
  // The flag is cleared as it is used, so the gain field takes the focus once for each time the
  // graph sets it.
  if (m_Graph.m_bMouseReleased) {
    m_Graph.m_bMouseReleased = FALSE;
    m_edtGain[k].SetFocus();
  }
}

// Changes only the display, not the filter. Switching back on merely clears the check, so the
// caller must have loaded the band's real gain beforehand.
void CInPutDlg::ShowBandOff(BOOL bOff, int k) {
  if (!bOff) {
    m_btnBypass[k].SetCheck(FALSE);
    return;
  }
  m_btnBypass[k].SetCheck(TRUE);
  m_edtGain[k].SetWindowText("0.0");
  // 200 is the code for 0.0 dB on the gain scale, matching the text above.
  m_spnGain[k].SetPos(200);
  m_sld[k].SetPos(200);
}

void CInPutDlg::UpdateBypassAllButton() {
  if (!m_pMusic)
    return;
  m_bAllOff = m_pMusic->UpdateAllOff();
  m_btn[IN_BTN_BYPASS_ALL].SetCheck(m_bAllOff);
}

// The mode number is added to a base id: mode 2 uses pictures 3102 and 3112 in Chinese, 3122 and
// 3132 otherwise. Callers keep s within range.
void CInPutDlg::SetMixPictures(int s) {
  if (g_bChinese)
    m_btn[IN_BTN_MIX].SetBitmaps(3100 + s, 3110 + s, 3110 + s);
  else
    m_btn[IN_BTN_MIX].SetBitmaps(3120 + s, 3130 + s, 3130 + s);
}

void CInPutDlg::UpdateMixButton() {
  const int s = g_InputModes.nMode >= 0 && g_InputModes.nMode <= KTV_INPUT_MODE_NONE ? g_InputModes.nMode
                                                                                     : KTV_INPUT_MODE_NONE;
  SetMixPictures(s);
  // This only sets a check and never clears the other button; ReloadSystemState clears both before
  // it calls this function.
  if (g_SysBlock.pc_source_set[3] == 0)
    m_btn[IN_BTN_HI_1WAY].SetCheck(TRUE);
  else if (g_SysBlock.pc_source_set[3] == 1)
    m_btn[IN_BTN_HI_2WAY].SetCheck(TRUE);
}

void CInPutDlg::ShowSourceTitle() {
  // Anything outside 0..6 counts as 6. Source 3 gives picture 455, or 462 in Chinese; an unknown
  // source gives 458 or 465.
  const int s = g_nCurSource >= 0 && g_nCurSource <= 6 ? g_nCurSource : 6;
  const UINT nId = (g_bChinese ? 459 : 452) + s;
  m_btn[IN_BTN_TITLE].SetDisabledBitmaps(nId, nId);
}

void CInPutDlg::ClearAuxModeButtons() {
  m_btn[IN_BTN_AUX_2CH].SetCheck(FALSE);
  m_btn[IN_BTN_AUX_4CH].SetCheck(FALSE);
  m_btn[IN_BTN_AUX_6CH].SetCheck(FALSE);
}

void CInPutDlg::HighlightBandLabel(int k, BOOL bOn) {
  // The previous label returns to black first, so at most one label is red. With bOn FALSE that is
  // all that happens and k is ignored.
  if (m_pHiLabel)
    m_pHiLabel->SetFontStyle("", 14, kBlack, 1);
  m_pHiLabel = nullptr;
  if (bOn && k >= 0 && k < INPUT_BAND_COUNT) {
    m_lblBand[k].SetFontStyle("", 14, kRed, 1);
    m_pHiLabel = &m_lblBand[k];
  }
}

void CInPutDlg::SelectBand(int k) {
  HighlightBandLabel(k, TRUE);
  m_Graph.Redraw(k);
}

// nKind chooses the field: 0 frequency, 1 Q, 2 gain. Turning off ignores k and nKind and clears
// whichever field is marked.
void CInPutDlg::HighlightEdit(int k, int nKind, BOOL bOn) {
  if (!bOn) {
    if (m_pHiEdit)
      m_pHiEdit->SetHighlight(FALSE);
    m_pHiEdit = nullptr;
    return;
  }
  CNumEdit *pNew = nullptr;
  if (k >= 0 && k < INPUT_BAND_COUNT)
    pNew = nKind == 0 ? &m_edtFreq[k] : nKind == 1 ? &m_edtQ[k] : nKind == 2 ? &m_edtGain[k] : nullptr;
  if (pNew) {
    if (m_pHiEdit && m_pHiEdit != pNew)
      m_pHiEdit->SetHighlight(FALSE);
    m_pHiEdit = pNew;
  }
  // An invalid band or kind leaves pNew null, so the field marked earlier simply stays marked.
  if (m_pHiEdit)
    m_pHiEdit->SetHighlight(TRUE);
}

// Switches between the two recorded layouts. In the graphic layout the frequency and Q fields are
// hidden, the gain field takes the frequency field's place and the slider grows into the freed
// space. The stored band values are not touched.
void CInPutDlg::ShowGeqLayout(BOOL bGeq) {
  for (int k = 0; k < INPUT_BANDS_SHOWN; ++k) {
    const UINT nShow = bGeq ? SW_HIDE : SW_SHOW;
    m_edtFreq[k].ShowWindow(nShow);
    m_edtQ[k].ShowWindow(nShow);
    const CRect &rcGain = bGeq ? m_rcFreqEdit[k] : m_rcGainEdit[k];
    m_edtGain[k].SetWindowPos(nullptr, rcGain.left, rcGain.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect &rcSlider = bGeq ? m_rcTallSlider[k] : m_rcSlider[k];
    // The first and last columns have channel pictures of their own; the ones between share a
    // third.
    const UINT nChannel = bGeq ? (k == 0 ? 621 : k == INPUT_BANDS_SHOWN - 1 ? 622 : 620)
                               : (k == 0 ? 624 : k == INPUT_BANDS_SHOWN - 1 ? 625 : 623);
    m_sld[k].SetWindowPos(nullptr, rcSlider.left, rcSlider.top, rcSlider.Width(), rcSlider.Height(), SWP_NOZORDER);
    m_sld[k].SetBitmapThumb(626, 627, TRUE, 0xFF000000);
    m_sld[k].SetBitmapChannel(nChannel, nChannel);
  }
  m_btn[IN_BTN_ROW_CAPTION].ShowWindow(bGeq ? SW_SHOW : SW_HIDE);
}

void CInPutDlg::SetInputButtonPictures(BOOL bScene) {
  for (int i = 0; i < INPUT_SOURCE_COUNT; ++i) {
    // Picture ids follow a fixed pattern: source 2 in English uses 8102, 8112 and 8122. With
    // bScene set, 8212 replaces only the last three pictures.
    const UINT n = g_bChinese ? 8130 + i : 8100 + i, h = n + 10, p = n + 20;
    const UINT c = bScene ? (g_bChinese ? 8200 + i : 8210 + i) : p;
    SourceButton(i).SetBitmaps(n, h, p, c, c, c);
  }
}

void CInPutDlg::EnableEqControls(BOOL bEnable) {
  m_btn[IN_BTN_BYPASS_ALL].EnableWindow(bEnable);
  m_btn[IN_BTN_EQ_MODE].EnableWindow(bEnable);
  m_btn[IN_BTN_RESET_EQ].EnableWindow(bEnable);
  for (int k = 0; k < INPUT_BAND_COUNT; ++k) {
    m_btnBypass[k].EnableWindow(bEnable);
    m_edtFreq[k].EnableWindow(bEnable);
    m_edtQ[k].EnableWindow(bEnable);
    m_edtGain[k].EnableWindow(bEnable);
    m_sld[k].Enable(bEnable);
    m_lblBand[k].EnableWindow(bEnable);
  }
}

void CInPutDlg::ApplySceneLock() {
  // Fetches the input again but does not reload the band fields; LoadInput is what fills those.
  if (m_pData)
    m_pMusic = m_pData->GetMusic(MusicInputOfSource(g_nCurSource));
  if (m_pMusic)
    m_bGeqMode = m_pMusic->GetFreqLock() != 0;
  SetInputButtonPictures(g_SysBlock.system_data[4] != 0);
  LockEq();
}

// The equaliser is locked while a scene is active and for a source that shows another
// input's equaliser.
void CInPutDlg::LockEq() {
  const BOOL bEditable = g_SysBlock.system_data[4] == 0 && SourceOwnsEq(g_nCurSource);
  EnableEqControls(bEditable);
  if (!bEditable) {
    // Fields that can no longer be edited should not keep a mark from before the lock.
    HighlightBandLabel(0, FALSE);
    HighlightEdit(0, 0, FALSE);
  }
  m_Graph.EnableGraph(bEditable);
}

// Picks each button's pictures by g_bChinese. A row holds six normal ids and two for the disabled
// state, where a leading 0 means that the button has no disabled pictures.
void CInPutDlg::ApplyLanguage() {
  struct SKIN {
    int nButton;
    UINT cn[6], cnOff[2], en[6], enOff[2];
  };
  static const SKIN kSkins[] = {
      {IN_BTN_RESET_EQ, {7004, 7003, 7003, 7004, 7003, 7003}, {7012, 7013}, {359, 360, 360, 359, 360, 360}, {7022, 7023}},
      {IN_BTN_BYPASS_ALL, {7000, 7005, 7005, 7002, 7001, 7001}, {7010, 7011}, {8820, 8821, 8821, 8822, 8823, 8823}, {7020, 7021}},
      {IN_BTN_EQ_MODE, {744, 747, 747, 746, 745, 745}, {753, 755}, {740, 743, 743, 742, 741, 741}, {749, 751}},
      {IN_BTN_AUX_2CH, {4420, 4421, 4422, 4422, 4422, 4422}, {0, 0}, {679, 680, 681, 681, 681, 681}, {0, 0}},
      {IN_BTN_AUX_4CH, {4423, 4424, 4425, 4425, 4425, 4425}, {0, 0}, {682, 683, 684, 684, 684, 684}, {0, 0}},
      {IN_BTN_AUX_6CH, {4426, 4427, 4428, 4428, 4428, 4428}, {0, 0}, {685, 686, 687, 687, 687, 687}, {0, 0}},
      {IN_BTN_HI_1WAY, {3140, 3141, 3142, 3142, 3142, 3142}, {0, 0}, {3150, 3151, 3152, 3152, 3152, 3152}, {0, 0}},
      {IN_BTN_HI_2WAY, {3143, 3144, 3145, 3145, 3145, 3145}, {0, 0}, {3153, 3154, 3155, 3155, 3155, 3155}, {0, 0}},
  };
  for (const SKIN &s : kSkins) {
    const UINT *p = g_bChinese ? s.cn : s.en;
    const UINT *d = g_bChinese ? s.cnOff : s.enOff;
    m_btn[s.nButton].SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
    if (d[0])
      m_btn[s.nButton].SetDisabledBitmaps(d[0], d[1]);
  }
  SetInputButtonPictures(g_SysBlock.system_data[4] != 0);
  SetMixPictures(g_InputModes.nMode >= 0 && g_InputModes.nMode <= 6 ? g_InputModes.nMode : 6);
  // The caption's check state carries the language here, not a choice by the user.
  m_btn[IN_BTN_ROW_CAPTION].SetCheck(g_bChinese);
  ShowSourceTitle();
  m_ModeBar.RepaintButtons();
  Invalidate(TRUE);
}

// Relies on g_nSubMode and g_nCurSource still holding the values of the last refresh: it shows the
// buttons hidden for that sub-mode and unchecks that source's button.
void CInPutDlg::ReloadSystemState() {
  SetMixPictures(g_InputModes.nMode >= 0 && g_InputModes.nMode <= 6 ? g_InputModes.nMode : 6);
  m_btn[IN_BTN_HI_1WAY].SetCheck(FALSE);
  m_btn[IN_BTN_HI_2WAY].SetCheck(FALSE);
  if (g_SysBlock.pc_source_set[3] == 0)
    m_btn[IN_BTN_HI_1WAY].SetCheck(TRUE);
  else if (g_SysBlock.pc_source_set[3] == 1)
    m_btn[IN_BTN_HI_2WAY].SetCheck(TRUE);
  // Runs before the sub-mode buttons are shown, as it places the buttons according to the
  // installed set.
  LayoutInputButtons();
  if (g_nSubMode == 1)
    SourceButton(5).ShowWindow(SW_SHOW);
  if (g_nSubMode == 2) {
    SourceButton(4).ShowWindow(SW_SHOW);
    SourceButton(5).ShowWindow(SW_SHOW);
  }
  UncheckSourceButton(g_nCurSource);
  UpdateMixButton();
}

void CInPutDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, g_bChinese ? m_bmpBackCn : m_bmpBackEn);
  // Must follow the background painting, because the bar copies its own background out of this DC.
  if (m_ModeBar.GetSafeHwnd())
    m_ModeBar.CaptureBackground(&dc);
}

// ---- keyboard --------------------------------------------------------------------------

BOOL CInPutDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message != WM_KEYDOWN)
    return CDialog::PreTranslateMessage(pMsg);
  CWnd *pFocus = CWnd::GetFocus();
  switch (pMsg->wParam) {
    case VK_RETURN:
      if (CEdit::IsEditWindow(pFocus)) {
        const WPARAM id = static_cast<WPARAM>(pFocus->GetDlgCtrlID());
        // In the graphic layout Enter moves like the right arrow; otherwise it posts a commit,
        // whose next field comes from InputCommitNext.
        if (m_btn[IN_BTN_EQ_MODE].GetCheck())
          PostEditNavigate(*this, VK_RIGHT);
        else
          PostMessage(WM_EDIT_COMMIT, id, 0);
      }
      // FALSE without calling the base class lets the key go on to the control but prevents the
      // dialog's default handling of it.
      return FALSE;
    case VK_TAB:
      PostEditNavigate(*this, VK_TAB);
      return FALSE;
    case VK_ESCAPE:
      SetFocus();
      return FALSE;
    default:
      return CDialog::PreTranslateMessage(pMsg);
  }
}

void CInPutDlg::FocusEdit(int nId) {
  // 0 means there is no further field in that direction, so focus and selection stay.
  if (!nId)
    return;
  if (CWnd *p = GetDlgItem(nId))
    p->SetFocus();
  // A field belonging to a band also makes that band current, in its label and in the graph.
  const int k = InputEditBand(nId);
  if (k >= 0)
    SelectBand(k);
}

LRESULT CInPutDlg::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  const int nId = static_cast<int>(wParam);
  const bool bGeq = m_btn[IN_BTN_EQ_MODE].GetCheck() != 0;
  // 37 and 39 are the left and right arrow codes. The graphic flag matters because the frequency
  // and Q fields are hidden in that layout.
  if (lParam == 37)
    FocusEdit(InputNavPrevious(nId, bGeq));
  else if (lParam == 39)
    FocusEdit(InputNavNext(nId, bGeq));
  CRect rcGraph, rcClient;
  m_Graph.GetWindowRect(&rcGraph);
  m_Graph.GetClientRect(&rcClient);
  POINT pt;
  // A pointer resting on the graph is moved to the graph's left edge, one client height below its
  // top.
  if (::GetCursorPos(&pt) && rcGraph.PtInRect(pt))
    ::SetCursorPos(rcGraph.left, rcGraph.top + rcClient.bottom);
  return 0;
}

LRESULT CInPutDlg::OnEditCommit(WPARAM wParam, LPARAM) {
  FocusEdit(InputCommitNext(static_cast<int>(wParam)));
  return 0;
}

void CInPutDlg::FocusFirstIfNoEdit() {
  if (CEdit::IsEditWindow(CWnd::GetFocus()))
    return;
  // Starts from the id just before the first visible field and asks for a step to the right. The
  // message is posted, so the two calls below run before the focus moves.
  PostMessage(WM_EDIT_NAVIGATE, (m_bGeqMode ? IDC_IN_GAIN_EDIT : IDC_IN_FREQ_EDIT) - 1, 39);
  HighlightEdit(0, 0, FALSE);
  SelectBand(0);
}
