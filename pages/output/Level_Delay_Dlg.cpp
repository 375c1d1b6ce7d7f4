/*
 * Builds the page's controls, fills them from the model and redraws them when language, unit,
 * input layout or selection changes. Creation binds and scales the controls before InitControls
 * sets their ranges, pictures and home places; LoadValues comes after that and needs m_pData.
 * LoadValues also fills m_DelaySlot, which leads from an output to the delay field, spin and icon
 * of its speaker code, while the spin's user data leads back to the output. Selection and group
 * locking work through that table, so a new speaker assignment reaches them with the next
 * LoadValues. Source, unit, language and system block are globals, read at the time of each call.
 */
#include "pages/output/Level_Delay_Dlg.h"

#include "controls/NumberStrip.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "framework/win/DC.h"
#include "pages/input/DialogScale.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
#include "res/resource.h"

#include <cstring>


namespace {

// Link buttons 6800..6811 and their six pictures (first id of a run of six).
const int kLinkImages[LD_LINK_COUNT] = {7340, 7400, 7390, 7410, 7350, 7430, 7420, 7440, 7360, 7370, 7330, 7380};

}  // namespace

int g_nLampLevel[LD_OUTPUT_STRIPS] = {};
CLevel_Delay_Dlg *g_pLevelDelayDlg = nullptr;

// One handler often serves several runs of ids: the music range takes in edits and spins, the
// output range runs from the edits to the phase buttons, and the handler works out strip and
// control from the id. Delay fields need two ranges because their edit ids are not one run.
BEGIN_MESSAGE_MAP(CLevel_Delay_Dlg, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND(IDC_LD_MASTER, OnMasterLevel)
  ON_COMMAND(IDC_LD_MASTER_SPIN, OnMasterLevel)
  ON_COMMAND(IDC_LD_MASTER_MUTE, OnMasterMute)
  ON_COMMAND_RANGE(IDC_LD_MUSIC, IDC_LD_MUSIC_SPIN + LD_MUSIC_STRIPS - 1, OnMusicCommand)
  ON_COMMAND_RANGE(IDC_LD_SOURCE, IDC_LD_SOURCE + LD_MUSIC_STRIPS - 1, OnSourceButton)
  ON_COMMAND_RANGE(IDC_LD_OUTPUT, IDC_LD_OUTPUT_PHASE + LD_OUTPUT_STRIPS - 1, OnOutputCommand)
  ON_COMMAND_RANGE(IDC_LD_DELAY_FIRST, IDC_LD_DELAY_SPIN + LD_DELAY_FIELDS - 1, OnDelayCommand)
  ON_COMMAND_RANGE(IDC_LD_DELAY_HIGH_FIRST, IDC_LD_DELAY_HIGH_LAST, OnDelayCommand)
  ON_COMMAND_RANGE(IDC_LD_UNIT, IDC_LD_UNIT + 2, OnUnitButton)
  ON_COMMAND_RANGE(IDC_LD_ICON, IDC_LD_ICON + LD_ICON_COUNT - 1, OnSpeakerIcon)
  ON_COMMAND_RANGE(IDC_LD_LINK, IDC_LD_LINK + LD_LINK_COUNT - 1, OnLinkButton)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMoved)
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
  ON_MESSAGE(WM_INPUT_SOURCE_REFRESH, OnSourceRefresh)
  ON_MESSAGE(WM_INPUT_TYPE_SYNC, OnInputTypeSync)
  ON_MESSAGE(WM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_NUMSPIN_DELAYSTEP, OnDelayStep)
END_MESSAGE_MAP()

CLevel_Delay_Dlg::CLevel_Delay_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

// Clears the global only while it still points here, so destroying an old page does not unregister
// a newer one.
CLevel_Delay_Dlg::~CLevel_Delay_Dlg() {
  if (g_pLevelDelayDlg == this)
    g_pLevelDelayDlg = nullptr;
}

