// Band editing: the edits and spins of the 31 columns, the gain sliders, the bypass
// buttons, the all-bypass toggle and the graph's reports. Every change goes through the
// CFilter setters (which mark it for the change scanner while online) and is copied to
// the other outputs of the current output's link group.
#include "pages/output/OutputDlg.h"

#include "controls/PageHost.h"
#include "framework/SingleLock.h"
#include "framework/win/WinApp.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "pages/output/OutputPageTexts.h"

namespace {

const COLORREF kLabelColour = RGB(79, 78, 78);
const COLORREF kHotLabelColour = RGB(255, 0, 0);
const int kLabelHeight = 14;
const UINT kCaptionPromptCn = static_cast<UINT>(-2);
const UINT kCaptionPromptEn = static_cast<UINT>(-3);

int BandOf(UINT nID, int nBase, int nSpinBase) {
  const int n = static_cast<int>(nID);
  return n >= nSpinBase ? n - nSpinBase : n - nBase;
}

}  // namespace

void COutputDlg::ForLinkedOutputs(const std::function<void(CKTV_OutData *)> &f) {
  if (g_nCurOut < 0 || g_nCurOut >= KTV_OUT_COUNT)
    return;
  for (int n = 0; n < KTV_OUT_COUNT; ++n) {
    if (n != g_nCurOut && g_nOutLinkGroup[n] == g_nOutLinkGroup[g_nCurOut] && g_pOutData[n])
      f(g_pOutData[n]);
  }
}

void COutputDlg::SetEdited() {
  if (g_nCurOut < 0 || g_nCurOut >= KTV_OUT_COUNT)
    return;
  if (int *pEdited = m_pView ? m_pView->LinkTable(1) : nullptr)
    pEdited[g_nCurOut] = 1;
}

// ---- highlights ---------------------------------------------------------------------

void COutputDlg::HighlightBandLabel(int nBand, BOOL bOn) {
  if (m_pHotLabel) {
    m_pHotLabel->SetFontStyle(m_pHotLabel->GetWindowText(), kLabelHeight, kLabelColour, 1);
    m_pHotLabel->Invalidate(FALSE);
    m_pHotLabel = nullptr;
  }
  if (!bOn || nBand < 0 || nBand >= EQ_BAND_ROWS)
    return;
  m_pHotLabel = &m_BandLabel[nBand];
  m_pHotLabel->SetFontStyle(m_pHotLabel->GetWindowText(), kLabelHeight, kHotLabelColour, 1);
  m_pHotLabel->Invalidate(FALSE);
}

void COutputDlg::SelectBandLabel(int nBand) {
  HighlightBandLabel(nBand, TRUE);
  if (m_pGraph)
    m_pGraph->Redraw(nBand);
}

void COutputDlg::HighlightBandEdit(int nBand, int nKind, BOOL bOn) {
  if (m_pHotEdit) {
    m_pHotEdit->SetHighlight(FALSE);
    m_pHotEdit = nullptr;
  }
  if (!bOn || nBand < 0 || nBand >= EQ_BAND_ROWS)
    return;
  CNumEdit *edits[3] = {&m_BandFreqEdit[nBand], &m_BandQEdit[nBand], &m_BandGainEdit[nBand]};
  m_pHotEdit = edits[nKind < 0 || nKind > 2 ? 2 : nKind];
  m_pHotEdit->SetHighlight(TRUE);
}

void COutputDlg::UpdateAllBypassButton() {
  if (!m_pCurOut)
    return;
  m_bAllOff = m_pCurOut->UpdateAllOff();
  m_AllBypassBtn.SetCheck(m_bAllOff);
}

// The common end of a band edit: graph, highlights, edited flag.
void COutputDlg::FinishBandEdit(int nBand, int nKind) {
  if (m_pGraph)
    m_pGraph->Redraw(nBand);
  HighlightBandLabel(nBand, TRUE);
  HighlightBandEdit(nBand, nKind, TRUE);
  SetEdited();
}

// ---- link operations ----------------------------------------------------------------

