// The page's hidden controls (phase angle and frequency, the second level field, the delay
// fields in three units and their steps over a speaker group), the mix-page button, the
// end of the page, and the small operations that nothing in the program reaches yet.
#include "pages/output/OutputDlg.h"

#include <cstring>

#include "controls/PageHost.h"
#include "controls/MessageBox.h"
#include "controls/SharedGdi.h"
#include "model/Conversions.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
#include "pages/output/LevelDelayRules.h"

namespace {

const int kMasterOnByte = 6;  // system_data: master on 1 / muted 0
const int kLinkMarkFirst = 5080, kLinkMarks = 3;

}  // namespace

// The three delay fields edit the same delay (0..960 steps), each spin beside its own
// field; the spins step by whole units of their field and tell the page of each step.
void COutputDlg::SetupHiddenControls() {
  for (int u = 0; u < 3; ++u) {
    CNumEdit &edit = m_DelayUnitEdit[u];
    CNumSpin &spin = m_DelayUnitSpin[u];
    spin.SetBuddy(&edit);
    edit.SetDisplayType(DELAY_TYPES[u], "");
    spin.SetRange(0, KTV_DELAY_MAX);
    spin.SetStepType(NUMTYPE_DELAY_INCH);
    edit.LimitText(5);
    edit.SetFont(&g_fontArial14);
    spin.SetPos(0);
  }
}

// ---- phase angle and phase frequency (limiter words 1 and 2) ---------------------------

void COutputDlg::ApplyPhaseWord(CNumEdit &edit, CNumSpin &spin, int v, BOOL bAngle) {
  if (!TakeCurrentOutput())
    return;
  if (v == (bAngle ? m_pCurOut->GetLimitAttack() : m_pCurOut->GetLimitRelease()))
    return;
  edit.SetValue(v);
  if (!spin.SetPos(v)) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    return;
  }
  if (bAngle)
    m_pCurOut->SetLimitAttack(static_cast<short>(v));
  else
    m_pCurOut->SetLimitRelease(static_cast<short>(v));
}

void COutputDlg::OnPhaseAngleEdit() {
  ApplyPhaseWord(m_PhaseAngleEdit, m_PhaseAngleSpin, m_PhaseAngleEdit.GetValue(), TRUE);
}

void COutputDlg::OnPhaseAngleSpin() {
  ApplyPhaseWord(m_PhaseAngleEdit, m_PhaseAngleSpin, m_PhaseAngleSpin.GetPos(), TRUE);
}

void COutputDlg::OnPhaseFreqEdit() {
  ApplyPhaseWord(m_PhaseFreqEdit, m_PhaseFreqSpin, m_PhaseFreqEdit.GetValue(), FALSE);
}

void COutputDlg::OnPhaseFreqSpin() {
  ApplyPhaseWord(m_PhaseFreqEdit, m_PhaseFreqSpin, m_PhaseFreqSpin.GetPos(), FALSE);
}

// ---- the second level field: the page sets the level itself and switches the output on --

void COutputDlg::OnAltLevelEdit() {
  m_nLevel = m_AltLevelSpin.GetPos();
  if (TakeCurrentOutput() && m_nLevel != m_pCurOut->GetLevel()) {
    m_pCurOut->SetLevel(static_cast<short>(m_nLevel));
    if (!m_pCurOut->GetOn()) {
      m_pCurOut->SetOn(1);
      m_bOn = 1;
    }
    SetEdited();
  }
  m_AltLevelSlider.SetPos(m_nLevel);
}

// ---- the delay in three units ------------------------------------------------------------

void COutputDlg::ApplyUnitDelay(int nUnit) {
  const int v = m_DelayUnitSpin[nUnit].GetPos();
  m_nDelay = v;
  for (int u = 0; u < 3; ++u) {
    if (u != nUnit && !m_DelayUnitSpin[u].SetPos(v)) {
      if (m_pView)
        m_pView->ReportValueOutOfRange();
      return;
    }
  }
  if (TakeCurrentOutput() && v != m_pCurOut->GetDelay()) {
    m_pCurOut->SetDelay(static_cast<short>(v));
    SetEdited();
  }
}

void COutputDlg::OnDelayMsEdit() { ApplyUnitDelay(0); }
void COutputDlg::OnDelayCmEdit() { ApplyUnitDelay(1); }
void COutputDlg::OnDelayInchEdit() { ApplyUnitDelay(2); }

// A step of a delay spin moves the other members of the current output's speaker group by
// the same step in the spin's unit, while that group is linked (state 1). The current
// output took its step through the spin's own report.
LRESULT COutputDlg::OnDelayStep(WPARAM wParam, LPARAM lParam) {
  int *pState = nullptr;
  const int *pMembers = nullptr;
  if (!m_pKtvData || !ValidOutput(g_nCurOut) ||
      !g_SpeakerGroups.GroupOfCode(g_SpeakerAssign.bySlotCode[g_nCurOut], &pState, &pMembers) || *pState != 1)
    return 0;
  const int nSpin = static_cast<int>(wParam) - IDC_DELAY_UNIT_SPIN;
  const int nType = nSpin >= 0 && nSpin < 3 ? DELAY_TYPES[nSpin] : -1;  // other spins: no step
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const int m = pMembers[i];
    CKTV_OutData *pOut = m != g_nCurOut ? OutputAt(m) : nullptr;
    if (!pOut)
      continue;
    const int w = LinkedDelayStep(pOut->GetDelay(), static_cast<int>(lParam), nType);
    if (w != pOut->GetDelay())
      pOut->SetDelay(static_cast<short>(w));
  }
  return 0;
}