void CLevel_Delay_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LD_MASTER, m_edtMaster);
  DDX_Control(pDX, IDC_LD_MASTER_SPIN, m_spnMaster);
  DDX_Control(pDX, IDC_LD_MASTER_SLIDER, m_sldMaster);
  DDX_Control(pDX, IDC_LD_MASTER_MUTE, m_btnMaster);
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k) {
    DDX_Control(pDX, IDC_LD_MUSIC + k, m_edtMusic[k]);
    DDX_Control(pDX, IDC_LD_MUSIC_SPIN + k, m_spnMusic[k]);
    DDX_Control(pDX, IDC_LD_MUSIC_SLIDER + k, m_sldMusic[k]);
    DDX_Control(pDX, IDC_LD_SOURCE + k, m_btnSource[k]);
  }
  // m_spnMusic has one element more than there are strips, so its last one is bound outside the
  // loop.
  DDX_Control(pDX, IDC_LD_MUSIC_SPIN + LD_MUSIC_STRIPS, m_spnMusic[LD_MUSIC_STRIPS]);
  for (int n = 0; n < LD_OUTPUT_STRIPS; ++n) {
    DDX_Control(pDX, IDC_LD_OUTPUT + n, m_edtOut[n]);
    DDX_Control(pDX, IDC_LD_OUTPUT_SPIN + n, m_spnOut[n]);
    DDX_Control(pDX, IDC_LD_OUTPUT_SLIDER + n, m_sldOut[n]);
    DDX_Control(pDX, IDC_LD_OUTPUT_ON + n, m_btnOn[n]);
    DDX_Control(pDX, IDC_LD_OUTPUT_PHASE + n, m_btnPhase[n]);
    DDX_Control(pDX, IDC_LD_ROLE + n, m_btnRole[n]);
    DDX_Control(pDX, IDC_LD_NO_SPEAKER + n, m_btnNoSpeaker[n]);
    DDX_Control(pDX, IDC_LD_LAMP + n, m_Lamp[n]);
  }
  // The edits take their ids from DelayFieldId because those are not consecutive; the spins are
  // numbered straight through.
  for (int k = 0; k < LD_DELAY_FIELDS; ++k) {
    DDX_Control(pDX, DelayFieldId(k), m_edtDelay[k]);
    DDX_Control(pDX, IDC_LD_DELAY_SPIN + k, m_spnDelay[k]);
  }
  for (int i = 0; i < LD_ICON_COUNT; ++i)
    DDX_Control(pDX, IDC_LD_ICON + i, m_btnIcon[i]);
  for (int i = 0; i < LD_LINK_COUNT; ++i)
    DDX_Control(pDX, IDC_LD_LINK + i, m_btnLink[i]);
  for (int u = 0; u < 3; ++u)
    DDX_Control(pDX, IDC_LD_UNIT + u, m_btnUnit[u]);
  DDX_Control(pDX, IDC_LD_LINKED_PICTURE, m_picLinked);
}

BOOL CLevel_Delay_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpBackEn.LoadBitmap(523);
  m_bmpBackCn.LoadBitmap(7030);
  g_pLevelDelayDlg = this;
  // Scaling has to come before InitControls, which records control positions that later MoveWindow
  // calls reuse. Recorded earlier, they would be unscaled places.
  ScaleDialogToPixels(this, kPxPerDluX, kPxPerDluY);
  InitControls();
  ClearLamps();
  m_edtMaster.SetFocus();
  return TRUE;
}

