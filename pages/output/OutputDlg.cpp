/*
 * Builds the output page and routes its events: it binds the template's controls to members, gives
 * each its range, font and pictures, and passes notifications to the handlers. The order matters
 * at start-up: OnInitDialog lets the base class bind the controls first, and only then does
 * SetupControls work on them. SetOutputData connects the page and its graph to the model.
 * ApplyLanguage can run again at each language change, because it replaces texts and pictures but
 * keeps the choices made in the lists. Notifications that carry a code in wParam, such as those of
 * the drop-downs, are sorted out by a switch, the rest by the message map.
 */
#include "pages/output/OutputDlg.h"

#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "pages/output/OutputPageTexts.h"
#include "res/resource.h"

namespace {

const COLORREF kLabelColour = RGB(79, 78, 78);
const int kLabelHeight = 14;

// Images (normal, hover, pressed) of the 24 position buttons, by position k = id - 4600.
const UINT kSpeakerImages[SPEAKER_POSITIONS][3] = {
    {7123, 7124, 7125}, {7120, 7121, 7122}, {7123, 7124, 7125},  // centre woofer, tweeter, full
    {7106, 7107, 7108}, {7103, 7104, 7105}, {7100, 7101, 7102},  // front left woofer, mid, tweeter
    {7103, 7104, 7105}, {7103, 7104, 7105}, {7103, 7104, 7105},  // front left mid-tw, mid-wf, full
    {7116, 7117, 7118}, {7113, 7114, 7115}, {7110, 7111, 7112},  // front right woofer, mid, tweeter
    {7113, 7114, 7115}, {7113, 7114, 7115}, {7113, 7114, 7115},  // front right mid-tw, mid-wf, full
    {7106, 7107, 7108}, {7100, 7101, 7102}, {7116, 7117, 7118},  // rear left woofer, rear left tw, rear right wf
    {7110, 7111, 7112}, {7106, 7107, 7108}, {7116, 7117, 7118},  // rear right tw, rear left full, rear right full
    {585, 586, 587},    {588, 589, 590},    {582, 583, 584},     // left, right and mono subwoofer
};

}  // namespace

