// Showing an output: its values go from the channel object into the controls unchanged
// (the controls convert them for display). Loading never marks a change.
#include "pages/output/OutputDlg.h"

#include <cstdio>

#include "controls/PageHost.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"

CKTV_OutData *COutputDlg::TakeCurrentOutput() {
  m_pCurOut = m_pKtvData ? m_pKtvData->GetOutput(g_nCurOut) : nullptr;
  return m_pCurOut;
}

CKTV_OutData *COutputDlg::OutputAt(int n) {
  return ValidOutput(n) && m_pKtvData ? m_pKtvData->GetOutput(n) : nullptr;
}

CFilter *COutputDlg::Band(int nBand) { return m_pCurOut ? m_pCurOut->GetBand(nBand) : nullptr; }

void COutputDlg::BeginLoad() {
  m_bLoadAsked = FALSE;
  m_bLoadRefused = FALSE;
}

// A value of the image that a spin does not take: the question is asked once per load and
// the device hears of a refusal once; every later value is clamped without a word, so that
// the load always ends with one whole output on the page.
BOOL COutputDlg::LoadSpin(CNumSpin &spin, int nValue) {
  const int nMin = spin.GetMin(), nMax = spin.GetMax();
  if (nValue >= nMin && nValue <= nMax) {
    spin.SetPos(nValue);
    return TRUE;
  }
  if (m_bLoadAsked) {
    spin.SetPos(nValue < nMin ? nMin : nMax);
    return TRUE;
  }
  m_bLoadAsked = TRUE;
  if (spin.SetPos(nValue))
    return TRUE;
  m_bLoadRefused = TRUE;
  if (m_pView)
    m_pView->ReportValueOutOfRange();
  return FALSE;
}

BOOL COutputDlg::LoadBandRows() {
  m_bAllOff = m_pCurOut->UpdateAllOff();
  m_AllBypassBtn.SetCheck(m_bAllOff);
  m_bGeqMode = m_pCurOut->GetFreqLock();
  m_GeqModeBtn.SetCheck(m_bGeqMode);
  ApplyFreqLock(m_bGeqMode);
  for (int i = 0; i < EQ_BAND_ROWS; ++i) {
    CFilter *pBand = m_pCurOut->GetBand(i);
    if (!pBand)
      continue;
    LoadSpin(m_BandFreqSpin[i], pBand->GetFreq());
    LoadSpin(m_BandQSpin[i], pBand->GetBandwidthStep());
    LoadSpin(m_BandGainSpin[i], pBand->GetGainCode());
    m_BandGainSlider[i].SetPos(m_BandGainSpin[i].GetPos());
    pBand->SetLinkedCtrl(&m_BandGainSlider[i]);
    ShowBandOff(pBand->IsOff(), i);
  }
  return !m_bLoadRefused;
}

namespace {

int ClampIndex(int nIndex, int nCount) {
  if (nIndex > nCount - 1)
    nIndex = nCount - 1;
  return nIndex < 0 ? 0 : nIndex;
}

}  // namespace

BOOL COutputDlg::LoadFilters() {
  FillHpfSlopeList();
  CFilter *pHpf = m_pCurOut->GetHPF();
  CFilter *pLpf = m_pCurOut->GetLPF();
  if (!pHpf || !pLpf)
    return TRUE;
  m_nHpfFreq = pHpf->GetFreq();
  m_nHpfFamily = pHpf->GetFamily();
  m_nHpfSlope = pHpf->GetSlope();
  LoadSpin(m_HpfFreqSpin, m_nHpfFreq);
  m_nHpfFamily = ClampIndex(m_nHpfFamily, m_HpfFamilyCmb.GetCount());
  m_HpfFamilyCmb.SetCurSel(m_nHpfFamily);
  m_nHpfSlope = ClampIndex(m_nHpfSlope, m_HpfSlopeCmb.GetCount());
  m_HpfSlopeCmb.SetCurSel(m_nHpfSlope);
  m_HpfFamilyCmb.ShowWindow(m_nHpfSlope != 0 ? SW_SHOW : SW_HIDE);

  m_nLpfFreq = pLpf->GetFreq();
  m_nLpfFamily = pLpf->GetFamily();
  m_nLpfSlope = pLpf->GetSlope();
  UpdateBandSliderThumbs();
  LoadSpin(m_LpfFreqSpin, m_nLpfFreq);
  m_nLpfFamily = ClampIndex(m_nLpfFamily, m_LpfFamilyCmb.GetCount());
  m_LpfFamilyCmb.SetCurSel(m_nLpfFamily);
  m_nLpfSlope = ClampIndex(m_nLpfSlope, m_LpfSlopeCmb.GetCount());
  m_LpfSlopeCmb.SetCurSel(m_nLpfSlope);
  m_LpfFamilyCmb.ShowWindow(m_nLpfSlope != 0 ? SW_SHOW : SW_HIDE);
  return !m_bLoadRefused;
}