void CLevel_Delay_Dlg::InitControls() {
  m_picLinked.ShowWindow(SW_HIDE);
  // The master counts in whole steps with an offset of 60, so code 60 reads 0 dB and code 66 reads
  // +6 dB.
  static const NUMBER_FIELD kMasterField = {0, 66, 1.0, 60.0, NUMTYPE_LEVEL_DB_OFF, 6};
  static const STRIP_SLIDER kMasterSlider = {357, 358, 282, 0, 66, 0};
  static const int kMasterMargin[4] = {33, 10, 1, 7};
  InitNumberField(m_edtMaster, m_spnMaster, kMasterField);
  InitStripSlider(m_sldMaster, m_edtMaster, kMasterSlider, kMasterMargin);
  m_btnMaster.EnableMoveNotify(TRUE);

  // Every music and output strip: level code 0..600, shown in dB from -60.
  static const NUMBER_FIELD kLevelField = {0, 600, 0.1, 60.0, NUMTYPE_LEVEL_OFF, 6};
  static const STRIP_SLIDER kMusicSlider = {388, 387, 282, 0, 600, 0};
  static const int kMusicMargin[4] = {38, 0, 1, 2};
  // Strips 4 and 5 (AUX2, AUX3) have no music input behind them: they look like the others,
  // their level stays greyed, and their source buttons choose the source.
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k) {
    InitNumberField(m_edtMusic[k], m_spnMusic[k], kLevelField);
    InitStripSlider(m_sldMusic[k], m_edtMusic[k], kMusicSlider, kMusicMargin);
    // Starting pictures only; SkinSourceButtons replaces them according to language and scene
    // state.
    m_btnSource[k].SetBitmaps(4810 + k, 4820 + k, 4830 + k, 4830 + k, 4830 + k, 4830 + k);
    m_btnSource[k].EnableMoveNotify(TRUE);
  }
  // LoadValues enables just the strips below LD_MUSIC_INPUTS, so this greying outlasts each load.
  for (int k = LD_MUSIC_INPUTS; k < LD_MUSIC_STRIPS; ++k) {
    m_edtMusic[k].EnableWindow(FALSE);
    m_sldMusic[k].Enable(FALSE);
  }
  // LayoutInputStrips moves a strip by giving it another strip's rectangles, so these are taken
  // while each strip still stands in its own place.
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k) {
    m_rcInputStrip[k][0] = PlaceOf(this, m_sldMusic[k]);
    m_rcInputStrip[k][1] = PlaceOf(this, m_edtMusic[k]);
    m_rcInputStrip[k][2] = PlaceOf(this, m_btnSource[k]);
  }
  static const STRIP_SLIDER kOutSlider = {539, 538, 282, 0, 600, 0};
  static const int kOutMargin[4] = {35, 4, 1, 4};
  for (int n = 0; n < LD_OUTPUT_STRIPS; ++n) {
    InitNumberField(m_edtOut[n], m_spnOut[n], kLevelField);
    InitStripSlider(m_sldOut[n], m_edtOut[n], kOutSlider, kOutMargin);
    m_btnOn[n].SetBitmaps(529, 530, 531, 526, 527, 528);
    m_btnOn[n].SetDisabledBitmaps(4376, 4377);
    m_btnOn[n].EnableMoveNotify(TRUE);
    m_btnPhase[n].SetBitmaps(4370, 4371, 4372, 4373, 4374, 4375);
    m_btnPhase[n].SetDisabledBitmaps(4378, 4379);
    m_btnPhase[n].EnableMoveNotify(TRUE);
    m_Lamp[n].RecalcLayout();
    m_btnNoSpeaker[n].SetDisabledBitmaps(4200, 4200);
  }
  // Codes start at 1 because 0 means no speaker. The slot pointer is used untested, so each code
  // below LD_SPEAKER_CODES must have an entry.
  for (int nCode = 1; nCode < LD_SPEAKER_CODES; ++nCode) {
    const LD_SPEAKER_SLOT *p = SpeakerSlotOfCode(nCode);
    CBtnPng &icon = Icon(nCode);
    icon.LoadPngImages(p->nImage[0], p->nImage[1], p->nImage[2]);
    // A checked icon uses its third picture in all three states, so a selected speaker looks the
    // same whether or not the mouse is on it.
    icon.LoadCheckedPngImages(p->nImage[2], p->nImage[2], p->nImage[2]);
    icon.EnableMoveNotify(TRUE);
  }
  // The places of the controls for the centre positions. Both rows start out equal;
  // BindSpeakerSlot restores from row 1.
  CWnd *pCentre[4] = {&Icon(19), &Icon(20), &m_edtDelay[6], &m_edtDelay[7]};
  for (int i = 0; i < 4; ++i)
    m_rcCentre[0][i] = m_rcCentre[1][i] = PlaceOf(this, *pCentre[i]);
  for (int i = 0; i < LD_LINK_COUNT; ++i) {
    const UINT b = static_cast<UINT>(kLinkImages[i]);
    m_btnLink[i].LoadSixPngImages(b, b + 1, b + 2, b + 3, b + 4, b + 5);
  }
  // Edit and spin are tied both ways: the edit's step button drives spin k, and the spin has the
  // edit as its buddy. The spin holds the delay within 0..KTV_DELAY_MAX.
  for (int k = 0; k < LD_DELAY_FIELDS; ++k) {
    CNumEdit &e = m_edtDelay[k];
    e.CreateStepButton(5800 + k);
    if (CSpinBtn *pStep = e.GetStepButton())
      pStep->SetBitmaps(800, 801, 802, 803);
    e.SetStepSpin(k, &m_spnDelay[k]);
    m_spnDelay[k].SetBuddy(&e);
    m_spnDelay[k].SetRange(0, KTV_DELAY_MAX);
    m_spnDelay[k].SetStepType(2);
    // Units count from 1 and display types from 0, so unit 2 becomes type 1. With a unit outside
    // 1..3 the field keeps its initial type.
    if (g_nDelayUnit >= 1 && g_nDelayUnit <= 3)
      e.SetDisplayType(g_nDelayUnit - 1, "");
    e.LimitText(10);
    e.SetValue(0);
  }
  // The order of this list is the order in which keyboard navigation walks the controls.
  for (int i = 0; i < LD_NAV_COUNT; ++i)
    m_nNavId[i] = NavIdAt(i);
}