// Both ends of a range are inclusive, hence the "- 1", and a range handler gets the control id,
// from which it can tell the row or position. An edit and its spin mostly share one handler; the
// delay and phase fields have separate ones for the two. Code 0 in ON_CONTROL has the same value
// as BN_CLICKED.
BEGIN_MESSAGE_MAP(COutputDlg, CDialog)
  ON_CONTROL_RANGE(0, IDC_BAND_FREQ, IDC_BAND_FREQ + EQ_BAND_ROWS - 1, OnBandFreq)
  ON_CONTROL_RANGE(0, IDC_BAND_FREQ_SPIN, IDC_BAND_FREQ_SPIN + EQ_BAND_ROWS - 1, OnBandFreq)
  ON_CONTROL_RANGE(0, IDC_BAND_Q, IDC_BAND_Q + EQ_BAND_ROWS - 1, OnBandQ)
  ON_CONTROL_RANGE(0, IDC_BAND_Q_SPIN, IDC_BAND_Q_SPIN + EQ_BAND_ROWS - 1, OnBandQ)
  ON_CONTROL_RANGE(0, IDC_BAND_GAIN, IDC_BAND_GAIN + EQ_BAND_ROWS - 1, OnBandGain)
  ON_CONTROL_RANGE(0, IDC_BAND_GAIN_SPIN, IDC_BAND_GAIN_SPIN + EQ_BAND_ROWS - 1, OnBandGain)
  ON_BN_EVERY_CLICK_RANGE(IDC_BAND_BYPASS, IDC_BAND_BYPASS + EQ_BAND_ROWS - 1, OnBandBypass)
  ON_BN_EVERY_CLICK(IDC_ALL_BYPASS, OnAllBypass)
  ON_CONTROL(0, IDC_HPF_FREQ, OnHpfFreq)
  ON_CONTROL(0, IDC_HPF_FREQ_SPIN, OnHpfFreq)
  ON_CONTROL(0, IDC_LPF_FREQ, OnLpfFreq)
  ON_CONTROL(0, IDC_LPF_FREQ_SPIN, OnLpfFreq)
  ON_MESSAGE(WM_COMBOXBTN_SELCHANGE, OnComboSelChange)
  ON_MESSAGE(WM_EQGRAPH_CHANGE, OnEqGraphChange)
  ON_MESSAGE(WM_EQGRAPH_KILLFOCUS, OnIgnored)
  ON_MESSAGE(WM_EQGRAPH_SELECT, OnEqGraphSelect)
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMoved)
  ON_MESSAGE(WM_CTRL_MOUSEMOVE, OnIgnored)
  // Positions, level, delay, polarity, delay links, link groups, equaliser mode.
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SPEAKER, IDC_SPEAKER + SPEAKER_POSITIONS - 1, OnSpeakerButton)
  ON_CONTROL_RANGE(0, IDC_SPEAKER_DELAY, IDC_SPEAKER_DELAY + SPEAKER_POSITIONS - 1, OnSpeakerDelayField)
  ON_CONTROL_RANGE(0, IDC_SPEAKER_DELAY_SPIN, IDC_SPEAKER_DELAY_SPIN + SPEAKER_POSITIONS - 1, OnSpeakerDelayField)
  ON_BN_EVERY_CLICK_RANGE(IDC_UNIT_MS, IDC_UNIT_MS + 2, OnSpkUnit)
  ON_CONTROL(0, IDC_LEVEL, OnLevelEdit)
  ON_CONTROL(0, IDC_LEVEL_SPIN, OnLevelEdit)
  ON_CONTROL(0, IDC_DELAY, OnDelayEdit)
  ON_CONTROL(0, IDC_DELAY_SPIN, OnDelaySpin)
  ON_BN_EVERY_CLICK(IDC_POLARITY, OnPhaseButton)
  ON_BN_EVERY_CLICK(IDC_PAIR_LINK, OnPairDelayLink)
  ON_BN_EVERY_CLICK(IDC_ALL_LINK, OnAllDelayLink)
  ON_BN_CLICKED(IDC_GEQ_MODE, OnGeqMode)
  ON_BN_CLICKED(IDC_RESET_EQ, OnResetEq)
  ON_MESSAGE(WM_RESET_LINK_MODE, OnResetLinkMode)
  ON_MESSAGE(WM_LINK_GROUPS_CHANGED, OnLinkGroupsChanged)
  ON_MESSAGE(WM_PASTE_CHANNEL, OnPasteChannel)
  ON_MESSAGE(WM_CHOICE_STRIP_CHANGED, OnChoiceStripChanged)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_EDIT_COMMIT, OnEditCommit)
  // Hidden fields, the mix-page button and destroy.
  ON_CONTROL(0, IDC_PHASE_ANGLE, OnPhaseAngleEdit)
  ON_CONTROL(0, IDC_PHASE_ANGLE_SPIN, OnPhaseAngleSpin)
  ON_CONTROL(0, IDC_PHASE_FREQ, OnPhaseFreqEdit)
  ON_CONTROL(0, IDC_PHASE_FREQ_SPIN, OnPhaseFreqSpin)
  ON_CONTROL(0, IDC_ALT_LEVEL, OnAltLevelEdit)
  ON_CONTROL(0, IDC_ALT_LEVEL_SPIN, OnAltLevelEdit)
  ON_CONTROL(0, IDC_DELAY_UNIT_EDIT, OnDelayMsEdit)
  ON_CONTROL(0, IDC_DELAY_UNIT_SPIN, OnDelayMsEdit)
  ON_CONTROL(0, IDC_DELAY_UNIT_EDIT + 1, OnDelayCmEdit)
  ON_CONTROL(0, IDC_DELAY_UNIT_SPIN + 1, OnDelayCmEdit)
  ON_CONTROL(0, IDC_DELAY_UNIT_EDIT + 2, OnDelayInchEdit)
  ON_CONTROL(0, IDC_DELAY_UNIT_SPIN + 2, OnDelayInchEdit)
  ON_MESSAGE(WM_NUMSPIN_DELAYSTEP, OnDelayStep)
  ON_BN_CLICKED(IDC_MIX_PAGE, OnShowMixPage)
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COutputDlg::COutputDlg(CWnd *pParent) : CDialog(IDD, pParent) { ResetLinkMasks(); }

COutputDlg::~COutputDlg() = default;

