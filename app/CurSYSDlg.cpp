/*
 * Edits the dynamics settings of eight outputs through a grid of edit and spin pairs, indexed by
 * field family and group, with one table describing the families. Set-up attaches the controls,
 * gives them their formats and ranges, and then loads the channel values. A change comes in by
 * control id, is resolved to a family and group, and ends in OnField, which limits the value,
 * stores it in the channel, redraws the graph and refreshes the linked groups. The data pointer is
 * borrowed and may be null; the handlers then store nothing.
 */
#include "app/CurSYSDlg.h"

#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "res/resource.h"

namespace {

// One row describes a family for all eight groups. It relies on the resource ids of a family being
// consecutive, since group i is reached by adding i to the id of group 0.
struct FamilyInfo {
  int nEdit, nSpin;  // ids of group 0; group i adds i
  int nType;
  const char *pszUnit;
  bool bScaled;      // the level families show v x 0.1 - 30
  int nMin, nMax;
  bool bShown;
  bool bGraph;       // an edit redraws the group's graph
};

// The rows are indexed by Family, so their order must match that enum. Ranges are raw spin
// positions: a scaled limiter level of 0..420 reads as -30.0..12.0, because 420 x 0.1 - 30 = 12.
const FamilyInfo kFamilies[CCurSYSDlg::FAMILY_COUNT] = {
    {IDC_CURSYS_LIMIT_LEVEL, IDC_CURSYS_LIMIT_LEVEL_SPIN, NUMTYPE_LEVEL_DBU, "", true, 0, 420, true, true},
    {IDC_CURSYS_LIMIT_ATTACK, IDC_CURSYS_LIMIT_ATTACK_SPIN, NUMTYPE_TIME_MS, "", false, 0, 206, true, false},
    {IDC_CURSYS_LIMIT_RELEASE, IDC_CURSYS_LIMIT_RELEASE_SPIN, NUMTYPE_INT_UNIT, "ms", false, 50, 5000, true, false},
    {IDC_CURSYS_COMP_LEVEL, IDC_CURSYS_COMP_LEVEL_SPIN, NUMTYPE_LEVEL_DBU, "", true, 0, 360, false, true},
    {IDC_CURSYS_COMP_ATTACK, IDC_CURSYS_COMP_ATTACK_SPIN, NUMTYPE_TIME_MS, "", false, 0, 206, false, false},
    {IDC_CURSYS_COMP_RELEASE, IDC_CURSYS_COMP_RELEASE_SPIN, NUMTYPE_INT_UNIT, "ms", false, 50, 5000, false, false},
    {IDC_CURSYS_COMP_RATIO, IDC_CURSYS_COMP_RATIO_SPIN, NUMTYPE_RATIO, "", false, 1, 191, false, true},
};

// The channel stores a release time less 50: a field showing 200 ms is stored as 150, and the
// field range 50..5000 becomes 0..4950.
const int kReleaseOffset = 50;
const char *const kSources[] = {"Main", "AUX", "High", "Bluetooth"};
// The order matters: OnInputSelect switches on the list index, 0 for "L", 1 for "R" and 2 for
// "L+R".
const char *const kInputSides[] = {"L", "R", "L+R"};
const char *const kReleaseFactors[] = {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};
const int kLabelHeight = 15;
// The last group's offset from its family's id, and the last hidden list's.
const int kLastGroup = CCurSYSDlg::GROUP_COUNT - 1;
const int kLastSelect = CCurSYSDlg::HIDDEN_SELECT_COUNT - 1;

bool IsRelease(CCurSYSDlg::Family f) {
  return f == CCurSYSDlg::LIMIT_RELEASE || f == CCurSYSDlg::COMP_RELEASE;
}

}  // namespace

