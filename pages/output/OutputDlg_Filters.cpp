// High-pass and low-pass editing: frequency edits, family and slope drop-downs, the ISO
// list and the graph's filter handles. The current output keeps its high-pass at or below
// its low-pass, and so does every output of its link group.
#include "pages/output/OutputDlg.h"

#include "controls/PageHost.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"

namespace {

// The high-pass frequency f for an output whose low-pass stands at fLow, and the other way.
int ClampHighPass(int f, const CFilter *pLow) { return pLow && f > pLow->GetFreq() ? pLow->GetFreq() : f; }
// Equal frequencies are allowed, and without a high-pass f passes unchanged. With the high-pass at
// 100, a request for 80 becomes 100, while 100 or 150 stays as it is.
int ClampLowPass(int f, const CFilter *pHigh) { return pHigh && f < pHigh->GetFreq() ? pHigh->GetFreq() : f; }

}  // namespace

// Takes the family from m_nHpfFamily, so the caller stores the new choice there first.
// ForLinkedOutputs skips the current output, which the handler sets itself.
void COutputDlg::LinkHpfFamily() {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *f = p->GetHPF())
      f->SetFamily(m_nHpfFamily, TRUE);
  });
}

void COutputDlg::LinkHpfSlope() {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *f = p->GetHPF())
      f->SetSlope(m_nHpfSlope, TRUE);
  });
}

// Each linked output takes the frequency within its own low-pass.
void COutputDlg::LinkHpfFreq() {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *f = p->GetHPF())
      f->SetFreq(ClampHighPass(m_nHpfFreq, p->GetLPF()), TRUE);
  });
}

void COutputDlg::LinkLpfFamily() {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *f = p->GetLPF())
      f->SetFamily(m_nLpfFamily, TRUE);
  });
}

void COutputDlg::LinkLpfSlope() {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *f = p->GetLPF())
      f->SetSlope(m_nLpfSlope, TRUE);
  });
}

// Each linked output clamps against its own high-pass, so the group may end up with different
// frequencies: for m_nLpfFreq 500, an output whose high-pass stands at 800 takes 800, one at 100
// takes 500.
void COutputDlg::LinkLpfFreq() {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *f = p->GetLPF())
      f->SetFreq(ClampLowPass(m_nLpfFreq, p->GetHPF()), TRUE);
  });
}

// ---- families and slopes ------------------------------------------------------------

void COutputDlg::OnHpfFamily() {
  TakeCurrentOutput();
  CFilter *pHpf = m_pCurOut ? m_pCurOut->GetHPF() : nullptr;
  if (!pHpf)
    return;
  m_nHpfFamily = m_HpfFamilyCmb.GetCurSel();
  // Choosing the family already in force changes no filter, here or in the link group; the graph
  // is still redrawn and the output still marked as edited.
  if (pHpf->GetFamily() != m_nHpfFamily) {
    pHpf->SetFamily(m_nHpfFamily, TRUE);
    LinkHpfFamily();
  }
  if (m_pGraph)
    m_pGraph->Redraw(31);
  SetEdited();
}

void COutputDlg::OnLpfFamily() {
  TakeCurrentOutput();
  // The result of TakeCurrentOutput is not tested above, so a null m_pCurOut is caught here.
  CFilter *pLpf = m_pCurOut ? m_pCurOut->GetLPF() : nullptr;
  if (!pLpf)
    return;
  m_nLpfFamily = m_LpfFamilyCmb.GetCurSel();
  if (pLpf->GetFamily() != m_nLpfFamily) {
    pLpf->SetFamily(m_nLpfFamily, TRUE);
    LinkLpfFamily();
  }
  if (m_pGraph)
    m_pGraph->Redraw(32);
  SetEdited();
}

void COutputDlg::OnHpfSlope() {
  CFilter *pHpf = m_pCurOut ? m_pCurOut->GetHPF() : nullptr;
  if (!pHpf)
    return;
  m_nHpfSlope = m_HpfSlopeCmb.GetCurSel();
  if (pHpf->GetSlope() != m_nHpfSlope) {
    // Slope entry 0 leaves the family drop-down hidden; any other entry shows it again.
    m_HpfFamilyCmb.ShowWindow(m_nHpfSlope != 0 ? SW_SHOW : SW_HIDE);
    pHpf->SetSlope(m_nHpfSlope, TRUE);
    LinkHpfSlope();
  }
  if (m_pGraph)
    m_pGraph->Redraw(31);
  SetEdited();
}

void COutputDlg::OnLpfSlope() {
  TakeCurrentOutput();
  CFilter *pLpf = m_pCurOut ? m_pCurOut->GetLPF() : nullptr;
  if (!pLpf)
    return;
  m_nLpfSlope = m_LpfSlopeCmb.GetCurSel();
  if (pLpf->GetSlope() != m_nLpfSlope) {
    m_LpfFamilyCmb.ShowWindow(m_nLpfSlope != 0 ? SW_SHOW : SW_HIDE);
    // The current output changes first, then its link group takes the same slope from m_nLpfSlope.
    pLpf->SetSlope(m_nLpfSlope, TRUE);
    LinkLpfSlope();
  }
  if (m_pGraph)
    m_pGraph->Redraw(32);
  SetEdited();
}