// Runs from CDialog::OnInitDialog. Until then the control members have no window behind them, so
// code that touches the controls has to wait for it.
void COutputDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  // Row i of each kind is the control with id base + i, so every block needs EQ_BAND_ROWS ids in a
  // row. The message map relies on the same layout: band 3's gain edit is IDC_BAND_GAIN + 3 and
  // lands in m_BandGainEdit[3].
  for (int i = 0; i < EQ_BAND_ROWS; ++i) {
    DDX_Control(pDX, IDC_BAND_LABEL + i, m_BandLabel[i]);
    DDX_Control(pDX, IDC_BAND_FREQ + i, m_BandFreqEdit[i]);
    DDX_Control(pDX, IDC_BAND_FREQ_SPIN + i, m_BandFreqSpin[i]);
    DDX_Control(pDX, IDC_BAND_Q + i, m_BandQEdit[i]);
    DDX_Control(pDX, IDC_BAND_Q_SPIN + i, m_BandQSpin[i]);
    DDX_Control(pDX, IDC_BAND_GAIN + i, m_BandGainEdit[i]);
    DDX_Control(pDX, IDC_BAND_GAIN_SPIN + i, m_BandGainSpin[i]);
    DDX_Control(pDX, IDC_BAND_SLIDER + i, m_BandGainSlider[i]);
    DDX_Control(pDX, IDC_BAND_BYPASS + i, m_BandBypassBtn[i]);
  }
  DDX_Control(pDX, IDC_ALL_BYPASS, m_AllBypassBtn);
  DDX_Control(pDX, IDC_GEQ_MODE, m_GeqModeBtn);
  DDX_Control(pDX, IDC_RESET_EQ, m_ResetEqBtn);
  DDX_Control(pDX, IDC_EQ_GRAPH, m_EqGraph);
  DDX_Control(pDX, IDC_GEQ_CAPTION, m_GeqCaption);
  DDX_Control(pDX, IDC_HPF_FREQ, m_HpfFreqEdit);
  DDX_Control(pDX, IDC_HPF_FREQ_SPIN, m_HpfFreqSpin);
  DDX_Control(pDX, IDC_LPF_FREQ, m_LpfFreqEdit);
  DDX_Control(pDX, IDC_LPF_FREQ_SPIN, m_LpfFreqSpin);
  DDX_Control(pDX, IDC_HPF_FAMILY, m_HpfFamilyCmb);
  DDX_Control(pDX, IDC_HPF_SLOPE, m_HpfSlopeCmb);
  DDX_Control(pDX, IDC_LPF_FAMILY, m_LpfFamilyCmb);
  DDX_Control(pDX, IDC_LPF_SLOPE, m_LpfSlopeCmb);
  DDX_Control(pDX, IDC_HPF_ISO, m_HpfIsoCmb);
  DDX_Control(pDX, IDC_LPF_ISO, m_LpfIsoCmb);
  DDX_Control(pDX, IDC_LEVEL, m_LevelEdit);
  DDX_Control(pDX, IDC_LEVEL_SPIN, m_LevelSpin);
  DDX_Control(pDX, IDC_LEVEL_SLIDER, m_LevelSlider);
  DDX_Control(pDX, IDC_ALT_LEVEL, m_AltLevelEdit);
  DDX_Control(pDX, IDC_ALT_LEVEL_SPIN, m_AltLevelSpin);
  DDX_Control(pDX, IDC_ALT_LEVEL_SLIDER, m_AltLevelSlider);
  DDX_Control(pDX, IDC_DELAY, m_DelayEdit);
  DDX_Control(pDX, IDC_DELAY_SPIN, m_DelaySpin);
  DDX_Control(pDX, IDC_DELAY_UNIT, m_DelayUnitCmb);
  // Index u stands for the same unit in all three arrays: 0 is ms, 1 is cm and 2 is inch, the
  // order also used by DELAY_TYPES and the unit name lists.
  for (int u = 0; u < 3; ++u) {
    DDX_Control(pDX, IDC_DELAY_UNIT_EDIT + u, m_DelayUnitEdit[u]);
    DDX_Control(pDX, IDC_DELAY_UNIT_SPIN + u, m_DelayUnitSpin[u]);
    DDX_Control(pDX, IDC_UNIT_MS + u, m_UnitBtn[u]);
  }
  DDX_Control(pDX, IDC_POLARITY, m_PolarityBtn);
  DDX_Control(pDX, IDC_POLARITY_IND, m_PolarityInd);
  DDX_Control(pDX, IDC_PHASE_ANGLE, m_PhaseAngleEdit);
  DDX_Control(pDX, IDC_PHASE_ANGLE_SPIN, m_PhaseAngleSpin);
  DDX_Control(pDX, IDC_PHASE_FREQ, m_PhaseFreqEdit);
  DDX_Control(pDX, IDC_PHASE_FREQ_SPIN, m_PhaseFreqSpin);
  DDX_Control(pDX, IDC_PAIR_LINK, m_PairLinkBtn);
  DDX_Control(pDX, IDC_ALL_LINK, m_AllLinkBtn);
  // The index k is the position number that also selects the row in kSpeakerImages, so the button,
  // its delay field and its pictures stay matched.
  for (int k = 0; k < SPEAKER_POSITIONS; ++k) {
    DDX_Control(pDX, IDC_SPEAKER + k, m_SpeakerBtn[k]);
    DDX_Control(pDX, IDC_SPEAKER_DELAY + k, m_SpeakerDelayEdit[k]);
    DDX_Control(pDX, IDC_SPEAKER_DELAY_SPIN + k, m_SpeakerDelaySpin[k]);
  }
  DDX_Control(pDX, IDC_MIX_PAGE, m_MixPageBtn);
  DDX_Control(pDX, IDC_MODE, m_ModeBtn);
  DDX_Control(pDX, IDC_TITLE, m_Title);
  for (int s = 0; s < 3; ++s)
    DDX_Control(pDX, IDC_BITMAP_STATIC + s, m_BitmapStatic[s]);
}