// ---- the mix-page button and the end of the page ----------------------------------------

void COutputDlg::OnShowMixPage() {
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_XPBTN_REPEAT, 0, 0);
}

void COutputDlg::OnDestroy() {
  for (CComBoxBtn *p : {&m_HpfFamilyCmb, &m_HpfIsoCmb, &m_HpfSlopeCmb, &m_LpfFamilyCmb, &m_LpfIsoCmb,
                        &m_LpfSlopeCmb, &m_DelayUnitCmb})
    p->ResetContent();
  CDialog::OnDestroy();
}

// ---- pair on states (the view's left/right link) -----------------------------------------

// Only the page's strip records take the partner's on state: nothing is sent.
void COutputDlg::CopyPairOnStates(int nDirection) {
  if ((nDirection != 0 && nDirection != 1) || !m_pKtvData)
    return;
  for (const SPEAKER_PAIR &pair : g_SpeakerPair) {
    const int nFrom = nDirection == 0 ? pair.nSlotA : pair.nSlotB;
    const int nTo = nDirection == 0 ? pair.nSlotB : pair.nSlotA;
    if (!pair.nFlag || !ValidOutput(nFrom) || !ValidOutput(nTo))
      continue;
    if (CKTV_OutData *pFrom = m_pKtvData->GetOutput(nFrom))
      m_PageStrips[nTo].m_bOutputOn = pFrom->GetOn();
  }
}

// ---- operations that nothing reaches yet -------------------------------------------------

void COutputDlg::ToggleOutputOn(int nOutput) {
  CKTV_OutData *pOut = OutputAt(nOutput);
  if (!pOut)
    return;
  m_bOn = pOut->GetOn() ? 0 : 1;
  pOut->SetOn(static_cast<BYTE>(m_bOn));
}

void COutputDlg::SyncLinkedOn(int nOutput) {
  if (!ValidOutput(nOutput))
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i != nOutput && g_nOutLinkGroup[i] == g_nOutLinkGroup[nOutput])
      SetOutputOn(i, m_bOn);
  }
}

void COutputDlg::AssignSpeakerCode(int nOutput, int nCode) {
  if (!ValidOutput(nOutput) || nCode < 0 || nCode >= SPK_CODE_COUNT)
    return;
  ReleaseSpeakerCode(g_SpeakerAssign.bySlotCode[nOutput], nOutput);
  g_SpeakerAssign.bySlotCode[nOutput] = static_cast<BYTE>(nCode);
  SelectSpeakerCode(nCode, nOutput);
  g_SysBlock.system_spk_type[nOutput] = static_cast<BYTE>(nCode);
  if (m_pView)
    m_pView->SendSpeakerAssignment(nOutput, FALSE);
  if (nOutput == g_nCurOut)
    RefreshCrossover();
  if (m_pGraph)
    m_pGraph->Redraw(-1);
}

void COutputDlg::ShowSpeakerButtonOnly(int nCode, BOOL bShow) {
  const int k = SpeakerPosition(nCode, FALSE);
  if (k >= 0 && m_hWnd)
    m_SpeakerBtn[k].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void COutputDlg::CheckLinkedOutputs(int nOutput) { MarkLinkedOutputs(nOutput, TRUE); }

// The level spin reads its field, so this is the level field's own path.
void COutputDlg::OnLevelValueChanged() { OnLevelEdit(); }

void COutputDlg::ShowLinkMarks(BOOL bShow) {
  for (int i = 0; i < kLinkMarks && m_hWnd; ++i) {
    if (CWnd *p = GetDlgItem(kLinkMarkFirst + i))
      p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  }
}

BOOL COutputDlg::HasLinkedOutputs(int nOutput) {
  return ValidOutput(nOutput) && (m_PageStrips[nOutput].m_nLinkMask & ((1 << KTV_OUT_COUNT) - 1) & ~(1 << nOutput));
}

void COutputDlg::ApplyMasterGain() {
  const short nLevel = static_cast<short>(m_PageGainStrip.GetSliderPos());
  short nMaster = 0;
  std::memcpy(&nMaster, &g_SysBlock.system_data[0], sizeof(nMaster));
  if (nLevel == nMaster)
    return;
  std::memcpy(&g_SysBlock.system_data[0], &nLevel, sizeof(nLevel));
  if (g_SysBlock.system_data[kMasterOnByte] == 0)
    g_SysBlock.system_data[kMasterOnByte] = 1;
  if (m_pView)
    m_pView->MarkSystemDataDirty(TRUE);
}

int COutputDlg::PageMessageBox(const char *pszText, UINT nType) {
  CMessageBox box(this);
  box.SetMessage(pszText, nType, 0, g_bChinese ? -2 : -3);
  box.DoModal();
  return box.GetAnswer();
}
