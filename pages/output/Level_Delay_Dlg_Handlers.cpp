// The level and delay page's handlers: master, music and output levels, on/off and phase,
// the source buttons, delay fields and their linked steps, units, speaker-group links,
// speaker icons and keyboard navigation.
#include "pages/output/Level_Delay_Dlg.h"

#include "controls/PageHost.h"
#include "link/KTVFrame.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
#include "model/PrivateMessages.h"
#include "pages/input/InPutDlg.h"
#include "res/resource.h"

#include <cstring>

namespace {

const int kLevelMax = KTV_GAIN_CODE_0DB;  // an output's level goes up to 0 dB

}  // namespace

// ---- master ------------------------------------------------------------------------------

void CLevel_Delay_Dlg::SetMasterLevel(int v, BOOL bFromSlider) {
  // bFromSlider tells which control already holds v, so just the other one is moved. An unchanged
  // value writes nothing and marks nothing dirty, but the output selection is cleared either way.
  short nMaster = 0;
  std::memcpy(&nMaster, &g_SysBlock.system_data[0], sizeof(nMaster));
  if (v != nMaster) {
    nMaster = static_cast<short>(v);
    std::memcpy(&g_SysBlock.system_data[0], &nMaster, sizeof(nMaster));
    // Changing the level while the flag in system_data[6] is 0 sets it to 1 and checks the button
    // to match.
    if (g_SysBlock.system_data[6] == 0) {
      g_SysBlock.system_data[6] = 1;
      m_btnMaster.SetCheck(TRUE);
    }
    if (bFromSlider)
      m_spnMaster.SetPos(v);
    else
      m_sldMaster.SetPos(v);
    if (m_pView)
      m_pView->MarkSystemDataDirty(TRUE);
  }
  SelectOutput(-1);
}

// Edit and spin both send their command here, and the value is read from the spin in either case.
void CLevel_Delay_Dlg::OnMasterLevel() { SetMasterLevel(m_spnMaster.GetPos(), FALSE); }

void CLevel_Delay_Dlg::OnMasterMute() {
  // The button does not change its own check, so the opposite of what it shows is the new state.
  const BOOL bOn = !m_btnMaster.GetCheck();
  g_SysBlock.system_data[6] = bOn ? 1 : 0;
  if (m_pView)
    m_pView->MarkSystemDataDirty(TRUE);
  m_btnMaster.SetCheck(bOn);
  SelectOutput(-1);
}

// ---- music inputs and source ----------------------------------------------------------------

void CLevel_Delay_Dlg::OnMusicCommand(UINT nId) {
  // Brings edit and spin ids to the same strip number: IDC_LD_MUSIC + 2 and IDC_LD_MUSIC_SPIN + 2
  // both give 2. An id between the two runs gives a number that OnInputLevel rejects.
  const int k = static_cast<int>(nId) - (nId >= IDC_LD_MUSIC_SPIN ? IDC_LD_MUSIC_SPIN : IDC_LD_MUSIC);
  OnInputLevel(k);
}

// Strips 4 and 5 have no music input behind them: their values change nothing.
void CLevel_Delay_Dlg::OnInputLevel(int k) {
  if (k < 0 || k >= LD_MUSIC_INPUTS || !m_pData)
    return;
  const int v = m_spnMusic[k].GetPos();
  CMusic_InData *pIn = m_pData->GetMusic(k);
  if (pIn->GetLevel() != v)
    pIn->SetLevel(v);
  m_sldMusic[k].SetPos(v);
  SelectOutput(-1);
}

// The slider's counterpart of OnInputLevel: it updates the spin instead, and leaves clearing the
// selection to SliderChanged.
void CLevel_Delay_Dlg::OnInputSlider(int k) {
  if (k < 0 || k >= LD_MUSIC_INPUTS || !m_pData)
    return;
  const int v = m_sldMusic[k].GetPos();
  CMusic_InData *pIn = m_pData->GetMusic(k);
  if (pIn->GetLevel() != v) {
    pIn->SetLevel(v);
    m_spnMusic[k].SetPos(v);
  }
}