BOOL COutputDlg::OnInitDialog() {
  // The base call performs the control exchange; SetupControls below would work on unbound members
  // if it came first.
  CDialog::OnInitDialog();
  m_pHotLabel = nullptr;
  m_pHotEdit = nullptr;
  SetupControls();
  return TRUE;
}

// Binds the graph to the data before it selects a channel in them. The graph starts on output 0
// whatever g_nCurOut holds, and the fields are not filled here; that is the job of
// LoadCurrentOutput. The page keeps the plain pointer, so the data must stay alive as long as the
// page uses them.
void COutputDlg::SetOutputData(CKTV_Data *pData) {
  m_pKtvData = pData;
  m_EqGraph.SetOwner(this);
  m_EqGraph.BindChannelData(pData, FSTATIC_MODE_OUTPUT);
  m_EqGraph.SelectOutputChannel(0);
  m_EqGraph.SetMode(FSTATIC_MODE_OUTPUT);
  m_pGraph = &m_EqGraph;
}

// The one place where the page is shown or hidden (the view and the page toggle call it).
void COutputDlg::ShowPage(int nCmdShow) { ShowWindow(nCmdShow); }

// ---- set-up -------------------------------------------------------------------------

namespace {

// Common set-up of a number field and its spin: nMin and nMax bound the spin's position, while
// dScale, dOffset and nType tell the edit how to show it.
void SetupPair(CNumEdit &edit, CNumSpin &spin, int nType, double dScale, double dOffset, int nMin, int nMax,
               CFont *pFont, int nLimit) {
  spin.SetBuddy(&edit);
  edit.SetScale(dScale);
  edit.SetOffset(dOffset);
  edit.SetDisplayType(nType, "");
  spin.SetRange(nMin, nMax);
  // A limit of 0 means that the edit's text length is left as it is; the band fields use this.
  if (nLimit > 0)
    edit.LimitText(nLimit);
  edit.SetFont(pFont);
}

}  // namespace

// Runs once, from OnInitDialog. It creates two child windows besides setting up the bound
// controls, so a second call would try to create them again.
void COutputDlg::SetupControls() {
  SetupLevelControls();
  SetupHiddenControls();
  SetupDropDowns();
  for (int i = 0; i < EQ_BAND_ROWS; ++i)
    SetupBandRow(i);
  for (int k = 0; k < SPEAKER_POSITIONS; ++k) {
    // Same type, range and text limit as the main delay field m_DelayEdit, so a position's field
    // takes the same values.
    SetupPair(m_SpeakerDelayEdit[k], m_SpeakerDelaySpin[k], NUMTYPE_DELAY_MS, 0.0, 0.0, 0, 960, &g_fontArial14, 5);
    m_SpeakerDelaySpin[k].SetPos(0);
  }
  for (int u = 0; u < 3; ++u) {
    m_UnitBtn[u].SetBitmaps(IDB_UNIT_NORMAL, IDB_UNIT_HOVER, IDB_UNIT_HOVER, IDB_UNIT_CHECKED, IDB_UNIT_HOVER,
                            IDB_UNIT_HOVER);
    // Only the ms button starts checked, which agrees with the speaker delay fields set to
    // NUMTYPE_DELAY_MS above.
    m_UnitBtn[u].SetCheck(u == 0);
    m_UnitBtn[u].SetFonts(&g_fontArial12, &g_fontArial12, &g_fontArial12);  // the page's own font is too small for Chinese
  }

  // The owner is set before Create, so it is already in place when the strip handles its creation
  // messages.
  m_ChannelLine.m_pOwnerPage = this;
  m_ChannelLine.Create(IDD_CHANNEL_LINE, this);
  // The strip is a child of the page, so these are page client coordinates: x runs from 1224 to
  // 1264 and y from 19 to 309.
  m_ChannelLine.MoveWindow(1224, 19, 40, 290);
  m_ChannelLine.ShowWindow(SW_SHOW);

  // The caption is a picture, not a switch: its check state carries the language, and
  // ApplyLanguage checks it for Chinese.
  m_GeqCaption.SetDisabledBitmaps(IDB_GEQ_CAPTION_OFF, IDB_GEQ_CAPTION_ON);
  // The delay choice strip is made but stays hidden; Ms is chosen.
  m_DelayChoice.Create(CDelayDlg::IDD, this);
  m_DelayChoice.ShowWindow(SW_HIDE);
  m_DelayChoice.SetChoice1(1);

  m_Title.SetFont(&g_fontArial16Bold);
  for (int k = 0; k < SPEAKER_POSITIONS; ++k) {
    m_SpeakerBtn[k].LoadPngImages(kSpeakerImages[k][0], kSpeakerImages[k][1], kSpeakerImages[k][2]);
    // The pressed picture serves all three checked states, so a checked position looks the same
    // whether or not the pointer is over it.
    m_SpeakerBtn[k].LoadCheckedPngImages(kSpeakerImages[k][2], kSpeakerImages[k][2], kSpeakerImages[k][2]);
  }
  CRect rc;
  // GetWindowRect gives screen coordinates, which are turned into the page's client coordinates,
  // those that MoveWindow takes for a child. Entries 0 and 1 both hold the place of button 1, and
  // entry 2 holds the place of button 0.
  m_SpeakerBtn[1].GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_rcCentre[0] = m_rcCentre[1] = rc;
  m_SpeakerBtn[0].GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_rcCentre[2] = rc;
}