// The ranges may take in more ids than the fields have, such as the whole span from compressor
// level to compressor release; OnFieldCommand ignores an id that belongs to no field.
BEGIN_MESSAGE_MAP(CCurSYSDlg, CDialog)
  ON_COMMAND_RANGE(IDC_CURSYS_LIMIT_LEVEL, IDC_CURSYS_LIMIT_LEVEL + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_LIMIT_LEVEL_SPIN, IDC_CURSYS_LIMIT_LEVEL_SPIN + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_LIMIT_ATTACK, IDC_CURSYS_LIMIT_ATTACK + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_LIMIT_ATTACK_SPIN, IDC_CURSYS_LIMIT_ATTACK_SPIN + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_LIMIT_RELEASE, IDC_CURSYS_LIMIT_RELEASE + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_LIMIT_RELEASE_SPIN, IDC_CURSYS_LIMIT_RELEASE_SPIN + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_COMP_LEVEL, IDC_CURSYS_COMP_RELEASE + kLastGroup, OnFieldCommand)
  ON_COMMAND_RANGE(IDC_CURSYS_COMP_LEVEL_SPIN, IDC_CURSYS_COMP_RELEASE_SPIN + kLastGroup, OnFieldCommand)
  ON_BN_CLICKED(IDC_CURSYS_NOISE_GATE, OnNoiseGate)
  ON_BN_CLICKED(IDC_CURSYS_NOISE_GATE_SPIN, OnNoiseGate)
  ON_CBN_SELCHANGE(IDC_CURSYS_SOURCE, OnSourceSelChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CURSYS_INPUT_SELECT, IDC_CURSYS_INPUT_SELECT + kLastSelect, OnInputSelect)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CURSYS_RELEASE_SELECT, IDC_CURSYS_RELEASE_SELECT + kLastSelect, OnReleaseSelect)
  ON_CONTROL_RANGE(LIMSTATIC_THRESHOLD_DRAGGED, IDC_CURSYS_GRAPH, IDC_CURSYS_GRAPH + kLastGroup, OnKneeDragged)
END_MESSAGE_MAP()

CCurSYSDlg::CCurSYSDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CCurSYSDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < GROUP_COUNT; ++i) {
    DDX_Control(pDX, IDC_CURSYS_GRAPH + i, m_Graph[i]);
    for (int f = 0; f < FAMILY_COUNT; ++f) {
      DDX_Control(pDX, kFamilies[f].nEdit + i, m_Edit[f][i]);
      DDX_Control(pDX, kFamilies[f].nSpin + i, m_Spin[f][i]);
    }
  }
  for (int k = 0; k < 6; ++k)
    DDX_Control(pDX, IDC_CURSYS_ROW_LABEL + k, m_RowLabel[k]);
  for (int k = 0; k < 2; ++k)
    DDX_Control(pDX, IDC_CURSYS_RATIO_LABEL + k, m_RatioLabel[k]);
  DDX_Control(pDX, IDC_CURSYS_SOURCE_LABEL, m_SourceLabel);
  DDX_Control(pDX, IDC_CURSYS_NOISE_GATE_LABEL, m_NoiseGateLabel);
  DDX_Control(pDX, IDC_CURSYS_NOISE_GATE_SPIN, m_NoiseGateSpin);
  DDX_Control(pDX, IDC_CURSYS_NOISE_GATE, m_NoiseGateEdit);
  DDX_Control(pDX, IDC_CURSYS_SOURCE, m_Source);
  for (int k = 0; k < HIDDEN_SELECT_COUNT; ++k) {
    DDX_Control(pDX, IDC_CURSYS_INPUT_SELECT + k, m_InputSelect[k]);
    DDX_Control(pDX, IDC_CURSYS_RELEASE_SELECT + k, m_ReleaseSelect[k]);
  }
}

BOOL CCurSYSDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the member controls to their windows.
  // Nothing below may touch a control before it.
  CDialog::OnInitDialog();
  for (CFontStatic &label : m_RowLabel) {
    label.SetFontHeight(kLabelHeight);
    label.SetAlignLeft(TRUE);
  }
  for (CFontStatic &label : m_RatioLabel) {
    label.SetFontHeight(kLabelHeight);
    label.SetAlignLeft(TRUE);
  }
  m_SourceLabel.SetFontHeight(kLabelHeight);
  m_NoiseGateLabel.SetFontHeight(kLabelHeight);
  ApplyLanguage();
  m_NoiseGateSpin.SetBuddy(&m_NoiseGateEdit);
  m_NoiseGateEdit.SetScale(1.0);
  // Set up like the level fields but with a scale of 1 and an offset of 120, so position v stands
  // for v - 120 and the range 0..100 covers -120..-20.
  m_NoiseGateEdit.SetOffset(120.0);
  m_NoiseGateEdit.SetDisplayType(NUMTYPE_LEVEL_OFF, "");
  m_NoiseGateSpin.SetRange(0, 100);
  m_NoiseGateEdit.LimitText(8);
  for (const char *psz : kSources)
    m_Source.AddString(psz);
  for (int k = 0; k < HIDDEN_SELECT_COUNT; ++k) {
    for (const char *psz : kInputSides)
      m_InputSelect[k].AddString(psz);
    for (const char *psz : kReleaseFactors)
      m_ReleaseSelect[k].AddString(psz);
  }
  // The ranges and formats are in place before the first values are loaded into the spins.
  InitControls();
  LoadValues();
  return TRUE;
}