void CLevel_Delay_Dlg::OnSourceButton(UINT nId) { SelectSource(static_cast<int>(nId) - IDC_LD_SOURCE); }

// Leaves the scene state if one is active. The flag is cleared first because SkinSourceButtons
// picks its pictures from it.
void CLevel_Delay_Dlg::ClearScene() {
  if (!g_SysBlock.system_data[4])
    return;
  g_SysBlock.system_data[4] = 0;
  if (m_pView)
    m_pView->SendCommand(KTV_SYS_SYSTEM_DATA, 0);
  SkinSourceButtons();
}

void CLevel_Delay_Dlg::SelectSource(int k) {
  if (k < 0 || k >= LD_MUSIC_STRIPS)
    return;
  // Posted before anything changes, so the message carries the old scene flag and source. A
  // receiver can compare them with the globals to see what changed, as OnInputTypeSync does on
  // this page.
  if (g_pInputPage && ::IsWindow(g_pInputPage->GetSafeHwnd()))
    g_pInputPage->PostMessage(WM_INPUT_TYPE_SYNC, g_SysBlock.system_data[4], g_nCurSource);
  ClearScene();
  // Choosing the current source again still ends the scene above, but sends no source command.
  if (k != g_nCurSource) {
    CheckSourceButtons(k);
    g_nCurSource = k;
    g_SysBlock.pc_source_set[0] = static_cast<BYTE>(k);
    // Whether or not the input page was ever opened: it shows the mix source when it is.
    KeepMixSourceAllowed(k, g_nSubMode);
    if (m_pView) {
      m_pView->MarkSourcePending();  // as the view's own choice: an old report is not taken
      m_pView->SendCommand(KTV_SYS_SOURCE_SET, 0);
    }
  }
  SelectOutput(-1);
}

// The parameters are the sender's scene flag and source at the time of posting; only what differs
// from the globals by now is redrawn.
LRESULT CLevel_Delay_Dlg::OnInputTypeSync(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) != g_SysBlock.system_data[4])
    SkinSourceButtons();
  if (static_cast<int>(lParam) != g_nCurSource)
    CheckSourceButtons(g_nCurSource);
  return 0;
}

// A message naming a source that is no longer current is ignored.
LRESULT CLevel_Delay_Dlg::OnSourceRefresh(WPARAM, LPARAM lParam) {
  if (static_cast<int>(lParam) == g_nCurSource)
    CheckSourceButtons(g_nCurSource);
  return 0;
}

// ---- outputs -----------------------------------------------------------------------------

void CLevel_Delay_Dlg::OnOutputCommand(UINT nId) {
  // The ids lie in blocks of ten, one block per kind of control. Id 3062 is 32 past the base:
  // remainder 2 is the output, quotient 3 the on/off button. Remainders beyond the strips belong
  // to no output and are dropped.
  const int id = static_cast<int>(nId);
  const int n = (id - IDC_LD_OUTPUT) % 10;
  if (n >= LD_OUTPUT_STRIPS)
    return;
  switch ((id - IDC_LD_OUTPUT) / 10) {
    case 0: case 1: OnOutputLevel(n); break;  // edit 3030 + n, spin 3040 + n
    case 3: OnOutputOn(n); break;             // 3060 + n
    case 4: OnOutputPhase(n); break;          // 3070 + n
    default: break;                           // the sliders report by message
  }
}