// Each level field is tied to its slider in both directions, with one call on the edit and one on
// the slider; with one of them missing, only one side would know the other.
void COutputDlg::SetupLevelControls() {
  SetupPair(m_PhaseAngleEdit, m_PhaseAngleSpin, NUMTYPE_PHASE, 1.0, 20.0, 20, 200, &g_fontArial14, 6);
  SetupPair(m_PhaseFreqEdit, m_PhaseFreqSpin, NUMTYPE_FREQ, 20.0, 20.0, 20, 20000, &g_fontArial14, 6);
  m_PolarityInd.SetBitmapChannel(IDB_POLARITY_CHANNEL);
  // The indicator has the same thumb picture for both states, so it does not change its look when
  // active.
  m_PolarityInd.SetBitmapThumb(IDB_POLARITY_THUMB, IDB_POLARITY_THUMB);
  m_PolarityInd.SetMargin(28, 47, 15, 0);

  SetupPair(m_LevelEdit, m_LevelSpin, NUMTYPE_LEVEL_OFF, 0.1, 60.0, 0, 600, &g_fontArial14, 6);
  m_LevelSlider.SetBitmapChannel(IDB_OUT_LEVEL_CHANNEL, IDB_OUT_LEVEL_CHANNEL_ACTIVE);
  m_LevelSlider.SetBitmapThumb(IDB_OUT_LEVEL_THUMB, IDB_OUT_LEVEL_THUMB_ACTIVE);
  // The slider has the same range as the spin of the level field, 0 to 600, so that one position
  // means the same level in both. Change the two together.
  m_LevelSlider.SetRange(0, 600);
  m_LevelSlider.SetMargin(2, 2, 2, 5);
  m_LevelEdit.SetLinkedSlider(&m_LevelSlider);
  m_LevelSlider.SetLinkedEdit(&m_LevelEdit);

  SetupPair(m_AltLevelEdit, m_AltLevelSpin, NUMTYPE_LEVEL_OFF, 0.1, 60.0, 0, 600, &g_fontArial14, 6);
  m_AltLevelSlider.SetBitmapChannel(IDB_OUT_LEVEL_CHANNEL, IDB_ALT_LEVEL_CHANNEL_ACTIVE);
  m_AltLevelSlider.SetBitmapThumb(IDB_OUT_LEVEL_THUMB_ACTIVE, IDB_ALT_LEVEL_THUMB_ACTIVE, TRUE);
  m_AltLevelSlider.SetRange(0, 600);
  m_AltLevelSlider.SetMargin(11, 4, 1, 4);
  m_AltLevelSlider.EnableMoveNotify(TRUE);
  m_AltLevelEdit.SetLinkedSlider(&m_AltLevelSlider);
  m_AltLevelSlider.SetLinkedEdit(&m_AltLevelEdit);

  // The field starts as milliseconds at position 0, like the fields of the speaker map.
  SetupPair(m_DelayEdit, m_DelaySpin, NUMTYPE_DELAY_MS, 0.0, 0.0, 0, 960, &g_fontArial14, 5);
  m_DelaySpin.SetPos(0);
  SetupPair(m_HpfFreqEdit, m_HpfFreqSpin, NUMTYPE_FREQ, 0.0, 0.0, 20, 20000, &g_fontArial14, 7);
  SetupPair(m_LpfFreqEdit, m_LpfFreqSpin, NUMTYPE_FREQ, 0.0, 0.0, 20, 20000, &g_fontArial14, 7);
}

// A list that holds these items keeps them, and with them its choice: every load fills the
// slope list again for the language.
void COutputDlg::FillDropDown(CComBoxBtn &cmb, const char *const *ppszItems, int nCount) {
  if (cmb.Holds(ppszItems, nCount))
    return;
  // Clearing the list also drops its choice. A caller that wants to keep it reads GetCurSel before
  // the call and sets it again after, as ApplyLanguage does.
  cmb.ResetContent();
  for (int i = 0; i < nCount; ++i)
    cmb.AddString(ppszItems[i]);
}

