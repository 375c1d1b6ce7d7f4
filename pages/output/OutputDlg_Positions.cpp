// The per-output controls beside the equaliser: the speaker-position map (24 buttons that
// select the output holding their code, and 24 delay fields), the level, the delay of the
// current output, the polarity and the unit buttons of the position fields. Level and
// delay of the current output go to the view, which moves the link group with them.
#include "pages/output/OutputDlg.h"

#include "controls/PageHost.h"
#include "pages/output/OutRoute_Dlg.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "pages/output/OutputLinkGlobals.h"

namespace {

// Position k of codes 1..24.
const int kCodePosition[SPK_CODE_COUNT] = {-1, 5, 4, 3, 6, 7, 8, 11, 10, 9, 12, 13, 14,
                                           16, 15, 19, 18, 17, 20, 1, 0, 2, 21, 22, 23};
const int kDelayMax = 960;

int ClampDelay(int v) { return v < 0 ? 0 : (v > kDelayMax ? kDelayMax : v); }

int CodeOf(int n) { return COutputDlg::ValidOutput(n) ? g_SpeakerAssign.bySlotCode[n] : 0; }

int PositionDisplayType() {
  return COutputDlg::DELAY_TYPES[g_nSpkDelayUnit >= 1 && g_nSpkDelayUnit <= 3 ? g_nSpkDelayUnit - 1 : 0];
}

}  // namespace

int COutputDlg::SpeakerPosition(int nCode, BOOL bId) {
  if (nCode <= 0 || nCode >= SPK_CODE_COUNT)
    return bId ? 0 : -1;
  const int k = kCodePosition[nCode];
  return bId ? IDC_SPEAKER_DELAY + k : k;
}

// ---- the position buttons ------------------------------------------------------------

// A button that stays shown is not hidden first: under Wine each hide and show is a
// window change and a repaint of the page behind it, and every read runs this. The two
// centre buttons, whose places depend on each other, are laid out from hidden as before.
void COutputDlg::RebuildSpeakerButtons() {
  if (!m_hWnd)
    return;
  BOOL bStays[SPEAKER_POSITIONS] = {};
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const int k = SpeakerPosition(CodeOf(i), FALSE);
    if (k >= 0 && !IsCentrePairCode(CodeOf(i)))
      bStays[k] = TRUE;
  }
  for (int k = 0; k < SPEAKER_POSITIONS; ++k) {
    m_SpeakerBtn[k].SetCheck(FALSE);
    if (bStays[k])
      continue;
    m_SpeakerBtn[k].ShowWindow(SW_HIDE);
    m_SpeakerDelayEdit[k].ShowWindow(SW_HIDE);
  }
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    ShowSpeakerButton(CodeOf(i), i == g_nCurOut, i);
}

void COutputDlg::ShowSpeakerButton(int nCode, BOOL bChecked, int nOutput) {
  const int k = SpeakerPosition(nCode, FALSE);
  if (k < 0 || !m_hWnd)
    return;
  CBtnPng &b = m_SpeakerBtn[k];
  b.SetCheck(bChecked);
  b.SetUserData(nOutput);
  if (nCode < SPK_CODE_SUB_LEFT)
    b.SetLinkedButtons(nullptr, nullptr);
  b.ShowWindow(SW_SHOW);
  if (CodeOf(nOutput) == nCode)
    ShowSpeakerDelay(nOutput);
  m_SpeakerDelayEdit[k].ShowWindow(SW_SHOW);
  if (IsCentrePairCode(nCode)) {
    // The centre tweeter and woofer go back to their places of the layout.
    for (int c : {0, 1}) {
      if (m_SpeakerBtn[c].IsWindowVisible())
        m_SpeakerBtn[c].MoveWindow(&m_rcCentre[c == 1 ? 0 : 2]);
    }
  }
}

void COutputDlg::HideSpeakerButton(int nCode) {
  const int k = SpeakerPosition(nCode, FALSE);
  if (k < 0 || !m_hWnd)
    return;
  m_SpeakerBtn[k].ShowWindow(SW_HIDE);
  m_SpeakerDelayEdit[k].ShowWindow(SW_HIDE);
  if (nCode == SPK_CODE_C_TWEETER + 1 && m_SpeakerBtn[1].IsWindowVisible())
    m_SpeakerBtn[1].MoveWindow(&m_rcCentre[0]);
}