void COutputDlg::LinkBandFreq(int nBand, int nFreq) {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *b = p->GetBand(nBand))
      b->SetFreq(nFreq, TRUE);
  });
}

void COutputDlg::LinkBandQ(int nBand, int nStep) {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *b = p->GetBand(nBand))
      b->SetBandwidthStep(nStep);
  });
}

void COutputDlg::LinkBandGain(int nBand, int nCode) {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *b = p->GetBand(nBand))
      b->SetGainCode(nCode);
  });
}

void COutputDlg::LinkBandBypass(int nBand, BOOL bOff) {
  ForLinkedOutputs([&](CKTV_OutData *p) {
    if (CFilter *b = p->GetBand(nBand))
      b->SetFlat(bOff);
  });
}

// A bypassed band reports 0 dB: the linked bands take its real gain and its bypass, so
// that a drag of the width does not flatten them. Only what differs is copied (and so
// sent): a press on a point without a move changes no linked band either.
void COutputDlg::LinkBandAll(int nBand) {
  CFilter *pSrc = Band(nBand);
  if (!pSrc)
    return;
  ForLinkedOutputs([&](CKTV_OutData *p) {
    CFilter *b = p->GetBand(nBand);
    if (!b)
      return;
    if (b->GetFreq() != pSrc->GetFreq())
      b->SetFreq(pSrc->GetFreq(), TRUE);
    if (b->GetBandwidthStep() != pSrc->GetBandwidthStep())
      b->SetBandwidthStep(pSrc->GetBandwidthStep());
    if (b->GetGain() != pSrc->GetGain() || b->IsFlat() != pSrc->IsFlat() || b->IsBypassed() != pSrc->IsBypassed())
      b->CopyGainFrom(pSrc);
  });
  if (m_pGraph)
    m_pGraph->Redraw(-1);
}

// ---- the column handlers ------------------------------------------------------------

void COutputDlg::OnBandFreq(UINT nID) {
  const int b = BandOf(nID, IDC_BAND_FREQ, IDC_BAND_FREQ_SPIN);
  TakeCurrentOutput();
  CFilter *pBand = Band(b);
  if (!pBand)
    return;
  const int v = m_BandFreqSpin[b].GetPos();
  if (pBand->GetFreq() != v) {
    pBand->SetFreq(v, TRUE);
    LinkBandFreq(b, v);
  }
  FinishBandEdit(b, 0);
}

void COutputDlg::OnBandQ(UINT nID) {
  const int b = BandOf(nID, IDC_BAND_Q, IDC_BAND_Q_SPIN);
  TakeCurrentOutput();
  CFilter *pBand = Band(b);
  if (!pBand)
    return;
  const int v = m_BandQSpin[b].GetPos();
  if (pBand->GetBandwidthStep() != v) {
    pBand->SetBandwidthStep(v);
    LinkBandQ(b, v);
  }
  FinishBandEdit(b, 1);
}

// The gain code v into band b and its link group; FALSE when nothing changed.
BOOL COutputDlg::ApplyBandGainCode(int nBand, int nCode) {
  CFilter *pBand = Band(nBand);
  if (!pBand || pBand->GetGainCode() == nCode)
    return FALSE;
  pBand->SetGainCode(nCode);
  ShowBandOff(pBand->IsOff(), nBand);
  LinkBandGain(nBand, nCode);
  UpdateAllBypassButton();
  return TRUE;
}

void COutputDlg::OnBandGain(UINT nID) {
  const int b = BandOf(nID, IDC_BAND_GAIN, IDC_BAND_GAIN_SPIN);
  TakeCurrentOutput();
  if (!Band(b))
    return;
  const int v = m_BandGainSpin[b].GetPos();
  m_BandGainSlider[b].SetPos(v);
  ApplyBandGainCode(b, v);
  FinishBandEdit(b, 2);
}