void COutputDlg::SetupDropDowns() {
  // Pairs a list with the id it reports. That id comes back as wParam of WM_COMBOXBTN_SELCHANGE,
  // where OnComboSelChange picks the handler by it, so two lists must not share one.
  struct Drop {
    CComBoxBtn &cmb;
    int nNotify;
  };
  const Drop drops[] = {{m_HpfFamilyCmb, NID_HPF_FAMILY}, {m_LpfFamilyCmb, NID_LPF_FAMILY},
                        {m_HpfSlopeCmb, NID_HPF_SLOPE},   {m_LpfSlopeCmb, NID_LPF_SLOPE},
                        {m_HpfIsoCmb, NID_HPF_ISO},       {m_LpfIsoCmb, NID_LPF_ISO}};
  for (const Drop &d : drops) {
    d.cmb.SetBitmaps(IDB_OUT_DROP, IDB_OUT_DROP_OPEN);
    d.cmb.CreateDropList(this, d.nNotify);
    d.cmb.ResetContent();
    d.cmb.EnableMoveNotify(TRUE);
  }
  // These texts are only a start, with families in Chinese and slopes in English; ApplyLanguage
  // puts in the ones for the current language. The frequency lists have one label per band and the
  // same text in both languages.
  FillDropDown(m_HpfFamilyCmb, g_FamilyNamesCn, FILTER_FAMILY_COUNT);
  FillDropDown(m_LpfFamilyCmb, g_FamilyNamesCn, FILTER_FAMILY_COUNT);
  FillDropDown(m_HpfSlopeCmb, g_SlopeNamesEn, FILTER_SLOPE_COUNT);
  FillDropDown(m_LpfSlopeCmb, g_SlopeNamesEn, FILTER_SLOPE_COUNT);
  FillDropDown(m_HpfIsoCmb, g_IsoLabels, EQ_BAND_ROWS);
  FillDropDown(m_LpfIsoCmb, g_IsoLabels, EQ_BAND_ROWS);
  for (CComBoxBtn *p : {&m_HpfFamilyCmb, &m_LpfFamilyCmb, &m_HpfSlopeCmb, &m_LpfSlopeCmb})
    p->SetFont(&g_fontArial14);

  // The delay unit list is set up apart from the six above because it has pictures of its own. Its
  // three items follow the unit order ms, cm, inch.
  m_DelayUnitCmb.SetBitmaps(IDB_DELAY_DROP, IDB_DELAY_DROP_OPEN);
  m_DelayUnitCmb.CreateDropList(this, NID_DELAY_UNIT);
  FillDropDown(m_DelayUnitCmb, g_DelayUnitsEn, 3);
  m_DelayUnitCmb.EnableMoveNotify(TRUE);
}

// Sets up one band column; i must be within 0 to EQ_BAND_ROWS - 1, as it indexes every band array.
void COutputDlg::SetupBandRow(int i) {
  SetupPair(m_BandFreqEdit[i], m_BandFreqSpin[i], NUMTYPE_INT, 0.0, 0.0, 20, 20000, &g_fontArial12, 0);
  SetupPair(m_BandQEdit[i], m_BandQSpin[i], NUMTYPE_Q, 0.0, 0.0, 0, 295, &g_fontArial12, 0);
  // The gain spin runs from 80 to 320, which is 320 - 80 = 240 steps, as many as the slider's
  // range of 0 to 240 below. The middle of the spin, 200, therefore lies 120 steps above its lower
  // end, just as 120 is the middle of the slider. A change to one range needs the same change in
  // the other.
  SetupPair(m_BandGainEdit[i], m_BandGainSpin[i], NUMTYPE_LEVEL, 0.1, 20.0, 80, 320, &g_fontArial12, 0);
  // The band columns are narrow: the band edits give their inner margins to the digits.
  for (CNumEdit *p : {&m_BandFreqEdit[i], &m_BandQEdit[i], &m_BandGainEdit[i]})
    p->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  CBitmapSlider &sld = m_BandGainSlider[i];
  m_BandGainEdit[i].SetLinkedSlider(&sld);
  sld.SetBitmapChannel(IDB_BAND_CHANNEL, IDB_BAND_CHANNEL_ACTIVE);
  sld.SetBitmapThumb(IDB_BAND_THUMB, IDB_BAND_THUMB_ACTIVE, TRUE);
  sld.SetRange(0, 240);
  sld.SetValueMode(10);
  sld.SetMargin(6, 0, 1, 1);
  sld.EnableMoveNotify(TRUE);
  sld.SetLinkedEdit(&m_BandGainEdit[i]);
  // The caption's own text is handed back to it, so the wording stays that of the control and only
  // font, height and colour change.
  m_BandLabel[i].SetFontStyle(m_BandLabel[i].GetWindowText(), kLabelHeight, kLabelColour, 1);
  // The pictures named checked come first here and those named normal last, the reverse of the
  // unit buttons, which are of another class. Do not carry the argument order over from one to the
  // other.
  m_BandBypassBtn[i].SetBitmaps(IDB_BYPASS_CHECKED, IDB_BYPASS_CHECKED_HOVER, IDB_BYPASS_CHECKED_HOVER,
                                IDB_BYPASS_NORMAL, IDB_BYPASS_HOVER, IDB_BYPASS_HOVER);
  m_BandBypassBtn[i].EnableMoveNotify(TRUE);
}

