// The per-output controls that loading and the filter code share: the high-pass slope
// list and the cut-filter display. Level, delay, polarity and the speaker map get their
// handlers here as well.
#include "pages/output/OutputDlg.h"

#include "controls/PageHost.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputPageTexts.h"

void COutputDlg::FillHpfSlopeList() {
  FillDropDown(m_HpfSlopeCmb, g_bChinese ? g_SlopeNamesCn : g_SlopeNamesEn, FILTER_SLOPE_COUNT);
}

// The filter fields, their display copies and the family lists' visibility, after a load
// or a new speaker code (whose crossover may switch a filter's slope on or off). Within a
// load the question about a refused value has been asked already (LoadSpin).
void COutputDlg::RefreshCrossover() {
  if (!TakeCurrentOutput())
    return;
  if (!m_bInLoad)
    BeginLoad();
  LoadFilters();
  if (m_pGraph)
    m_pGraph->Redraw(-1);
}

// The three-unit delay fields are read-only while static 5083 shows (it never does).
void COutputDlg::RefreshGroupState() {
  const BOOL bReadOnly = m_BitmapStatic[0].IsWindowVisible();
  for (CNumEdit &e : m_DelayUnitEdit)
    e.SetReadOnly(bReadOnly);
}