void COutputDlg::CheckSpeakerButton(int nCode, BOOL bCheck) {
  const int k = SpeakerPosition(nCode, FALSE);
  if (k >= 0 && m_hWnd)
    m_SpeakerBtn[k].SetCheck(bCheck);
}

void COutputDlg::UncheckLinkedOutputs(int nOutput) { MarkLinkedOutputs(nOutput, FALSE); }

// The other outputs of nOutput's link group: their strips' link state and their position
// buttons follow bMark.
void COutputDlg::MarkLinkedOutputs(int nOutput, BOOL bMark) {
  if (!ValidOutput(nOutput))
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == nOutput || g_nOutLinkGroup[i] != g_nOutLinkGroup[nOutput])
      continue;
    if (m_pView)
      m_pView->OutStrip(i).SetLinkState(bMark ? 1 : 0);
    if (m_pGraph)
      m_pGraph->Redraw(-1);
    CheckSpeakerButton(CodeOf(i), bMark);
  }
}

// A position button makes the output that holds its code current.
void COutputDlg::OnSpeakerButton(UINT nID) {
  const int k = static_cast<int>(nID) - IDC_SPEAKER;
  if (k < 0 || k >= SPEAKER_POSITIONS)
    return;
  CBtnPng &b = m_SpeakerBtn[k];
  if (b.GetCheck() && b.GetUserData() == g_nCurOut)
    return;
  if (!ValidOutput(b.GetUserData()))
    return;
  if (m_pView)
    m_pView->ClearStripSelection();
  m_nNewOut = b.GetUserData();
  CheckSpeakerButton(CodeOf(g_nCurOut), FALSE);
  UncheckLinkedOutputs(g_nCurOut);
  g_nCurOut = m_nNewOut;
  CheckSpeakerButton(CodeOf(g_nCurOut), TRUE);
  LoadCurrentOutput();
  if (m_pView) {
    m_pView->LoadMixPage();
    m_pView->SelectLinkedStrips(g_nCurOut);
  }
}

// ---- the position delays -------------------------------------------------------------

// Step 10 of a load: every output with a code shows its delay in its position field.
void COutputDlg::ShowSpeakerDelays() {
  for (int n = 0; n < KTV_OUT_COUNT; ++n)
    ShowSpeakerDelay(n);
}

// Output n's position field shows its delay, which is also the base of the next typed
// difference: a field that a new code shows never keeps another output's value.
void COutputDlg::ShowSpeakerDelay(int n) {
  const int k = SpeakerPosition(CodeOf(n), FALSE);
  CKTV_OutData *pOut = OutputAt(n);
  if (k < 0 || !pOut)
    return;
  const int d = pOut->GetDelay();
  m_SpeakerDelayEdit[k].SetValue(d);
  m_SpeakerDelaySpin[k].SetPos(ClampDelay(d));
  m_SpeakerDelayEdit[k].SetDisplayType(PositionDisplayType(), "");
  m_PageStrips[n].m_nLastDelay = d;
}

// The typed value is read before the click selects the output, whose load rewrites the
// field with the stored delay: a value typed for another output is not lost.
void COutputDlg::OnSpeakerDelayField(UINT nID) {
  int k = static_cast<int>(nID) - IDC_SPEAKER_DELAY;
  if (k < 0 || k >= SPEAKER_POSITIONS)
    k = static_cast<int>(nID) - IDC_SPEAKER_DELAY_SPIN;
  if (k < 0 || k >= SPEAKER_POSITIONS)
    return;
  const int v = ClampDelay(m_SpeakerDelaySpin[k].GetPos());
  OnSpeakerButton(static_cast<UINT>(IDC_SPEAKER + k));
  OnSpeakerDelay(k, v);
}