// ---- language -----------------------------------------------------------------------

void COutputDlg::ApplyLanguage() {
  // One list with its texts in both languages. Both arrays must hold nCount items in the same
  // order, since the choice is carried over by index.
  struct Refill {
    CComBoxBtn &cmb;
    const char *const *ppszCn;
    const char *const *ppszEn;
    int nCount;
  };
  // The high-pass slope list is left out, because FillHpfSlopeList fills it and is called
  // separately below.
  const Refill lists[] = {{m_LpfFamilyCmb, g_FamilyNamesCn, g_FamilyNamesEn, FILTER_FAMILY_COUNT},
                          {m_LpfSlopeCmb, g_SlopeNamesCn, g_SlopeNamesEn, FILTER_SLOPE_COUNT},
                          {m_HpfFamilyCmb, g_FamilyNamesCn, g_FamilyNamesEn, FILTER_FAMILY_COUNT},
                          {m_DelayUnitCmb, g_DelayUnitsCn, g_DelayUnitsEn, 3}};
  for (const Refill &r : lists) {
    // The choice is read before the refill, which may clear it, and set again by index. With item
    // 2 chosen in Chinese, item 2 is chosen again in English.
    const int nSel = r.cmb.GetCurSel();
    FillDropDown(r.cmb, g_bChinese ? r.ppszCn : r.ppszEn, r.nCount);
    r.cmb.SetCurSel(nSel);
  }
  // The same save and restore around the method that fills this list.
  const int nHpfSlope = m_HpfSlopeCmb.GetCurSel();
  FillHpfSlopeList();
  m_HpfSlopeCmb.SetCurSel(nHpfSlope);
  // The strips' speaker popup follows the language.
  g_menuSpeaker.DestroyMenu();
  // The old menu is destroyed first: LoadMenu attaches a new handle to the global object, and the
  // old one would otherwise be lost.
  g_menuSpeaker.LoadMenu(g_bChinese ? IDR_SPEAKER_MENU_CN : IDR_SPEAKER_MENU_EN);
  ApplySkins();
  // The strip exists only after SetupControls has created it. It is given its own three choices
  // again, so its state does not change with the language.
  if (m_DelayChoice.GetSafeHwnd())
    m_DelayChoice.SetChoices(m_DelayChoice.GetChoice(1), m_DelayChoice.GetChoice(2), m_DelayChoice.GetChoice(3));
  m_GeqCaption.SetCheck(g_bChinese);
  // The unit buttons name their units as the delay unit list does.
  for (int u = 0; u < 3; ++u)
    m_UnitBtn[u].SetWindowText(g_bChinese ? g_DelayUnitsCn[u] : g_DelayUnitsEn[u]);
  for (CNumEdit *p : {&m_DelayUnitEdit[0], &m_DelayUnitEdit[1], &m_DelayUnitEdit[2], &m_AltLevelEdit, &m_LevelEdit})
    p->UpdateLanguage();
  // The mode picture depends on both language and source, so it has to be chosen again here.
  UpdateModeButton();
  // No erase is asked for, since OnPaint draws the background picture for the page.
  Invalidate(FALSE);
}

// Each branch dresses the same four buttons. A button added to one branch needs its set in the
// other too, or it would keep the pictures of the former language after a switch.
void COutputDlg::ApplySkins() {
  if (g_bChinese) {
    m_PolarityBtn.SetBitmaps(4380, 4381, 4383, 4383, 4384, 4380);
    m_ResetEqBtn.SetBitmaps(7004, 7003, 7003, 7004, 7003, 7003);
    m_AllBypassBtn.SetBitmaps(7002, 7001, 7001, 7000, 7005, 7005);
    m_GeqModeBtn.SetBitmaps(746, 745, 745, 744, 747, 747);
  } else {
    m_PolarityBtn.SetBitmaps(4370, 4371, 4373, 4373, 4374, 4370);
    m_ResetEqBtn.SetBitmaps(359, 360, 360, 359, 360, 360);
    m_AllBypassBtn.SetBitmaps(8822, 8823, 8823, 8820, 8821, 8821);
    m_GeqModeBtn.SetBitmaps(742, 741, 741, 740, 743, 743);
  }
  ApplyLinkButtonSkins();
}