void CLevel_Delay_Dlg::ClearLamps() {
  for (CSLamp &l : m_Lamp)
    l.Clear();
}

// An index out of range gives 0, the same answer as an output without a speaker, so callers need
// no range test of their own.
int CLevel_Delay_Dlg::SpeakerCode(int n) const {
  return n >= 0 && n < KTV_OUT_COUNT ? g_SpeakerAssign.bySlotCode[n] : 0;
}

// Copies the model into the controls and does nothing before m_pData is set. It first shows or
// hides whole sets of controls and then corrects single ones, so the order of the blocks matters.
void CLevel_Delay_Dlg::LoadValues() {
  if (!m_pData)
    return;
  // The master level is a two-byte value at the start of system_data; memcpy reads it without
  // depending on alignment.
  short nMaster = 0;
  std::memcpy(&nMaster, &g_SysBlock.system_data[0], sizeof(nMaster));
  m_spnMaster.SetPos(nMaster);
  m_sldMaster.SetPos(nMaster);
  m_btnMaster.SetCheck(g_SysBlock.system_data[6] != 0);
  m_picLinked.ShowWindow(g_bOutLinked ? SW_SHOW : SW_HIDE);
  for (int k = 0; k < LD_MUSIC_INPUTS; ++k) {
    const int v = m_pData->GetMusic(k)->GetLevel();
    m_spnMusic[k].SetPos(v);
    m_sldMusic[k].SetPos(v);
    m_spnMusic[k].EnableWindow(TRUE);
    m_sldMusic[k].Enable(TRUE);
  }
  ShowExtraInputStrips();
  // Reset directly, not through SelectOutput, since the icons are all unchecked further down.
  m_nCurOutput = -1;
  for (int n = 0; n < LD_OUTPUT_STRIPS; ++n) {
    CKTV_OutData *pOut = m_pData->GetOutput(n);
    m_spnOut[n].SetPos(pOut->GetLevel());
    m_sldOut[n].SetPos(pOut->GetLevel());
    m_edtOut[n].ShowWindow(SW_SHOW);
    m_sldOut[n].ShowWindow(SW_SHOW);
    m_btnOn[n].ShowWindow(SW_SHOW);
    m_btnPhase[n].ShowWindow(SW_SHOW);
    m_btnOn[n].SetCheck(pOut->GetOn() != 0);
    m_btnPhase[n].SetCheck(pOut->GetPhase() != 0);
    // The role picture is the set's base plus the speaker code: code 5 gives 4205, or 4235 in
    // Chinese.
    const UINT nRole = (g_bChinese ? 4230 : 4200) + static_cast<UINT>(SpeakerCode(n));
    m_btnRole[n].SetDisabledBitmaps(nRole, nRole);
  }
  // Must follow the loop above, which shows each strip's controls; this call hides those of
  // outputs without a speaker.
  ShowOutputStrips();
  // Fields start hidden and writable. RefreshLinkButtons only ever locks fields, so the lock of a
  // link that is now off has to be lifted here.
  for (CNumEdit &e : m_edtDelay) {
    e.ShowWindow(SW_HIDE);
    e.SetReadOnly(FALSE);
  }
  for (CBtnPng &icon : m_btnIcon) {
    icon.ShowWindow(SW_HIDE);
    icon.SetCheck(FALSE);
  }
  // Outputs may share a field. Each pass overwrites the spin's user data and position together, so
  // the highest-numbered output sharing it is the one shown, and the two stay in agreement.
  for (int n = 0; n < KTV_OUT_COUNT; ++n) {
    BindSpeakerSlot(SpeakerCode(n), n);
    if (m_DelaySlot[n].pSpin)
      m_DelaySlot[n].pSpin->SetPos(m_pData->GetOutput(n)->GetDelay());
  }
  // Needs the finished m_DelaySlot table, through which it locks the fields of linked groups.
  RefreshLinkButtons();
  SetDelayUnit(g_nDelayUnit);
}