void CLevel_Delay_Dlg::ChangeOutputLevel(int n, int v, BOOL bFromSlider) {
  if (!m_pData)
    return;
  CKTV_OutData *pOut = m_pData->GetOutput(n);
  if (pOut->GetLevel() != v) {
    // Has to run before SetLevel, since the difference is taken from the old level: going from 400
    // to 450 moves the group by +50.
    MoveLinkedLevels(n, v - pOut->GetLevel());
    pOut->SetLevel(static_cast<short>(v));
    if (bFromSlider)
      m_spnOut[n].SetPos(v);
    else
      m_sldOut[n].SetPos(v);
    // A level change also switches the output on. This applies to n itself; the linked outputs
    // keep their on/off state.
    if (!pOut->GetOn()) {
      pOut->SetOn(1);
      m_btnOn[n].SetCheck(TRUE);
    }
  }
  // Runs even if the level is unchanged, so that the group's strips and icons are brought up to
  // date.
  FollowLevelGroup(n);
  SelectOutputIfNew(n);
}

void CLevel_Delay_Dlg::OnOutputLevel(int n) { ChangeOutputLevel(n, m_spnOut[n].GetPos(), FALSE); }

void CLevel_Delay_Dlg::OnOutputSlider(int n) { ChangeOutputLevel(n, m_sldOut[n].GetPos(), TRUE); }

// The other outputs of n's link group move by the same difference, as on the output page.
void CLevel_Delay_Dlg::MoveLinkedLevels(int n, int nDelta) {
  // Changes the model alone; FollowLevelGroup brings the controls after it. Each member is clamped
  // by itself, so distances can shrink at the ends: a member at 30 moved by -50 stops at 0, and
  // moving back by +50 leaves it at 50.
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == n || g_nOutLinkGroup[i] != g_nOutLinkGroup[n])
      continue;
    CKTV_OutData *pOut = m_pData->GetOutput(i);
    const int v = pOut->GetLevel() + nDelta;
    pOut->SetLevel(static_cast<short>(v < 0 ? 0 : v > kLevelMax ? kLevelMax : v));
  }
}

void CLevel_Delay_Dlg::FollowLevelGroup(int n) {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == n || g_nOutLinkGroup[i] != g_nOutLinkGroup[n])
      continue;
    // The group may include outputs that have no strip on this page; for those just the speaker
    // icon is checked.
    if (i < LD_OUTPUT_STRIPS) {
      const int v = m_pData->GetOutput(i)->GetLevel();
      m_spnOut[i].SetPos(v);
      m_sldOut[i].SetPos(v);
    }
    CheckIconOf(i, TRUE);
  }
}

void CLevel_Delay_Dlg::OnOutputOn(int n) {
  if (!m_pData)
    return;
  const BOOL bOn = !m_btnOn[n].GetCheck();
  m_pData->GetOutput(n)->SetOn(bOn ? 1 : 0);
  m_btnOn[n].SetCheck(bOn);
  // Selecting comes first because SelectOutput unchecks the icons of the previous group, which may
  // be this one; afterwards FollowOnGroup checks them.
  SelectOutput(n);
  FollowOnGroup(n, FALSE);
}

void CLevel_Delay_Dlg::OnOutputPhase(int n) {
  if (!m_pData)
    return;
  // Unlike level and on/off, the phase is not passed on to the link group.
  const BOOL bPhase = !m_btnPhase[n].GetCheck();
  m_pData->GetOutput(n)->SetPhase(bPhase ? 1 : 0);
  m_btnPhase[n].SetCheck(bPhase);
  SelectOutput(n);
}

// Copies n's on/off state from the model to the rest of its link group, including outputs without
// a strip. bNoHighlight leaves the speaker icons alone.
void CLevel_Delay_Dlg::FollowOnGroup(int n, BOOL bNoHighlight) {
  if (!m_pData || n < 0 || n >= KTV_OUT_COUNT)
    return;
  const BYTE byOn = m_pData->GetOutput(n)->GetOn();
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == n || g_nOutLinkGroup[i] != g_nOutLinkGroup[n])
      continue;
    m_pData->GetOutput(i)->SetOn(byOn);
    if (i < LD_OUTPUT_STRIPS)
      m_btnOn[i].SetCheck(byOn != 0);
    if (!bNoHighlight)
      CheckIconOf(i, TRUE);
  }
}

// ---- sliders -----------------------------------------------------------------------------

