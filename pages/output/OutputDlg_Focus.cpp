// The keyboard order of the page's numeric fields. Tab, the arrows and Enter in a field
// arrive as WM_EDIT_NAVIGATE / WM_EDIT_COMMIT (PreTranslateMessage); the order runs through
// the position delays, the band rows of the mode in force, then on to the view's source
// level field, and back through level, the cut filters and the gain strip.
#include "pages/output/OutputDlg.h"

#include <algorithm>

#include "controls/PageHost.h"
#include "model/PrivateMessages.h"
#include "model/Globals.h"
#include "model/SpeakerAssign.h"
#include "res/resource.h"

namespace {

const int kLastBand = EQ_BAND_ROWS - 1;
const int kHpfMark = 31, kLpfMark = 32;  // graph elements of the cut filters

bool InRange(int a, int nFirst, int nLast) { return a >= nFirst && a <= nLast; }

}  // namespace

BOOL COutputDlg::IsGraphicMode() { return m_GeqModeBtn.GetCheck() != 0; }

// The fields in their order, between the gain strip's field and the view's source level:
// level, the cut filters, the position delays of the outputs with a code (output order),
// then the band rows of the mode in force.
std::vector<int> COutputDlg::FieldOrder() {
  std::vector<int> ids = {kToGainStrip, IDC_LEVEL, IDC_HPF_FREQ, IDC_LPF_FREQ};
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (const int nId = SpeakerPosition(g_SpeakerAssign.bySlotCode[i], TRUE))
      ids.push_back(nId);
  }
  const int nRows[3] = {IDC_BAND_FREQ, IDC_BAND_Q, IDC_BAND_GAIN};
  for (int r = IsGraphicMode() ? 2 : 0; r < 3; ++r) {
    for (int b = 0; b <= kLastBand; ++b)
      ids.push_back(nRows[r] + b);
  }
  ids.push_back(kToSourceLevel);
  return ids;
}

int COutputDlg::FirstBandField() { return IsGraphicMode() ? IDC_BAND_GAIN : IDC_BAND_FREQ; }

// The band of a band field in the mode in force, or -1.
int COutputDlg::BandOfField(int a) {
  if (InRange(a, IDC_BAND_GAIN, IDC_BAND_GAIN + kLastBand))
    return a - IDC_BAND_GAIN;
  if (IsGraphicMode())
    return -1;
  if (InRange(a, IDC_BAND_FREQ, IDC_BAND_FREQ + kLastBand))
    return a - IDC_BAND_FREQ;
  if (InRange(a, IDC_BAND_Q, IDC_BAND_Q + kLastBand))
    return a - IDC_BAND_Q;
  return -1;
}

// The id just below the first band field (FocusDefaultEdit's start) leads into the bands;
// the second level field leads to the high-pass; any other field off the order stays.
int COutputDlg::NextField(int a) {
  if (a == FirstBandField() - 1)
    return FirstBandField();
  if (a == IDC_ALT_LEVEL)
    return IDC_HPF_FREQ;
  const std::vector<int> order = FieldOrder();
  const auto it = std::find(order.begin() + 1, order.end() - 1, a);
  return it == order.end() - 1 ? kStay : *(it + 1);
}

// Back along the order; from a field off it, to the low-pass field.
int COutputDlg::PrevField(int a) {
  const std::vector<int> order = FieldOrder();
  const auto it = std::find(order.begin() + 1, order.end() - 1, a);
  return it == order.end() - 1 ? IDC_LPF_FREQ : *(it - 1);
}

void COutputDlg::MoveFocus(int nFrom, int nTo) {
  if (nTo == kStay)
    return;
  CWnd *pTarget = nullptr;
  if (nTo == kToSourceLevel)
    pTarget = m_pView ? m_pView->SourceLevelWnd() : nullptr;
  else if (nTo == kToGainStrip)
    pTarget = m_pView ? m_pView->GainStripItem(IDC_GAIN_LEVEL) : nullptr;
  else
    pTarget = GetDlgItem(nTo);
  if (pTarget && pTarget->GetSafeHwnd())
    pTarget->SetFocus();
  MarkFieldReached(nFrom, nTo);
}

// The band label and graph follow a move between band rows; the graph marks the cut
// filter whose field the move reaches.
void COutputDlg::MarkFieldReached(int nFrom, int nTo) {
  const int nBand = BandOfField(nTo);
  if (nBand >= 0 && BandOfField(nFrom) >= 0)
    SelectBandLabel(nBand);
  else if (nTo == IDC_HPF_FREQ && (nFrom == IDC_LPF_FREQ || nFrom == IDC_ALT_LEVEL) && m_pGraph)
    m_pGraph->Redraw(kHpfMark);
  else if (nFrom == IDC_HPF_FREQ && nTo == IDC_LPF_FREQ && m_pGraph)
    m_pGraph->Redraw(kLpfMark);
}

void COutputDlg::FocusNextField(int a) { MoveFocus(a, NextField(a)); }

void COutputDlg::FocusPrevField(int a) { MoveFocus(a, PrevField(a)); }

LRESULT COutputDlg::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  const int a = static_cast<int>(wParam);
  if (lParam == VK_LEFT)
    FocusPrevField(a);
  else if (lParam == VK_RIGHT)
    FocusNextField(a);
  ParkPointerOffGraph();
  return 0;
}

// A pointer resting on the graph would keep marking the band under it; it moves to just
// below the graph's lower left corner, so the band reached by keyboard stays marked.
void COutputDlg::ParkPointerOffGraph() {
  if (!m_EqGraph.GetSafeHwnd())
    return;
  CRect rc;
  m_EqGraph.GetWindowRect(&rc);
  POINT pt;
  if (::GetCursorPos(&pt) && rc.PtInRect(pt))
    ::SetCursorPos(rc.left, rc.bottom);
}

LRESULT COutputDlg::OnEditCommit(WPARAM wParam, LPARAM) {
  const int a = static_cast<int>(wParam);
  int nTo = 0;
  if (InRange(a, IDC_BAND_FREQ, IDC_BAND_FREQ + kLastBand))
    nTo = IDC_BAND_Q + (a - IDC_BAND_FREQ);
  else if (InRange(a, IDC_BAND_Q, IDC_BAND_Q + kLastBand))
    nTo = IDC_BAND_GAIN + (a - IDC_BAND_Q);
  else if (InRange(a, IDC_BAND_GAIN, IDC_BAND_GAIN + kLastBand - 1))
    nTo = IDC_BAND_FREQ + 1 + (a - IDC_BAND_GAIN);
  else if (a == IDC_PHASE_FREQ)
    return 0;
  if (!nTo) {
    FocusNextField(a);
    return 0;
  }
  if (CWnd *pTarget = GetDlgItem(nTo))
    pTarget->SetFocus();
  SelectBandLabel(BandOfField(nTo));
  return 0;
}

void COutputDlg::FocusDefaultEdit() {
  if (CEdit::IsEditWindow(::GetFocus()))
    return;
  PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(FirstBandField() - 1), VK_RIGHT);
  HighlightBandEdit(0, 0, FALSE);
}