void CCurSYSDlg::ApplyLanguage() {
  SetWindowText(g_bChinese ? "系统" : "System");
}

void CCurSYSDlg::InitControls() {
  for (int i = 0; i < GROUP_COUNT; ++i) {
    for (int f = 0; f < FAMILY_COUNT; ++f) {
      const FamilyInfo &info = kFamilies[f];
      m_Spin[f][i].SetBuddy(&m_Edit[f][i]);
      // The fields are narrow: their inner margins go to the text ("-10.0dBu" was cut).
      m_Edit[f][i].SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
      m_Edit[f][i].SetDisplayType(info.nType, info.pszUnit);
      if (info.bScaled) {
        m_Edit[f][i].SetScale(0.1);
        m_Edit[f][i].SetOffset(30.0);
      }
      m_Spin[f][i].SetRange(info.nMin, info.nMax);
    }
    m_Graph[i].RecalcLayout();
    m_Graph[i].SetGraphType(LIMSTATIC_TYPE_LIMITER);
    // Ties the graph to the limiter level's spin and edit. OnKneeDragged depends on this link,
    // because it takes the new level from that spin.
    m_Graph[i].LinkThresholdControls(&m_Spin[LIMIT_LEVEL][i], &m_Edit[LIMIT_LEVEL][i]);
  }
}

// Null when no data has been set, so callers must check the result before use.
CKTV_OutData *CCurSYSDlg::Output(int nGroup) const {
  return m_pKtvData ? m_pKtvData->GetOutput(nGroup) : nullptr;
}

// Without a channel each family reads as 0. The switch names every family, and the ratio alone
// leaves it to return the lowest ratio, 1.
int CCurSYSDlg::ChannelValue(Family f, int nGroup) const {
  const CKTV_OutData *pOut = Output(nGroup);
  if (!pOut)
    return 0;
  switch (f) {
  case LIMIT_LEVEL: return pOut->GetLimitThreshold();
  case LIMIT_ATTACK: return pOut->GetLimitAttack();
  case LIMIT_RELEASE: return pOut->GetLimitRelease() + kReleaseOffset;
  case COMP_LEVEL: return pOut->GetCompThreshold();
  case COMP_ATTACK: return pOut->GetCompAttack();
  case COMP_RELEASE: return pOut->GetCompRelease() + kReleaseOffset;
  case COMP_RATIO: break;
  }
  return kFamilies[COMP_RATIO].nMin;  // the channel keeps no ratio
}

// Runs once, from OnInitDialog, so SetData must be called before the dialog opens; otherwise the
// fields are left as InitControls set them up.
void CCurSYSDlg::LoadValues() {
  if (!m_pKtvData)
    return;
  if (CMusic_InData *pMusic = m_pKtvData->GetMusic(0))
    m_NoiseGateSpin.SetPos(pMusic->GetGateThreshold());
  for (int i = 0; i < GROUP_COUNT; ++i) {
    for (int f = 0; f < FAMILY_COUNT; ++f)
      m_Spin[f][i].SetPos(ChannelValue(static_cast<Family>(f), i));
    m_Graph[i].SetChannelArray(m_pKtvData);
    m_Graph[i].SelectChannel(i);
  }
}

// Turns a control id back into family and group by trying both base ids of each family. The id of
// a limiter attack edit plus 3, for example, gives LIMIT_ATTACK and group 3, and its spin gives
// the same pair.
void CCurSYSDlg::OnFieldCommand(UINT nID) {
  for (int f = 0; f < FAMILY_COUNT; ++f) {
    for (int base : {kFamilies[f].nEdit, kFamilies[f].nSpin}) {
      const int i = static_cast<int>(nID) - base;
      if (i >= 0 && i < GROUP_COUNT) {
        OnField(static_cast<Family>(f), i);
        return;
      }
    }
  }
}

