// Page-level behaviour of the output page: the two delay-link buttons, new link groups
// from the channel link dialog, paste, the unit from the choice strip, the graphic or
// parametric equaliser switch, the equaliser reset, and the small operations the view
// and the strips call on the page.
#include "pages/output/OutputDlg.h"

#include "controls/PageHost.h"
#include "controls/TimedMessageBox.h"
#include "framework/SingleLock.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "pages/output/OutputLinkGlobals.h"

namespace {

// Skins of the delay-link buttons: (normal, hover) by button, state and language.
struct LinkSkin {
  UINT nEn[2], nCn[2];
};
const LinkSkin kPairOn = {{1322, 1323}, {1316, 1317}};
const LinkSkin kPairOff = {{1324, 1323}, {1318, 1317}};
const LinkSkin kAllOn = {{1319, 1320}, {1312, 1314}};
const LinkSkin kAllOff = {{1321, 1320}, {1315, 1314}};

void Skin(CBitButton &b, const LinkSkin &s) {
  const UINT *p = g_bChinese ? s.nCn : s.nEn;
  b.SetBitmaps(p[0], p[1], p[1], p[0], p[1], p[1]);
  if (b.GetSafeHwnd())
    b.Invalidate(FALSE);
}

}  // namespace

void COutputDlg::ApplyLinkButtonSkins() {
  Skin(m_PairLinkBtn, g_bPairDelayLink ? kPairOn : kPairOff);
  Skin(m_AllLinkBtn, g_bAllDelayLink ? kAllOn : kAllOff);
}

// ---- delay links ---------------------------------------------------------------------

void COutputDlg::OnPairDelayLink() {
  g_bPairDelayLink = !g_bPairDelayLink;
  g_nDelayLinkMode = g_bPairDelayLink ? 1 : 0;
  g_bAllDelayLink = 0;
  ApplyLinkButtonSkins();
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_OUTPUT_LINK_CHANGED, static_cast<WPARAM>(g_nCurOut), g_nDelayLinkMode);
}

void COutputDlg::OnAllDelayLink() {
  g_bAllDelayLink = !g_bAllDelayLink;
  g_nDelayLinkMode = g_bAllDelayLink ? 2 : 0;
  g_bPairDelayLink = 0;
  ApplyLinkButtonSkins();
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_OUTPUT_LINK_CHANGED, static_cast<WPARAM>(g_nCurOut), g_nDelayLinkMode);
}

LRESULT COutputDlg::OnResetLinkMode(WPARAM, LPARAM) {
  g_nDelayLinkMode = 0;
  g_bPairDelayLink = 0;
  g_bAllDelayLink = 0;
  ApplyLinkButtonSkins();
  return 0;
}

// ---- link groups ---------------------------------------------------------------------

// The mutes, the copies and the restores are queued under one hold of the request lock,
// so that no other request comes between them.
LRESULT COutputDlg::OnLinkGroupsChanged(WPARAM wParam, LPARAM) {
  const int n = static_cast<int>(wParam);
  if (!ValidOutput(n))
    return 0;
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    g_nOutLinkGroup[i] = LinkMaskValue(i, m_PageStrips[i].m_nLinkMask);
  const int nMask = m_PageStrips[n].m_nLinkMask;
  CSingleLock lock(&g_csSend, TRUE);
  MuteLinkMask(n, TRUE);
  CopyToLinkGroup(n);
  MuteLinkMask(n, FALSE);
  SyncMaskStrips(n, nMask);
  return 0;
}

void COutputDlg::MuteLinkMask(int nOutput, BOOL bMute) {
  if (!ValidOutput(nOutput) || !g_bDevOnline || !m_pKtvData || !m_pView)
    return;
  const int nMask = m_PageStrips[nOutput].m_nLinkMask;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CKTV_OutData *pOut = m_pKtvData->GetOutput(i);
    if (!(nMask & (1 << i)) || !pOut)
      continue;
    if (bMute) {
      m_bSavedOn[i] = pOut->GetOn();
      pOut->SetOn(0);
    } else {
      pOut->SetOn(static_cast<BYTE>(m_bSavedOn[i]));
    }
    pOut->SetLevelChanged(FALSE);
    if (CSendData *pReq = pOut->SaveLevelToImage(TRUE))
      m_pView->QueueRequest(pReq, FALSE);
  }
}

void COutputDlg::CopyToLinkGroup(int nOutput) {
  if (!m_pView)
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == nOutput || g_nOutLinkGroup[i] != g_nOutLinkGroup[nOutput])
      continue;
    m_pView->CopyOutputChannel(nOutput, i);
    g_bOutLinked = 1;
  }
}