BOOL COutputDlg::LoadLevel() {
  m_nLevel = static_cast<short>(m_pCurOut->GetLevel());
  if (g_nCurOut >= 0 && g_nCurOut < KTV_OUT_COUNT)
    m_nLastLevel[g_nCurOut] = m_nLevel;
  LoadSpin(m_LevelSpin, m_nLevel);
  m_LevelEdit.SetValue(m_nLevel);
  m_LevelSlider.SetPos(m_nLevel);
  return !m_bLoadRefused;
}

// Every field of the current output, in a fixed order. A value that a control refuses is
// clamped and reported once (see LoadSpin), and the load goes on to the end, so the page
// never shows parts of two outputs. The result is TRUE: the page is whole either way and
// the refresh of the other pages may go on.
BOOL COutputDlg::LoadCurrentOutput() {
  if (!TakeCurrentOutput() || !m_hWnd)
    return TRUE;
  BeginLoad();
  m_bInLoad = TRUE;
  LoadBandRows();
  HighlightBandLabel(-1, FALSE);
  HighlightBandEdit(-1, 0, FALSE);
  LoadLevel();
  ShowSpeakerDelays();
  const BOOL bPhase = m_pCurOut->GetPhase() != 0;
  m_PolarityBtn.SetCheck(bPhase);
  m_PolarityInd.SetBitmapThumb(bPhase ? IDB_POLARITY_THUMB_INVERTED : IDB_POLARITY_THUMB,
                               bPhase ? IDB_POLARITY_THUMB_INVERTED : IDB_POLARITY_THUMB);
  m_PhaseAngleEdit.SetValue(m_pCurOut->GetLimitAttack());
  LoadSpin(m_PhaseAngleSpin, m_pCurOut->GetLimitAttack());
  m_PhaseFreqEdit.SetValue(m_pCurOut->GetLimitRelease());
  LoadSpin(m_PhaseFreqSpin, m_pCurOut->GetLimitRelease());
  if (m_pGraph)
    m_pGraph->SelectOutputChannel(g_nCurOut);
  UpdateModeButton();
  RefreshGroupState();
  char szTitle[16];
  std::snprintf(szTitle, sizeof(szTitle), "CH%d", g_nCurOut + 1);
  if (m_Title.GetWindowText() != szTitle)
    m_Title.SetWindowText(szTitle);
  RefreshCrossover();
  m_bInLoad = FALSE;
  return TRUE;
}

void COutputDlg::RefreshEqRows() {
  if (!TakeCurrentOutput() || !m_hWnd)
    return;
  BeginLoad();
  LoadBandRows();
  HighlightBandLabel(-1, FALSE);
  HighlightBandEdit(-1, 0, FALSE);
}

BOOL COutputDlg::RefreshPage() {
  const BOOL bLoaded = LoadCurrentOutput();
  if (bLoaded)
    RebuildSpeakerButtons();
  return bLoaded;
}

void COutputDlg::SelectOutput(int nOutput) {
  if (nOutput == g_nCurOut || nOutput < 0 || nOutput >= KTV_OUT_COUNT)
    return;
  g_nCurOut = nOutput;
  LoadCurrentOutput();
  if (m_pView) {
    m_pView->LoadMixPage();
    m_pView->ClearStripSelection();
    m_pView->SelectLinkedStrips(nOutput);
  }
}

// A band without effect shows 0 dB with its bypass button checked, whatever gain it keeps.
void COutputDlg::ShowBandOff(BOOL bOff, int nBand) {
  if (nBand < 0 || nBand >= EQ_BAND_ROWS)
    return;
  m_BandBypassBtn[nBand].SetCheck(bOff);
  if (!bOff)
    return;
  if (m_BandGainEdit[nBand].GetWindowText() != "0.0")
    m_BandGainEdit[nBand].SetWindowText("0.0");
  m_BandGainSpin[nBand].SetPos(200);
  m_BandGainSlider[nBand].SetPos(200);
}

void COutputDlg::ApplyFreqLock(BOOL bLock) {
  for (int i = 0; i < EQ_BAND_ROWS; ++i) {
    m_BandFreqEdit[i].EnableWindow(!bLock);
    m_BandQEdit[i].EnableWindow(!bLock);
  }
}

// In graphic mode the bands outside the pass band get the grey thumb.
void COutputDlg::UpdateBandSliderThumbs() {
  if (!TakeCurrentOutput())
    return;
  const BOOL bGeq = m_pCurOut->GetFreqLock();
  CFilter *pHpf = m_pCurOut->GetHPF();
  CFilter *pLpf = m_pCurOut->GetLPF();
  const int fH = pHpf ? pHpf->GetFreq() : 20, fL = pLpf ? pLpf->GetFreq() : 20000;
  for (int i = 0; i < EQ_BAND_ROWS; ++i) {
    const BOOL bInside = !bGeq || (fH <= g_nIsoFreq[i] && g_nIsoFreq[i] <= fL);
    const UINT nThumb = bInside ? IDB_BAND_THUMB : IDB_BAND_THUMB_GREY;
    if (m_BandGainSlider[i].GetThumbId() == nThumb)
      continue;  // the thumb shown is already this one
    m_BandGainSlider[i].SetBitmapThumb(nThumb, bInside ? IDB_BAND_THUMB_ACTIVE : IDB_BAND_THUMB_GREY, TRUE);
    m_BandGainSlider[i].Invalidate(FALSE);
  }
}