// Ties output n to the controls of its speaker code and shows them. A code without a slot leaves
// three null pointers, which the users of the table test for.
void CLevel_Delay_Dlg::BindSpeakerSlot(int nCode, int n) {
  const LD_SPEAKER_SLOT *p = SpeakerSlotOfCode(nCode);
  if (!p) {
    m_DelaySlot[n] = DELAY_SLOT{nullptr, nullptr, nullptr};
    return;
  }
  const int k = p->nField;
  m_edtDelay[k].ShowWindow(SW_SHOW);
  Icon(nCode).ShowWindow(SW_SHOW);
  m_spnDelay[k].SetUserData(n);
  m_DelaySlot[n] = DELAY_SLOT{&m_edtDelay[k], &m_spnDelay[k], &Icon(nCode)};
  // Codes 19 to 21 share the centre area, so its two icons and two fields are put back at their
  // recorded places.
  if (nCode >= 19 && nCode <= 21) {
    CWnd *pCentre[4] = {&Icon(19), &Icon(20), &m_edtDelay[6], &m_edtDelay[7]};
    for (int i = 0; i < 4; ++i)
      pCentre[i]->MoveWindow(&m_rcCentre[1][i], TRUE);
  }
}

// Hides the edit, slider and buttons of an output without a speaker but never shows them again;
// LoadValues does that beforehand. Lamp and no-speaker picture are switched both ways.
void CLevel_Delay_Dlg::ShowOutputStrips() {
  for (int n = 0; n < LD_OUTPUT_STRIPS; ++n) {
    const BOOL bNone = SpeakerCode(n) == 0;
    if (bNone) {
      m_edtOut[n].ShowWindow(SW_HIDE);
      m_sldOut[n].ShowWindow(SW_HIDE);
      m_btnOn[n].ShowWindow(SW_HIDE);
      m_btnPhase[n].ShowWindow(SW_HIDE);
    }
    m_Lamp[n].ShowWindow(bNone ? SW_HIDE : SW_SHOW);
    m_btnNoSpeaker[n].ShowWindow(bNone ? SW_SHOW : SW_HIDE);
  }
}