// Every output starts in a group of its own.
void COutputDlg::ResetLinkMasks() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    m_PageStrips[i].m_nLinkMask = 1 << i;
}

// The page's strip records are never shown; only their masks are read.
void COutputDlg::SyncMaskStrips(int nOutput, int nMask) {
  if (!ValidOutput(nOutput))
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (nMask & (1 << i))
      m_PageStrips[i].m_nLinkMask = nMask;
  }
}

// ---- the view's calls ----------------------------------------------------------------

void COutputDlg::SetOutputPhase(int nOutput, int nPhase) {
  CKTV_OutData *pOut = OutputAt(nOutput);
  if (pOut && pOut->GetPhase() != nPhase)
    pOut->SetPhase(static_cast<BYTE>(nPhase));
}

void COutputDlg::SetOutputOn(int nOutput, int nOn) {
  CKTV_OutData *pOut = OutputAt(nOutput);
  if (pOut && pOut->GetOn() != nOn)
    pOut->SetOn(static_cast<BYTE>(nOn));
}

void COutputDlg::SetSourceMix(int k, int nOutput, BOOL bOn) {
  CKTV_OutData *pOut = OutputAt(nOutput);
  if (!pOut || k < 1 || k > 8)
    return;
  pOut->SetMixLevel(k, bOn ? static_cast<BYTE>(m_nMixLevel[k - 1][nOutput] & 0xFF) : 0);
}

void COutputDlg::SelectAssignedOutput() {
  if (!g_bLinkLRView)
    return;
  int nFirst = -1;
  for (int i = 0; i < KTV_OUT_COUNT && nFirst < 0; ++i) {
    if (g_SpeakerAssign.bySlotCode[i] != 0)
      nFirst = i;
  }
  if (nFirst < 0) {
    g_bLinkLRView = 0;
    m_DelayChoice.m_btnLock.SetCheck(FALSE);
    return;
  }
  if (ValidOutput(g_nCurOut) && g_SpeakerAssign.bySlotCode[g_nCurOut] == 0)
    SelectOutput(nFirst);
}

// ---- paste and the choice strip -------------------------------------------------------

LRESULT COutputDlg::OnPasteChannel(WPARAM wParam, LPARAM lParam) {
  const int nFrom = static_cast<int>(wParam), nTo = static_cast<int>(lParam);
  if (!ValidOutput(nFrom) || !ValidOutput(nTo) || !m_pView)
    return 0;
  m_pView->PasteOutputChannel(nFrom, nTo);
  LoadCurrentOutput();
  return 0;
}

LRESULT COutputDlg::OnChoiceStripChanged(WPARAM, LPARAM lParam) {
  if (lParam >= 1 && lParam <= 3)
    m_DelayEdit.SetDisplayType(DELAY_TYPES[lParam - 1], "");
  return 0;
}

// ---- equaliser mode and reset --------------------------------------------------------

BOOL COutputDlg::AskEqQuestion(const char *pszEn, const char *pszCn) {
  const int nAnswer = TimedMessageBox(this, g_bChinese ? pszCn : pszEn, g_bChinese ? "提示" : "Prompting",
                                      MB_YESNO, 0, g_bChinese ? -2 : -3);
  return nAnswer == IDYES;
}

void COutputDlg::OnGeqMode() {
  const BOOL bGeq = !m_GeqModeBtn.GetCheck();
  const BOOL bYes = bGeq ? AskEqQuestion("Whether the P.EQ Mode convert to G.EQ Mode?", "是否把参量均衡模式转换为图示均衡模式?")
                         : AskEqQuestion("Whether the G.EQ Mode convert to P.EQ Mode?", "是否把图示均衡模式转换为参量均衡模式?");
  if (!bYes || !TakeCurrentOutput())
    return;
  m_bGeqMode = bGeq;
  m_GeqModeBtn.SetCheck(bGeq);
  ApplyFreqLock(bGeq);
  // The group shares its bands, so it shares their mode: the reset below covers it too.
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CKTV_OutData *pOut = OutputAt(i);
    if (pOut && g_nOutLinkGroup[i] == g_nOutLinkGroup[g_nCurOut])
      pOut->SetFreqLock(static_cast<BYTE>(bGeq));
  }
  UpdateBandSliderThumbs();
  if (m_pView)
    m_pView->ResetOutputEq();
  if (m_pGraph)
    m_pGraph->Redraw(-1);
}

void COutputDlg::OnResetEq() {
  if (!AskEqQuestion("Whether the reset All EQ?", "是否重置所有均衡?"))
    return;
  if (m_pView)
    m_pView->ResetOutputEq();
  if (m_pGraph)
    m_pGraph->Redraw(-1);
}