void CLevel_Delay_Dlg::SliderChanged(int nId, BOOL bMoved) {
  // bMoved is TRUE once the slider has been moved and FALSE while it is moving, so the strip's
  // edit gets the focus only at the end of a drag. Sliders of strips without a music input match
  // no range and are ignored.
  if (nId == IDC_LD_MASTER_SLIDER) {
    SetMasterLevel(m_sldMaster.GetPos(), TRUE);
    if (bMoved)
      m_edtMaster.SetFocus();
  } else if (nId >= IDC_LD_MUSIC_SLIDER && nId < IDC_LD_MUSIC_SLIDER + LD_MUSIC_INPUTS) {
    OnInputSlider(nId - IDC_LD_MUSIC_SLIDER);
    SelectOutput(-1);
    if (bMoved)
      m_edtMusic[nId - IDC_LD_MUSIC_SLIDER].SetFocus();
  } else if (nId >= IDC_LD_OUTPUT_SLIDER && nId < IDC_LD_OUTPUT_SLIDER + LD_OUTPUT_STRIPS) {
    OnOutputSlider(nId - IDC_LD_OUTPUT_SLIDER);
    if (bMoved)
      m_edtOut[nId - IDC_LD_OUTPUT_SLIDER].SetFocus();
  }
}

LRESULT CLevel_Delay_Dlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  SliderChanged(static_cast<int>(wParam), TRUE);
  return 1;
}

LRESULT CLevel_Delay_Dlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  SliderChanged(static_cast<int>(wParam), FALSE);
  return 1;
}

// Moving the mouse over an on/off or phase button selects its output and focuses the button.
LRESULT CLevel_Delay_Dlg::OnCtrlMouseMove(WPARAM, LPARAM lParam) {
  const int id = static_cast<int>(lParam);
  if ((id >= IDC_LD_OUTPUT_ON && id < IDC_LD_OUTPUT_ON + LD_OUTPUT_STRIPS) ||
      (id >= IDC_LD_OUTPUT_PHASE && id < IDC_LD_OUTPUT_PHASE + LD_OUTPUT_STRIPS)) {
    // Both runs start at a multiple of ten, so the last digit is the output: 3073 gives 3.
    SelectOutput(id % 10);
    if (CWnd *p = GetDlgItem(id))
      p->SetFocus();
  }
  return 0;
}

// ---- delays ------------------------------------------------------------------------------

void CLevel_Delay_Dlg::OnDelayCommand(UINT nId) {
  // Accepts the id of a delay edit or of its spin. Fields belong to speaker positions, so the
  // output comes from the spin's user data and not from the field number.
  const int id = static_cast<int>(nId);
  int k = DelayFieldOfId(id);
  if (k < 0 && id >= IDC_LD_DELAY_SPIN && id < IDC_LD_DELAY_SPIN + LD_DELAY_FIELDS)
    k = id - IDC_LD_DELAY_SPIN;
  if (k >= 0)
    OnDelayField(m_spnDelay[k].GetUserData());
}

// Stores the spin's position as output n's delay and selects n. An output without a bound field is
// ignored.
void CLevel_Delay_Dlg::OnDelayField(int n) {
  if (n < 0 || n >= KTV_OUT_COUNT || !m_DelaySlot[n].pSpin || !m_pData)
    return;
  const int v = m_DelaySlot[n].pSpin->GetPos();
  CKTV_OutData *pOut = m_pData->GetOutput(n);
  if (pOut->GetDelay() != v)
    pOut->SetDelay(static_cast<short>(v));
  SelectOutput(n);
}