void CLevel_Delay_Dlg::ShowMusicStrip(int k, BOOL bShow) {
  const int nCmd = bShow ? SW_SHOW : SW_HIDE;
  m_sldMusic[k].ShowWindow(nCmd);
  m_edtMusic[k].ShowWindow(nCmd);
  m_btnSource[k].ShowWindow(nCmd);
}

// Sub mode 0 shows both extra strips, 1 shows strip 4 alone and 2 hides both. Any other value
// leaves them as they are.
void CLevel_Delay_Dlg::ShowExtraInputStrips() {
  if (g_nSubMode < 0 || g_nSubMode > 2)
    return;
  ShowMusicStrip(4, g_nSubMode <= 1);
  ShowMusicStrip(5, g_nSubMode == 0);
}

// Moves each strip to the place MusicStripPlaces gives it: nPlace[2] == 1 puts strip 2 where strip
// 1 was at set-up. A place of -1 hides the strip, and other negative values leave its position
// alone. If no places are given, nothing changes.
void CLevel_Delay_Dlg::LayoutInputStrips() {
  int nPlace[LD_MUSIC_STRIPS];
  if (!MusicStripPlaces(g_SysBlock.pc_source_set[2], nPlace))
    return;
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k) {
    if (nPlace[k] == -1) {
      ShowMusicStrip(k, FALSE);
    } else if (nPlace[k] >= 0) {
      // Only strips 0 and 2 are shown again here; the others are moved but keep their visibility,
      // which for 4 and 5 is set by ShowExtraInputStrips.
      if (k == 0 || k == 2)
        ShowMusicStrip(k, TRUE);
      m_sldMusic[k].MoveWindow(&m_rcInputStrip[nPlace[k]][0], TRUE);
      m_edtMusic[k].MoveWindow(&m_rcInputStrip[nPlace[k]][1], TRUE);
      m_btnSource[k].MoveWindow(&m_rcInputStrip[nPlace[k]][2], TRUE);
    } else if (k == 0) {
      ShowMusicStrip(0, TRUE);
    }
  }
}

// Makes the buttons act as a radio group; a k outside the strips unchecks them all.
void CLevel_Delay_Dlg::CheckSourceButtons(int k) {
  for (int i = 0; i < LD_MUSIC_STRIPS; ++i)
    m_btnSource[i].SetCheck(i == k);
}

void CLevel_Delay_Dlg::RefreshInputLayout() {
  LayoutInputStrips();
  SkinSourceButtons();
  CheckSourceButtons(g_nCurSource);
}

void CLevel_Delay_Dlg::ShowLampLevels() {
  for (int n = 0; n < LD_OUTPUT_STRIPS; ++n)
    m_Lamp[n].SetLevel(g_nLampLevel[n]);
}

// Leaves the focus alone while an edit has it, so that typing is not interrupted.
void CLevel_Delay_Dlg::FocusMasterIfNoEdit() {
  if (CEdit::IsEditWindow(::GetFocus()))
    return;
  m_edtMaster.SetFocus();
  SelectOutput(-1);
}

// The scene flag in system_data[4] changes just the last three pictures. For strip 2 in English
// they are 4842 with a scene and 4832 without, after 4812, 4822 and 4832.
void CLevel_Delay_Dlg::SkinSourceButtons() {
  const BOOL bScene = g_SysBlock.system_data[4] != 0;
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k) {
    const UINT n = (g_bChinese ? 4850 : 4810) + k, h = n + 10, p = n + 20;
    const UINT c = bScene ? n + 30 : p;
    m_btnSource[k].SetBitmaps(n, h, p, c, c, c);
  }
}