void COutputDlg::OnBandBypass(UINT nID) {
  const int b = static_cast<int>(nID) - IDC_BAND_BYPASS;
  TakeCurrentOutput();
  CFilter *pBand = Band(b);
  if (!pBand)
    return;
  const BOOL bFlat = !m_BandBypassBtn[b].GetCheck();
  pBand->SetFlat(bFlat);
  const BOOL bOff = pBand->IsOff();
  if (bOff) {
    ShowBandOff(TRUE, b);
  } else {
    if (!m_BandGainSpin[b].SetPos(pBand->GetGainCode())) {
      if (m_pView)
        m_pView->ReportValueOutOfRange();
      return;
    }
    m_BandGainSlider[b].SetPos(pBand->GetGainCode());
    m_BandBypassBtn[b].SetCheck(FALSE);
  }
  LinkBandBypass(b, bOff);
  UpdateAllBypassButton();
  FinishBandEdit(b, 2);
  if (m_pHotEdit)
    m_pHotEdit->SetFocus();
}

// ---- all-bypass ---------------------------------------------------------------------

void COutputDlg::OnAllBypass() { ToggleAllBypass(); }

void COutputDlg::ToggleAllBypass() {
  if (!TakeCurrentOutput())
    return;
  HighlightBandLabel(-1, FALSE);
  HighlightBandEdit(-1, 0, FALSE);
  if (m_pGraph)
    m_pGraph->Redraw(-1);
  const BOOL bBypass = !m_AllBypassBtn.GetCheck();
  m_pCurOut->SetAllBypass(bBypass);
  if (!bBypass && m_pCurOut->UpdateAllOff()) {
    // Every band is flat: there is nothing to restore.
    m_pCurOut->SetAllBypass(TRUE);
    m_bAllOff = 1;
    m_AllBypassBtn.SetCheck(TRUE);
    return;
  }
  m_bAllOff = m_pCurOut->UpdateAllOff();
  const OutputPageText &text = m_bAllOff ? g_TextBypassAllEq : g_TextRestoreAllEq;
  const int nAnswer = AfxMessageBox(g_bChinese ? text.pszCn : text.pszEn, MB_YESNO,
                                    g_bChinese ? kCaptionPromptCn : kCaptionPromptEn);
  if (nAnswer != IDYES) {
    m_pCurOut->SetAllBypass(!m_bAllOff);
    m_AllBypassBtn.SetCheck(!m_bAllOff);
    return;
  }
  ShowAllBandGains();
  {
    // One bracket from the mute to the last resend: the change scanner cannot put a
    // frame of its own between the muted item and the block it guards.
    CSingleLock lock(&g_csSend, TRUE);
    if (m_pView) {
      m_pView->MuteOutputOnce(g_nCurOut);
      m_pView->ResendOutputNoLock(g_nCurOut);
    }
    LinkAllBypass();
  }
  m_AllBypassBtn.SetCheck(m_bAllOff);
  if (m_pGraph)
    m_pGraph->Redraw(-1);
  SetEdited();
}

// After a confirmed all-bypass toggle every band shows what it now is. A restored gain
// that its spin refuses is asked about and reported once, like a load's, and shown
// clamped: the rest of the restore, the resend included, goes on, so the page, the model
// and the processor end up alike.
void COutputDlg::ShowAllBandGains() {
  BeginLoad();
  for (int i = 0; i < EQ_BAND_ROWS; ++i) {
    CFilter *pBand = Band(i);
    if (!pBand)
      continue;
    if (!m_bAllOff) {
      LoadSpin(m_BandGainSpin[i], pBand->GetGainCode());
      m_BandGainSlider[i].SetPos(m_BandGainSpin[i].GetPos());
    }
    ShowBandOff(pBand->IsOff(), i);
  }
}

void COutputDlg::LinkAllBypass() {
  if (g_nCurOut < 0 || g_nCurOut >= KTV_OUT_COUNT)
    return;
  for (int n = 0; n < KTV_OUT_COUNT; ++n) {
    if (g_nOutLinkGroup[n] != g_nOutLinkGroup[g_nCurOut])
      continue;
    if (n != g_nCurOut && g_pOutData[n])
      g_pOutData[n]->SetAllBypass(m_bAllOff);
    if (m_pView)
      m_pView->ResendOutput(n, 0);
  }
}