// Passes one step of a delay spin on to the other members of its speaker group, provided the group
// is linked. The stepped output itself is skipped here.
LRESULT CLevel_Delay_Dlg::OnDelayStep(WPARAM wParam, LPARAM lParam) {
  const int k = static_cast<int>(wParam) - IDC_LD_DELAY_SPIN;
  if (k < 0 || k >= LD_DELAY_FIELDS)
    return 0;
  const int n = m_spnDelay[k].GetUserData();
  int *pState = nullptr;
  const int *pMembers = nullptr;
  // The order of the tests matters: pState is set only if GroupOfCode succeeds, so it may be read
  // only after that.
  if (n < 0 || n >= KTV_OUT_COUNT || !g_SpeakerGroups.GroupOfCode(SpeakerCode(n), &pState, &pMembers) ||
      *pState != 1)
    return 0;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const int m = pMembers[i];
    if (m >= 0 && m != n)
      StepLinkedDelay(m, static_cast<int>(lParam));
  }
  return 0;
}

void CLevel_Delay_Dlg::StepLinkedDelay(int m, int nStep) {
  if (m < 0 || m >= KTV_OUT_COUNT || !m_DelaySlot[m].pSpin || !m_pData)
    return;
  // The member's own delay: a field shared by several outputs shows only one of them.
  CNumSpin *pSpin = m_DelaySlot[m].pSpin;
  CKTV_OutData *pOut = m_pData->GetOutput(m);
  // The step is worked out from the member's stored delay and the field's display type, so it
  // follows the unit being shown.
  const int v = LinkedDelayStep(pOut->GetDelay(), nStep, pSpin->GetBuddyType());
  if (pOut->GetDelay() == v)
    return;
  pOut->SetDelay(static_cast<short>(v));
  // Moves the spin only if it currently stands for m; otherwise it would show m's delay under
  // another output.
  if (pSpin->GetUserData() == m)
    pSpin->SetPos(v);
}

// Turns the button id into a unit counted from 1: IDC_LD_UNIT gives 1 and IDC_LD_UNIT + 2 gives 3.
void CLevel_Delay_Dlg::OnUnitButton(UINT nId) { OnDelayUnit(static_cast<int>(nId) - (IDC_LD_UNIT - 1)); }

void CLevel_Delay_Dlg::OnDelayUnit(int u) {
  if (u == g_nDelayUnit)
    return;
  SetDelayUnit(u);
  SelectOutput(-1);
}

// Flips a group between linked (1) and free (0) and locks or frees its members' delay fields to
// match. A state below 0 means the group has no link to switch.
void CLevel_Delay_Dlg::ToggleGroupLink(int *pState, const int *pMembers, int nWay, BOOL bFront, BOOL bLeft,
                                       int nButton) {
  if (*pState < 0)
    return;
  const int nNew = *pState ? 0 : 1;
  *pState = nNew;
  SetGroupReadOnly(pMembers, nNew);
  if (bFront) {
    if (nWay < 1 || nWay > 4)
      return;
    // For a front group the button follows from the number of ways, as in RefreshLinkButtons, and
    // not from the id passed in: right-hand with 2 ways gives IDC_LD_LINK + 6.
    nButton = (bLeft ? IDC_LD_LINK : IDC_LD_LINK + 4) + nWay % 4;
  }
  LinkButton(nButton)->SetCheck(nNew);
  SelectOutput(-1);
}

// The first four buttons belong to the front left group and the next four to the front right; the
// last four stand for one group each, so they pass 0 ways, which ToggleGroupLink does not read for
// them.
void CLevel_Delay_Dlg::OnLinkButton(UINT nId) {
  CSpeakerGroups &g = g_SpeakerGroups;
  const int id = static_cast<int>(nId);
  if (id <= IDC_LD_LINK + 3)
    ToggleGroupLink(&g.nFrontLeftState, g.nFrontLeftMember, g.nFrontLeftWays, TRUE, TRUE, id);
  else if (id <= IDC_LD_LINK + 7)
    ToggleGroupLink(&g.nFrontRightState, g.nFrontRightMember, g.nFrontRightWays, TRUE, FALSE, id);
  else if (id == IDC_LD_LINK + 8)
    ToggleGroupLink(&g.nRearLeftState, g.nRearLeftMember, 0, FALSE, FALSE, id);
  else if (id == IDC_LD_LINK + 9)
    ToggleGroupLink(&g.nRearRightState, g.nRearRightMember, 0, FALSE, FALSE, id);
  else if (id == IDC_LD_LINK + 10)
    ToggleGroupLink(&g.nCentreState, g.nCentreMember, 0, FALSE, FALSE, id);
  else if (id == IDC_LD_LINK + 11)
    ToggleGroupLink(&g.nSubState, g.nSubMember, 0, FALSE, FALSE, id);
}