// pMembers must hold KTV_OUT_COUNT entries. Entries outside the output range, and outputs without
// a delay field, are skipped.
void CLevel_Delay_Dlg::SetGroupReadOnly(const int *pMembers, BOOL b) {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const int m = pMembers[i];
    if (m >= 0 && m < KTV_OUT_COUNT && m_DelaySlot[m].pEdit)
      m_DelaySlot[m].pEdit->SetReadOnly(b);
  }
}

// A group state below 0 hides its button, 0 shows it unchecked, and 1 shows it checked and locks
// the members' fields. Nothing is unlocked here.
void CLevel_Delay_Dlg::RefreshLinkButtons() {
  struct SINGLE {
    int nId;
    const int *pState;
    const int *pMembers;
  };
  CSpeakerGroups &g = g_SpeakerGroups;
  const SINGLE kSingles[4] = {{IDC_LD_LINK + 10, &g.nCentreState, g.nCentreMember},
                              {IDC_LD_LINK + 8, &g.nRearLeftState, g.nRearLeftMember},
                              {IDC_LD_LINK + 9, &g.nRearRightState, g.nRearRightMember},
                              {IDC_LD_LINK + 11, &g.nSubState, g.nSubMember}};
  for (const SINGLE &s : kSingles) {
    CBtnPng *p = LinkButton(s.nId);
    p->ShowWindow(*s.pState < 0 ? SW_HIDE : SW_SHOW);
    p->SetCheck(*s.pState == 1);
    if (*s.pState == 1)
      SetGroupReadOnly(s.pMembers, TRUE);
  }
  struct FRONT {
    int nFirst;  // the button of way 4; ways 1..3 follow it
    int nState, nWay;
    const int *pMembers;
  };
  const FRONT kFronts[2] = {{IDC_LD_LINK, g.nFrontLeftState, g.nFrontLeftWays, g.nFrontLeftMember},
                            {IDC_LD_LINK + 4, g.nFrontRightState, g.nFrontRightWays, g.nFrontRightMember}};
  for (const FRONT &f : kFronts) {
    for (int i = 0; i < 4; ++i)
      LinkButton(f.nFirst + i)->ShowWindow(SW_HIDE);
    if (f.nState < 0 || f.nWay < 1 || f.nWay > 4)
      continue;
    // Way 4 comes first in the run, which the remainder handles: way 4 gives offset 0 and way 3
    // gives offset 3, so right-hand way 3 is IDC_LD_LINK + 7.
    CBtnPng *p = LinkButton(f.nFirst + f.nWay % 4);
    p->ShowWindow(SW_SHOW);
    p->SetCheck(f.nState == 1);
    if (f.nState == 1)
      SetGroupReadOnly(f.pMembers, TRUE);
  }
}

// Unchecks the old unit's button before storing the new unit. A value outside 1..3 is stored too,
// but then no button is checked and the fields keep their display type.
void CLevel_Delay_Dlg::SetDelayUnit(int u) {
  if (g_nDelayUnit >= 1 && g_nDelayUnit <= 3)
    m_btnUnit[g_nDelayUnit - 1].SetCheck(FALSE);
  g_nDelayUnit = u;
  if (u < 1 || u > 3)
    return;
  m_btnUnit[u - 1].SetCheck(TRUE);
  for (CNumEdit &e : m_edtDelay)
    e.SetDisplayType(u - 1, "");
}

void CLevel_Delay_Dlg::CheckIconOf(int n, BOOL b) {
  if (n >= 0 && n < KTV_OUT_COUNT && m_DelaySlot[n].pIcon)
    m_DelaySlot[n].pIcon->SetCheck(b);
}