void COutputDlg::SetModeButtonBitmap(int nSource) {
  // A source outside 0 to 3 has no picture, and before the button is bound there is no window to
  // give one to; in both cases the call does nothing.
  if (nSource < 0 || nSource > 3 || !m_ModeBtn.GetSafeHwnd())
    return;
  // The four pictures of a language have consecutive ids, so source 2 in English gives IDB_MODE_EN
  // + 2. The resource ids must keep this order.
  const UINT nId = (g_bChinese ? IDB_MODE_CN : IDB_MODE_EN) + nSource;
  // Both disabled pictures are the same, so the button's check state makes no difference to what
  // it shows.
  m_ModeBtn.SetDisabledBitmaps(nId, nId);
}

void COutputDlg::UpdateModeButton() { SetModeButtonBitmap(g_nCurSource); }

// ---- painting and colours ------------------------------------------------------------

void COutputDlg::OnPaint() {
  // CPaintDC must be made even if nothing were drawn: it validates the window, and without it
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_Back.Current());
}

// Reports the background as erased, so that Windows does not fill it before OnPaint draws the
// picture, which would flicker.
BOOL COutputDlg::OnEraseBkgnd(CDC *) { return TRUE; }

HBRUSH COutputDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  const int nId = pWnd ? pWnd->GetDlgCtrlID() : 0;
  // The test takes the family and slope lists as one run of ids. It holds only while these ids
  // stay together, with no other control's id between them.
  if (nId >= IDC_HPF_FAMILY && nId <= IDC_LPF_SLOPE) {
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    // In transparent mode text is drawn without filling its cells, so the white background colour
    // set above does not show behind the letters.
    pDC->SetBkMode(TRANSPARENT);
    // A stock brush belongs to the system and must not be deleted.
    return static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  }
  return hbr;
}

// ---- keys ---------------------------------------------------------------------------

BOOL COutputDlg::PreTranslateMessage(MSG *pMsg) {
  // Of all messages only key presses are looked at. The keys handled below return FALSE without
  // calling the base class, whose dialog handling would otherwise turn Tab and the arrows into its
  // own focus moves and Enter and Escape into OnOK and OnCancel. FALSE also means that the key
  // still reaches the focused control.
  if (pMsg->message != WM_KEYDOWN)
    return CDialog::PreTranslateMessage(pMsg);
  CWnd *pFocus = CWnd::GetFocus();
  const bool bEdit = CEdit::IsEditWindow(pFocus);
  const WPARAM nId = bEdit ? static_cast<WPARAM>(pFocus->GetDlgCtrlID()) : 0;
  switch (pMsg->wParam) {
    case VK_RETURN:
      // With the graphic mode button checked, Enter moves on as the right arrow does; otherwise it
      // asks for a commit and passes the id of the field. The request is posted, so it is handled
      // after this key message. Enter outside an edit does nothing here.
      if (bEdit) {
        if (m_GeqModeBtn.GetCheck())
          PostEditNavigate(*this, VK_RIGHT);
        else
          PostMessage(WM_EDIT_COMMIT, nId, 0);
      }
      return FALSE;
    case VK_TAB:
    case VK_RIGHT:
    case VK_LEFT:
      // The key code goes along with the request, because Tab and the two arrows share this branch
      // and it is what tells them apart.
      PostEditNavigate(*this, pMsg->wParam);
      return FALSE;
    case VK_ESCAPE:
      // Gives the focus to the page itself, which takes it away from the field being edited.
      SetFocus();
      return FALSE;
    default:
      return CDialog::PreTranslateMessage(pMsg);
  }
}

// ---- drop-downs ---------------------------------------------------------------------

LRESULT COutputDlg::OnComboSelChange(WPARAM wParam, LPARAM) {
  // An id that matches no case changes no setting, but the band highlight below is still cleared.
  switch (static_cast<int>(wParam)) {
    case NID_HPF_FAMILY: OnHpfFamily(); break;
    case NID_HPF_SLOPE: OnHpfSlope(); break;
    case NID_LPF_FAMILY: OnLpfFamily(); break;
    case NID_LPF_SLOPE: OnLpfSlope(); break;
    case NID_HPF_ISO: OnHpfFreqSelect(); break;
    case NID_LPF_ISO: OnLpfFreqSelect(); break;
    case NID_DELAY_UNIT: OnDelayUnitSelect(); break;
    default: break;
  }
  // Band -1 stands for no band: a choice in a drop-down belongs to the output as a whole, so no
  // band caption stays marked.
  HighlightBandLabel(-1, FALSE);
  return 0;
}

// Answers with 0 the notifications that the page takes no action on, so they do not go on to the
// default handling.
LRESULT COutputDlg::OnIgnored(WPARAM, LPARAM) { return 0; }