void COutputDlg::OnSpeakerDelay(int k, int v) {
  if (!TakeCurrentOutput() || !ValidOutput(g_nCurOut))
    return;
  m_SpeakerDelayEdit[k].SetValue(v);
  m_SpeakerDelaySpin[k].SetPos(v);
  int d = 0;
  if (m_pCurOut->GetDelay() != v) {
    d = v - m_PageStrips[g_nCurOut].m_nLastDelay;
    m_pCurOut->SetDelay(static_cast<short>(v));
    m_PageStrips[g_nCurOut].m_nLastDelay = v;
  }
  if (d != 0 && g_nDelayLinkMode != 0) {
    const BOOL bSubChecked = m_SpeakerBtn[SpeakerPosition(SPK_CODE_SUB_LEFT, FALSE)].GetCheck() ||
                             m_SpeakerBtn[SpeakerPosition(SPK_CODE_SUB_LEFT + 1, FALSE)].GetCheck() ||
                             m_SpeakerBtn[SpeakerPosition(SPK_CODE_SUB_MONO, FALSE)].GetCheck();
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      CKTV_OutData *pOut = m_pKtvData->GetOutput(i);
      if (i == g_nCurOut || !pOut)
        continue;
      if (g_nDelayLinkMode == 1 && g_nDelayLink[i] != g_nDelayLink[g_nCurOut])
        continue;
      if (g_nDelayLinkMode == 2 && (bSubChecked || CodeOf(i) >= SPK_CODE_SUB_LEFT))
        continue;
      if (g_nDelayLinkMode != 1 && g_nDelayLinkMode != 2)
        continue;
      const int w = ClampDelay(pOut->GetDelay() + d);
      pOut->SetDelay(static_cast<short>(w));
      const int kI = SpeakerPosition(CodeOf(i), FALSE);
      if (kI >= 0) {
        m_SpeakerDelayEdit[kI].SetValue(w);
        m_SpeakerDelaySpin[kI].SetPos(w);
      }
      m_PageStrips[i].m_nLastDelay = w;
    }
  }
  SetEdited();
}

void COutputDlg::SetSpeakerDelayUnit(int nUnit) {
  if (nUnit < 1 || nUnit > 3)
    return;
  if (g_nSpkDelayUnit >= 1 && g_nSpkDelayUnit <= 3)
    m_UnitBtn[g_nSpkDelayUnit - 1].SetCheck(FALSE);
  g_nSpkDelayUnit = nUnit;
  m_UnitBtn[nUnit - 1].SetCheck(TRUE);
  for (CNumEdit &e : m_SpeakerDelayEdit)
    e.SetDisplayType(DELAY_TYPES[nUnit - 1], "");
}

void COutputDlg::OnSpkUnit(UINT nID) { SetSpeakerDelayUnit(static_cast<int>(nID) - IDC_UNIT_MS + 1); }

// ---- level, delay and polarity of the current output ----------------------------------

void COutputDlg::OnLevelEdit() {
  m_nLevel = m_LevelSpin.GetPos();
  m_LevelSlider.SetPos(m_nLevel);
  m_LevelSpin.SetPos(m_nLevel);
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_OUTPUT_LEVEL_CHANGED, static_cast<WPARAM>(g_nCurOut), m_nLevel);
  SetEdited();
}

void COutputDlg::OnDelayEdit() {
  const int v = m_DelaySpin.GetPos();
  m_DelayEdit.SetValue(v);
  m_DelaySpin.SetPos(v);
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_OUTPUT_DELAY_CHANGED, static_cast<WPARAM>(g_nCurOut), v);
  SetEdited();
}

void COutputDlg::OnDelaySpin() { OnDelayEdit(); }

void COutputDlg::OnDelayUnitSelect() {
  const int s = m_DelayUnitCmb.GetCurSel();
  if (s >= 0 && s <= 2)
    m_DelayEdit.SetDisplayType(DELAY_TYPES[s], "");
}

void COutputDlg::OnPhaseButton() {
  if (!TakeCurrentOutput())
    return;
  const int p = m_pCurOut->GetPhase() ? 1 : 0;
  const UINT nThumb = p ? IDB_POLARITY_THUMB : IDB_POLARITY_THUMB_INVERTED;
  m_PolarityInd.SetBitmapThumb(0, 0);
  m_PolarityInd.SetBitmapThumb(nThumb, nThumb);
  m_PolarityInd.Invalidate(FALSE);
  m_PolarityBtn.SetCheck(!p);
  m_pCurOut->SetPhase(static_cast<BYTE>(!p));
}
