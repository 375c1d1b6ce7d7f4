// The per-output controls that loading and the filter code share: the high-pass slope
// list and the cut-filter display. Level, delay, polarity and the speaker map get their
// handlers here as well.
#include "pages/output/OutputDlg.h"

#include "app/MVR512View.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputPageTexts.h"

void COutputDlg::FillHpfSlopeList() {
  FillDropDown(m_HpfSlopeCmb, g_bChinese ? g_SlopeNamesCn : g_SlopeNamesEn, FILTER_SLOPE_COUNT);
}

// Within a load the question about a refused value has been asked already (LoadSpin).
void COutputDlg::RefreshCrossover() {
  if (!TakeCurrentOutput())
    return;
  if (!m_bInLoad)
    BeginLoad();
  FillHpfSlopeList();
  CFilter *pHpf = m_pCurOut->GetHPF(), *pLpf = m_pCurOut->GetLPF();
  if (!pHpf || !pLpf)
    return;
  if (!LoadSpin(m_HpfFreqSpin, pHpf->GetFreq()))
    return;
  m_HpfFamilyCmb.SetCurSel(pHpf->GetFamily());
  m_HpfSlopeCmb.SetCurSel(pHpf->GetSlope());
  if (!LoadSpin(m_LpfFreqSpin, pLpf->GetFreq()))
    return;
  m_LpfFamilyCmb.SetCurSel(pLpf->GetFamily());
  m_LpfSlopeCmb.SetCurSel(pLpf->GetSlope());
  UpdateBandSliderThumbs();
  if (m_pGraph)
    m_pGraph->Redraw(-1);
}

// The three-unit delay fields are read-only while static 5083 shows (it never does).
void COutputDlg::RefreshGroupState() {
  const BOOL bReadOnly = m_BitmapStatic[0].IsWindowVisible();
  for (CNumEdit &e : m_DelayUnitEdit)
    e.SetReadOnly(bReadOnly);
}