// ---- the graph ----------------------------------------------------------------------

LRESULT COutputDlg::OnEqGraphChange(WPARAM wParam, LPARAM) {
  ApplyGraphEdit(static_cast<int>(wParam));
  return 0;
}

void COutputDlg::ApplyGraphEdit(int e) {
  if (!TakeCurrentOutput())
    return;
  if (e == 31 || e == 32) {
    ApplyCutGraphEdit(e == 31);
    return;
  }
  // The element comes from a message: checked before it names a band.
  if (e < 0 || e >= EQ_BAND_ROWS)
    return;
  CFilter *pBand = Band(e);
  if (!pBand)
    return;
  if (!m_BandFreqSpin[e].SetPos(pBand->GetFreq()) || !m_BandQSpin[e].SetPos(pBand->GetBandwidthStep()) ||
      !m_BandGainSpin[e].SetPos(pBand->GetGainCode())) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    return;
  }
  m_BandGainSlider[e].SetPos(pBand->GetGainCode());
  ShowBandOff(pBand->IsOff(), e);
  LinkBandAll(e);
  UpdateAllBypassButton();
  HighlightBandLabel(e, TRUE);
  HighlightBandEdit(e, 2, TRUE);
  if (m_pGraph && m_pGraph->m_bMouseReleased) {
    m_pGraph->m_bMouseReleased = FALSE;
    if (m_pHotEdit)
      m_pHotEdit->SetFocus();
  }
  SetEdited();
}

LRESULT COutputDlg::OnEqGraphSelect(WPARAM wParam, LPARAM) {
  const int e = static_cast<int>(wParam);
  if (e >= 0 && e < EQ_BAND_ROWS) {
    HighlightBandLabel(e, TRUE);
    HighlightBandEdit(e, 2, TRUE);
    if (m_pHotEdit)
      m_pHotEdit->SetFocus();
  } else if (e == 31 || e == 32) {
    HighlightBandLabel(-1, FALSE);
    (e == 31 ? m_HpfFreqEdit : m_LpfFreqEdit).SetFocus();
  }
  return 0;
}

// ---- sliders ------------------------------------------------------------------------

void COutputDlg::ApplyGainSlider(int b) {
  TakeCurrentOutput();
  if (!Band(b))
    return;
  const int v = m_BandGainSlider[b].GetPos();
  if (!m_BandGainSpin[b].SetPos(v)) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    return;
  }
  ApplyBandGainCode(b, v);
  if (m_pGraph)
    m_pGraph->Redraw(b);
  HighlightBandLabel(b, TRUE);
  HighlightBandEdit(b, 2, TRUE);
}

LRESULT COutputDlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  const int nId = static_cast<int>(wParam);
  if (nId >= IDC_BAND_SLIDER && nId < IDC_BAND_SLIDER + EQ_BAND_ROWS) {
    ApplyGainSlider(nId - IDC_BAND_SLIDER);
  } else if (nId == IDC_LEVEL_SLIDER) {
    const int v = m_LevelSlider.GetPos();  // the loudest at the top
    if (!m_LevelSpin.SetPos(v)) {
      if (m_pView)
        m_pView->ReportValueOutOfRange();
      return 1;
    }
    m_LevelEdit.SetFocus();
    if (m_pView)
      m_pView->HostWnd()->PostMessage(WM_OUTPUT_LEVEL_CHANGED, static_cast<WPARAM>(g_nCurOut), v);
  }
  SetEdited();
  return 1;
}

LRESULT COutputDlg::OnSliderMoved(WPARAM wParam, LPARAM lParam) {
  OnSliderMoving(wParam, lParam);
  const int nId = static_cast<int>(wParam);
  if (nId >= IDC_BAND_SLIDER && nId < IDC_BAND_SLIDER + EQ_BAND_ROWS && m_pHotEdit)
    m_pHotEdit->SetFocus();
  return 1;
}