// Takes the marks off the current output and its link group, then marks n. With n out of range,
// such as -1, it only clears marks: m_nCurOutput keeps the last output.
void CLevel_Delay_Dlg::SelectOutput(int n) {
  if (m_nCurOutput >= 0) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      if (i == m_nCurOutput || g_nOutLinkGroup[i] == g_nOutLinkGroup[m_nCurOutput])
        CheckIconOf(i, FALSE);
  }
  if (n >= 0 && n < KTV_OUT_COUNT) {
    m_nCurOutput = n;
    CheckIconOf(n, TRUE);
  }
}

// When n is already current, SelectOutput would clear the group icons that FollowLevelGroup has
// just checked; this avoids that.
void CLevel_Delay_Dlg::SelectOutputIfNew(int n) {
  if (n != m_nCurOutput)
    SelectOutput(n);
}

// Exchanges pictures and texts according to g_bChinese; check states and values are not set here.
void CLevel_Delay_Dlg::ApplyLanguage() {
  m_edtMaster.UpdateLanguage();
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k)
    m_edtMusic[k].UpdateLanguage();
  SkinSourceButtons();
  const UINT m = g_bChinese ? 4900 : 4890;
  m_btnMaster.SetBitmaps(m, m + 1, m + 2, m + 3, m + 4, m + 5);
  for (int n = 0; n < LD_OUTPUT_STRIPS; ++n) {
    m_edtOut[n].UpdateLanguage();
    const UINT nRole = (g_bChinese ? 4230 : 4200) + static_cast<UINT>(SpeakerCode(n));
    m_btnRole[n].SetDisabledBitmaps(nRole, nRole);
    const UINT p = g_bChinese ? 4380 : 4370;
    m_btnPhase[n].SetBitmaps(p, p + 1, p + 2, p + 3, p + 4, p + 5);
    m_btnPhase[n].SetDisabledBitmaps(p + 8, p + 9);
  }
  for (int u = 0; u < 3; ++u) {
    // Each unit has three consecutive pictures: the third unit (u = 2) in English uses 4326 to
    // 4328.
    const UINT b = (g_bChinese ? 4330 : 4320) + static_cast<UINT>(3 * u);
    m_btnUnit[u].SetBitmaps(b, b + 1, b + 2, b + 2, b + 2, b + 2);
  }
  for (CNumEdit &e : m_edtDelay)
    e.UpdateLanguage();
  Invalidate(TRUE);
}

void CLevel_Delay_Dlg::OnPaint() {
  // Constructed before any return, because CPaintDC validates the update region; without it
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  BITMAP info = {};
  if (!m_bmpBackEn.GetSafeHandle() || !m_bmpBackEn.GetBitmap(&info))
    return;
  // Falls back to the English picture when the Chinese one did not load. The size is that of the
  // English picture in both cases.
  CBitmap &bmp = g_bChinese && m_bmpBackCn.GetSafeHandle() ? m_bmpBackCn : m_bmpBackEn;
  PaintSkinBitmap(dc, bmp, 0, 0, info.bmWidth, info.bmHeight);
}

BOOL CLevel_Delay_Dlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message != WM_KEYDOWN)
    return CDialog::PreTranslateMessage(pMsg);
  HWND hFocus = ::GetFocus();
  switch (pMsg->wParam) {
    // Enter becomes a Tab posted to the focused control, and TRUE swallows the Enter itself.
    case VK_RETURN:
      ::PostMessageW(hFocus, WM_KEYDOWN, VK_TAB, 0);
      return TRUE;
    // Navigation is done by the page's own list, so CDialog's handling is bypassed; FALSE still
    // lets the key reach the control.
    case VK_TAB:
      PostEditNavigate(*this, VK_TAB);
      return FALSE;
    // Takes the focus out of the fields to the page itself and also bypasses CDialog, whose
    // default for Escape is to cancel the dialog.
    case VK_ESCAPE:
      SetFocus();
      return FALSE;
    default:
      return CDialog::PreTranslateMessage(pMsg);
  }
}