void CCurSYSDlg::OnField(Family f, int nGroup) {
  CKTV_OutData *pOut = Output(nGroup);
  if (!pOut)
    return;
  // The value is taken from the spin even when the edit sent the command, so the spin is the one
  // source for both controls.
  CNumSpin &spin = m_Spin[f][nGroup];
  int nValue = spin.GetPos();
  // The limiter level never goes below the compressor level, nor the compressor above it.
  if (f == LIMIT_LEVEL && nValue < pOut->GetCompThreshold()) {
    // With the compressor level at 200 (-10.0), a limiter level entered as 150 (-15.0) is raised
    // to 200, and the spin is set back so that the field shows what is stored.
    nValue = pOut->GetCompThreshold();
    spin.SetPos(nValue);
  } else if (f == COMP_LEVEL && pOut->GetLimitThreshold() < nValue) {
    nValue = pOut->GetLimitThreshold();
    spin.SetPos(nValue);
  }
  // Only the stored copy loses the release offset; nValue stays in field units for SyncLinked.
  const short nStored = static_cast<short>(IsRelease(f) ? nValue - kReleaseOffset : nValue);
  switch (f) {
  case LIMIT_LEVEL: pOut->SetLimitThreshold(nStored); break;
  case LIMIT_ATTACK: pOut->SetLimitAttack(nStored); break;
  case LIMIT_RELEASE: pOut->SetLimitRelease(nStored); break;
  case COMP_LEVEL: pOut->SetCompThreshold(nStored); break;
  case COMP_ATTACK: pOut->SetCompAttack(nStored); break;
  case COMP_RELEASE: pOut->SetCompRelease(nStored); break;
  case COMP_RATIO: pOut->SetCompRatio(nStored); break;
  }
  if (kFamilies[f].bGraph)
    m_Graph[nGroup].Refresh();
  SyncLinked(f, nGroup, nValue);
}

// Refreshes the same field in the other groups that share this group's link number. It writes to
// no channel: each spin shows what its own channel now holds. The ratio cannot be read back, so
// the entered value is copied instead.
void CCurSYSDlg::SyncLinked(Family f, int nGroup, int nEntered) {
  for (int j = 0; j < GROUP_COUNT; ++j) {
    if (j == nGroup || g_nOutLinkGroup[j] != g_nOutLinkGroup[nGroup])
      continue;
    m_Spin[f][j].SetPos(f == COMP_RATIO ? nEntered : ChannelValue(f, j));
    if (kFamilies[f].bGraph)
      m_Graph[j].Refresh();
  }
}

// The knee sets the group's limiter level as its field does.
void CCurSYSDlg::OnKneeDragged(UINT nID) {
  // OnField reads the limiter spin, not the graph, so the spin must already stand at the dragged
  // level when this notification arrives.
  const int i = static_cast<int>(nID) - IDC_CURSYS_GRAPH;
  if (i >= 0 && i < GROUP_COUNT)
    OnField(LIMIT_LEVEL, i);
}

void CCurSYSDlg::OnInputSelect(UINT nID) {
  const int k = static_cast<int>(nID) - IDC_CURSYS_INPUT_SELECT;
  CKTV_OutData *pOut = k >= 0 && k < HIDDEN_SELECT_COUNT ? Output(k) : nullptr;
  if (!pOut)
    return;
  // The channel keeps an "off" flag for each side, so choosing "L" switches the right side off and
  // "L+R" clears both flags. With nothing selected the index is -1 and the flags stay as they are.
  switch (m_InputSelect[k].GetCurSel()) {
  case 0: pOut->SetInLeftOff(FALSE); pOut->SetInRightOff(TRUE); break;
  case 1: pOut->SetInLeftOff(TRUE); pOut->SetInRightOff(FALSE); break;
  case 2: pOut->SetInLeftOff(FALSE); pOut->SetInRightOff(FALSE); break;
  default: break;
  }
}

// The release selector stores the group's release field again, as its edit does.
void CCurSYSDlg::OnReleaseSelect(UINT nID) {
  const int k = static_cast<int>(nID) - IDC_CURSYS_RELEASE_SELECT;
  if (k >= 0 && k < HIDDEN_SELECT_COUNT)
    OnField(LIMIT_RELEASE, k);
}

void CCurSYSDlg::OnNoiseGate() {
  // The gate belongs to music input 0 alone, so it bypasses OnField and its group linking.
  if (CMusic_InData *pMusic = m_pKtvData ? m_pKtvData->GetMusic(0) : nullptr)
    pMusic->SetGateThreshold(m_NoiseGateSpin.GetPos());
}

BOOL CCurSYSDlg::PreTranslateMessage(MSG *pMsg) {
  // Enter and Esc commit the field with the focus and keep the dialog open.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    SetFocus();
    // Returning here skips the base class, whose dialog key handling would turn Enter into OK and
    // Esc into Cancel.
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