// Looks for the icon among the bound slots, so an icon that no output uses does nothing.
void CLevel_Delay_Dlg::OnSpeakerIcon(UINT nId) {
  for (int m = 0; m < KTV_OUT_COUNT; ++m) {
    const DELAY_SLOT &s = m_DelaySlot[m];
    if (s.pIcon && s.pIcon->GetDlgCtrlID() == static_cast<int>(nId)) {
      // Several outputs can share an icon. The first match finds the controls, but the output
      // selected is the one the spin stands for.
      SelectOutput(s.pSpin->GetUserData());
      s.pEdit->SetFocus();
      return;
    }
  }
}

// ---- keyboard ----------------------------------------------------------------------------

int CLevel_Delay_Dlg::FindNavIndex(int nId) const {
  for (int i = 0; i < LD_NAV_COUNT; ++i)
    if (m_nNavId[i] == nId)
      return i;
  // An unknown id counts as the first entry, so navigation from a control outside the list starts
  // there.
  return 0;
}

// wParam is the control being left; lParam 37 goes back, 39 goes forward and other values do
// nothing.
LRESULT CLevel_Delay_Dlg::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  if (lParam == 37)
    FocusPrevious(static_cast<int>(wParam));
  else if (lParam == 39)
    FocusNext(static_cast<int>(wParam));
  return 0;
}

void CLevel_Delay_Dlg::FocusPrevious(int nId) {
  const int i = FindNavIndex(nId);
  // Hidden controls are passed over. Only the first entry wraps round to the end; from elsewhere
  // the search stops at entry 0, and the focus stays put if nothing visible is found.
  for (int j = (i == 0 ? LD_NAV_COUNT - 1 : i - 1); j >= 0; --j) {
    CWnd *p = GetDlgItem(m_nNavId[j]);
    if (p && p->IsWindowVisible()) {
      p->SetFocus();
      OnFocusMoved(m_nNavId[j]);
      return;
    }
  }
}

void CLevel_Delay_Dlg::FocusNext(int nId) {
  const int i = FindNavIndex(nId);
  // The master field is the target when the last entry is left or when no later control is
  // visible, so going forward wraps to the start.
  int nTarget = IDC_LD_MASTER;
  if (i != LD_NAV_COUNT - 1) {
    for (int j = i + 1; j < LD_NAV_COUNT; ++j) {
      CWnd *p = GetDlgItem(m_nNavId[j]);
      if (p && p->IsWindowVisible()) {
        nTarget = m_nNavId[j];
        break;
      }
    }
  }
  GetDlgItem(nTarget)->SetFocus();
  OnFocusMoved(nTarget);
}

// Brings the selection in line with the control that navigation has just focused.
void CLevel_Delay_Dlg::OnFocusMoved(int nId) {
  if (nId >= IDC_LD_OUTPUT && nId < IDC_LD_OUTPUT + LD_OUTPUT_STRIPS) {
    const int n = nId - IDC_LD_OUTPUT;
    FollowLevelGroup(n);
    SelectOutputIfNew(n);
    // Needed when n was already current: SelectOutput(-1) unchecks its icon but keeps
    // m_nCurOutput, so SelectOutputIfNew would then leave the icon unchecked.
    CheckIconOf(n, TRUE);
    return;
  }
  const int k = DelayFieldOfId(nId);
  // A delay field selects the output its spin stands for; any other control gives -1, which clears
  // the marks.
  SelectOutput(k >= 0 ? m_spnDelay[k].GetUserData() : -1);
}