// ---- frequencies --------------------------------------------------------------------

void COutputDlg::OnHpfFreq() { ApplyCutFreq(TRUE); }
void COutputDlg::OnLpfFreq() { ApplyCutFreq(FALSE); }

// Shared path of both frequency fields: the spin's value is clamped against the opposite filter of
// the current output, written to the model, then passed to the link group.
void COutputDlg::ApplyCutFreq(BOOL bHighPass) {
  if (!TakeCurrentOutput())
    return;
  CFilter *pHpf = m_pCurOut->GetHPF(), *pLpf = m_pCurOut->GetLPF();
  CFilter *pThis = bHighPass ? pHpf : pLpf;
  if (!pThis)
    return;
  CNumSpin &spin = bHighPass ? m_HpfFreqSpin : m_LpfFreqSpin;
  int v = spin.GetPos();
  if (pThis->GetFreq() != v) {
    // With the low-pass at 2000, a high-pass entry of 5000 becomes 2000, and the spin is moved
    // back to show it.
    const int nClamped = bHighPass ? ClampHighPass(v, pLpf) : ClampLowPass(v, pHpf);
    if (nClamped != v) {
      v = nClamped;
      // The spin is corrected before the model is touched, so a refused value leaves the filter
      // and the linked outputs unchanged.
      if (!spin.SetPos(v)) {
        if (m_pView)
          m_pView->ReportValueOutOfRange();
        return;
      }
    }
    (bHighPass ? m_nHpfFreq : m_nLpfFreq) = v;
    // The member above must already hold v, because LinkHpfFreq and LinkLpfFreq read it rather
    // than take an argument.
    pThis->SetFreq(v, TRUE);
    UpdateBandSliderThumbs();
    if (bHighPass)
      LinkHpfFreq();
    else
      LinkLpfFreq();
  }
  if (m_pGraph)
    m_pGraph->Redraw(bHighPass ? 31 : 32);
  HighlightBandLabel(-1, FALSE);
  SetEdited();
}

// A filter handle dragged on the graph: the graph already changed the current output.
void COutputDlg::ApplyCutGraphEdit(BOOL bHighPass) {
  // m_pCurOut is used unchecked: ApplyGraphEdit calls this only after TakeCurrentOutput has
  // succeeded.
  CFilter *pThis = bHighPass ? m_pCurOut->GetHPF() : m_pCurOut->GetLPF();
  if (!pThis)
    return;
  HighlightBandLabel(-1, FALSE);
  CNumSpin &spin = bHighPass ? m_HpfFreqSpin : m_LpfFreqSpin;
  CNumEdit &edit = bHighPass ? m_HpfFreqEdit : m_LpfFreqEdit;
  (bHighPass ? m_nHpfFreq : m_nLpfFreq) = pThis->GetFreq();
  if (!spin.SetPos(pThis->GetFreq())) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    // A refused value ends the edit before the link group is touched.
    return;
  }
  if (bHighPass)
    LinkHpfFreq();
  else
    LinkLpfFreq();
  UpdateBandSliderThumbs();
  if (m_pGraph)
    m_pGraph->Redraw(bHighPass ? 31 : 32);
  if (m_pHotEdit)
    m_pHotEdit->SetHighlight(FALSE);
  // Cut fields share m_pHotEdit with the band fields, so one field is highlighted at a time and
  // the next band edit clears this one.
  m_pHotEdit = &edit;
  edit.SetHighlight(TRUE);
  // Focus moves once, when the drag has ended; clearing the flag keeps later reports from taking
  // it again.
  if (m_pGraph && m_pGraph->m_bMouseReleased) {
    m_pGraph->m_bMouseReleased = FALSE;
    edit.SetFocus();
  }
}

// The ISO list of the high-pass frequency (hidden by the template).
void COutputDlg::OnHpfFreqSelect() {
  if (!TakeCurrentOutput())
    return;
  CFilter *pHpf = m_pCurOut->GetHPF();
  const int nSel = m_HpfIsoCmb.GetCurSel();
  // GetCurSel gives -1 when nothing is selected; the check also keeps nSel inside the ISO table.
  if (!pHpf || nSel < 0 || nSel >= EQ_BAND_ROWS)
    return;
  const int f = ClampHighPass(g_nIsoFreq[nSel], m_pCurOut->GetLPF());
  // Compared after clamping, so a choice above the low-pass changes nothing when the high-pass
  // already stands at that limit.
  if (f != pHpf->GetFreq()) {
    pHpf->SetFreq(f, TRUE);
    m_nHpfFreq = f;
    UpdateBandSliderThumbs();
    LinkHpfFreq();
  }
  if (m_pGraph)
    m_pGraph->Redraw(31);
  HighlightBandLabel(-1, FALSE);
  SetEdited();
}
