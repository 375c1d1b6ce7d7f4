// The twelve output strips in the view and the view's handlers of what the strips and
// the output page report: channel selection, speaker assignment, on/off, route toggles,
// level and delay of a link group, and the pair delay link.
#include "app/MVR512View.h"

#include "framework/SingleLock.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"
#include "pages/output/OutputLinkGlobals.h"

namespace {

const int kLevelMax = 600;
const int kDelayMax = 960;

// WPARAM is unsigned, so one comparison is enough: an int of -1 cast by a caller becomes a huge
// value and fails like any index past the end.
bool ValidOutput(WPARAM n) { return n < static_cast<WPARAM>(KTV_OUT_COUNT); }

// Limits to 0..nMax, both ends included: with nMax 600, -5 gives 0 and 630 gives 600.
int Clamp(int v, int nMax) { return v < 0 ? 0 : (v > nMax ? nMax : v); }

// Indexes the group table unchecked, so both numbers must be valid outputs. An output is in its
// own group, which is why loops that treat the others must skip it themselves.
bool SameGroup(int a, int b) { return g_nOutLinkGroup[a] == g_nOutLinkGroup[b]; }

}  // namespace

// Builds each strip's window before setting its look, since the bitmaps, position and captions
// belong to an existing dialog. The strips start unselected, and the current output's strip is
// marked at the end.
void CMVR512View::CreateOutputStrips() {
  for (int i = 0; i < STRIP_COUNT; ++i) {
    COutRoute_Dlg &s = m_OutStrips[i];
    s.Create(COutRoute_Dlg::IDD, this);
    s.m_nChannel = i;
    // May be null when the data object does not exist yet; RefreshStrips sets the pointer again
    // with each load.
    s.m_pOutData = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    s.m_pView = this;
    s.SetBackBitmap(g_bChinese ? 1151 : 1152);
    s.SetChinese(g_bChinese);
    // Three consecutive bitmap numbers per strip: strip 0 uses 817 to 819, strip 11 uses 850 to
    // 852. A new bitmap must not break this run.
    s.SetTitleBitmaps(818 + 3 * i, 817 + 3 * i, 819 + 3 * i);
    s.SetOnButtonBitmaps(526, 530, 528);
    const int x = StripLeft(i);
    s.MoveWindow(x, STRIP_Y, STRIP_CX, STRIP_CY);
    s.ShowWindow(SW_SHOW);
    s.SetTitleCheck(FALSE);
    s.SetSelectedLook(FALSE);
    s.UpdateSpeakerName();
    // Each strip starts linked to itself alone, one bit per strip: strip 3 gets 8.
    s.m_nLinkMask = 1 << i;
  }
  // The current output may lie outside the range; then no strip is marked.
  if (ValidOutput(static_cast<WPARAM>(g_nCurOut))) {
    m_OutStrips[g_nCurOut].SetTitleCheck(TRUE);
    m_OutStrips[g_nCurOut].SetSelectedLook(TRUE);
  }
}

// After a load of device or file data.
void CMVR512View::RefreshStrips() {
  for (int i = 0; i < STRIP_COUNT; ++i) {
    COutRoute_Dlg &s = m_OutStrips[i];
    if (!s.GetSafeHwnd())
      continue;
    CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    s.m_pOutData = pOut;
    // Without data the on state and the routes stay as they were, while the caption and level
    // source buttons are still refreshed.
    if (pOut) {
      s.SetOutputOn(pOut->GetOn());
      ShowStripRoutes(i);
    }
    s.UpdateSpeakerName();
    s.ShowLevelSourceButtons();
  }
  InvalidateRect(&m_rcStripArea, FALSE);
}

// g_bChinese must hold the new language before this call, as each strip takes it from there.
// Strips without a window are passed over.
void CMVR512View::ApplyStripsLanguage() {
  for (COutRoute_Dlg &s : m_OutStrips) {
    if (!s.GetSafeHwnd())
      continue;
    s.SetBackBitmap(g_bChinese ? 1151 : 1152);
    s.ApplyBadgeLanguage();
    s.SetChinese(g_bChinese);
    s.UpdateSpeakerName();
    s.Invalidate(FALSE);
  }
}

void CMVR512View::ClearStripSelection() {
  for (COutRoute_Dlg &s : m_OutStrips) {
    s.SetTitleCheck(FALSE);
    s.SetSelectedLook(FALSE);
  }
}

// Only adds marks and takes none away, so a change of selection must call ClearStripSelection
// first. Output n is marked too, being in its own group.
void CMVR512View::SelectLinkedStrips(int n) {
  if (!ValidOutput(static_cast<WPARAM>(n)))
    return;
  for (int i = 0; i < STRIP_COUNT; ++i) {
    if (SameGroup(i, n)) {
      m_OutStrips[i].SetTitleCheck(TRUE);
      m_OutStrips[i].SetSelectedLook(TRUE);
    }
  }
  InvalidateRect(&m_rcStripArea, FALSE);
  for (COutRoute_Dlg &s : m_OutStrips)
    s.Invalidate(FALSE);
}

// ---- channel selection ---------------------------------------------------------------

LRESULT CMVR512View::OnSelectChannel(WPARAM wParam, LPARAM) {
  if (!ValidOutput(wParam))
    return 0;
  const int n = static_cast<int>(wParam);
  // Choosing the current output again ends here, so the pages are not reloaded.
  if (n == g_nCurOut)
    return 0;
  ClearStripSelection();
  // The steps up to the assignment of g_nCurOut belong to the old output: the mix page is told
  // while the old number still stands, and the old speaker buttons are unchecked by it. After the
  // assignment the same steps run for the new output, and the pages load from it. Moving the
  // assignment would address the wrong output.
  m_MixPage.BeforeOutputChange();
  m_OutputPage.CheckSpeakerButton(g_SpeakerAssign.bySlotCode[g_nCurOut], FALSE);
  UnhighlightLinkedOutputs(g_nCurOut);
  g_nCurOut = n;
  m_MixPage.AfterOutputChange();
  m_OutputPage.CheckSpeakerButton(g_SpeakerAssign.bySlotCode[n], TRUE);
  HighlightLinkedOutputs(n);
  m_OutputPage.LoadCurrentOutput();
  LoadMixPage();
  SelectLinkedStrips(n);
  return 0;
}

LRESULT CMVR512View::OnMixSelectChannel(WPARAM wParam, LPARAM lParam) { return OnSelectChannel(wParam, lParam); }

// Unchecks only the speaker buttons on the output page; the strips have been cleared by
// ClearStripSelection. The caller unchecks the button of n itself.
void CMVR512View::UnhighlightLinkedOutputs(int n) {
  if (!ValidOutput(static_cast<WPARAM>(n)))
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == n || !SameGroup(i, n))
      continue;
    if (m_OutputPage.m_pGraph)
      m_OutputPage.m_pGraph->Redraw(-1);
    m_OutputPage.CheckSpeakerButton(g_SpeakerAssign.bySlotCode[i], FALSE);
  }
}

// The counterpart for the new output, which marks the strips as well. Output n is skipped:
// OnSelectChannel checks its button, and SelectLinkedStrips marks its strip.
void CMVR512View::HighlightLinkedOutputs(int n) {
  if (!ValidOutput(static_cast<WPARAM>(n)))
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (i == n || !SameGroup(i, n))
      continue;
    m_OutStrips[i].SetTitleCheck(TRUE);
    m_OutStrips[i].SetSelectedLook(TRUE);
    if (m_OutputPage.m_pGraph)
      m_OutputPage.m_pGraph->Redraw(-1);
    m_OutputPage.CheckSpeakerButton(g_SpeakerAssign.bySlotCode[i], TRUE);
  }
}

// ---- speaker assignment --------------------------------------------------------------

LRESULT CMVR512View::OnAssignSpeaker(WPARAM wParam, LPARAM lParam) {
  // lParam is signed and needs the test against 0 as well. Code 0 is accepted: it leaves the
  // output without a speaker.
  if (!ValidOutput(wParam) || lParam < 0 || lParam >= SPK_CODE_COUNT)
    return 0;
  const int n = static_cast<int>(wParam), nCode = static_cast<int>(lParam);
  g_nScanOrder = nCode == 0 ? 1 : 0;
  const int nOld = g_SpeakerAssign.bySlotCode[n];
  // The old code is released and its button hidden before the new one is shown. If the same code
  // is assigned again, the reverse order would hide the button just shown.
  ReleaseSpeakerCode(nOld, n);
  m_OutputPage.HideSpeakerButton(nOld);
  g_SpeakerAssign.bySlotCode[n] = static_cast<BYTE>(nCode);
  m_OutputPage.ShowSpeakerButton(nCode, n == g_nCurOut, n);
  SelectSpeakerCode(nCode, 0);
  m_OutStrips[n].UpdateSpeakerName();
  // The code is kept in g_SpeakerAssign and in the system block; both must hold it before the
  // assignment is sent.
  g_SysBlock.system_spk_type[n] = static_cast<BYTE>(nCode);
  SendSpeakerAssignment(n, FALSE);
  if (n == g_nCurOut)
    m_OutputPage.RefreshCrossover();
  if (m_OutputPage.m_pGraph)
    m_OutputPage.m_pGraph->Redraw(-1);
  ApplyDefaultMix(n, nCode);
  // Comes after ApplyDefaultMix, because the toggles are read from the output's mix levels.
  ShowStripRoutes(n);
  return 0;
}

// Strip n's route toggles 1..8 show which sources its output mixes in.
void CMVR512View::ShowStripRoutes(int n) {
  CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(n) : nullptr;
  if (!pOut)
    return;
  // Sources count from 1 here. A toggle shows on for every level other than 0, so 1 and 100 look
  // the same.
  for (int k = 1; k <= 8; ++k)
    m_OutStrips[n].SetRoute(k, pOut->GetMixLevel(k) != 0);
}

LRESULT CMVR512View::OnApplyDefaultMix(WPARAM wParam, LPARAM lParam) {
  if (ValidOutput(wParam) && lParam >= 0 && lParam < SPK_CODE_COUNT)
    ApplyDefaultMix(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

// ---- level and delay of a link group --------------------------------------------------

LRESULT CMVR512View::OnOutputLevelChanged(WPARAM wParam, LPARAM lParam) {
  // Sets one output's level and moves the rest of its link group by the same step, so that
  // differences within the group remain until an output reaches 0 or kLevelMax.
  if (!ValidOutput(wParam) || !m_pKtvData)
    return 0;
  const int n = static_cast<int>(wParam), nLevel = Clamp(static_cast<int>(lParam), kLevelMax);
  int d = 0;
  m_pCurOutput = m_pKtvData->GetOutput(n);
  if (!m_pCurOutput)
    return 0;
  if (m_pCurOutput->GetLevel() != nLevel) {
    // The step is measured from the page's last level, which is why each SetLevel here is paired
    // with an update of m_nLastLevel. From 300 to 350 it is 50; a linked output at 580 would reach
    // 630 and stops at 600.
    d = nLevel - m_OutputPage.m_nLastLevel[n];
    m_pCurOutput->SetLevel(static_cast<short>(nLevel));
    m_OutputPage.m_nLastLevel[n] = nLevel;
    // Changing the level also switches the output on, and the strip follows if it still shows off.
    m_pCurOutput->SetOn(1);
    if (!m_OutStrips[n].GetOutputOn())
      m_OutStrips[n].SetOutputOn(TRUE);
  }
  // A report of the level already set leaves d at 0 and ends here, so a repeated message does not
  // move the group twice.
  if (d == 0)
    return 0;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CKTV_OutData *pOut = m_pKtvData->GetOutput(i);
    if (i == n || !pOut || !SameGroup(i, n))
      continue;
    const int v = Clamp(pOut->GetLevel() + d, kLevelMax);
    pOut->SetLevel(static_cast<short>(v));
    m_OutputPage.m_nLastLevel[i] = v;
  }
  return 0;
}

LRESULT CMVR512View::OnOutputDelayChanged(WPARAM wParam, LPARAM lParam) {
  if (!ValidOutput(wParam) || !m_pKtvData)
    return 0;
  const int n = static_cast<int>(wParam), nDelay = Clamp(static_cast<int>(lParam), kDelayMax);
  int d = 0;
  m_pCurOutput = m_pKtvData->GetOutput(n);
  if (!m_pCurOutput)
    return 0;
  if (m_pCurOutput->GetDelay() != nDelay) {
    // As with the level, the step comes from the last delay the page strip noted. For a step of
    // 20, a following output at 950 stops at 960.
    d = nDelay - m_OutputPage.m_PageStrips[n].m_nLastDelay;
    m_pCurOutput->SetDelay(static_cast<short>(nDelay));
    m_OutputPage.m_PageStrips[n].m_nLastDelay = nDelay;
  }
  // Outside modes 1 and 2 only the reported output changes.
  if (d == 0 || (g_nDelayLinkMode != 1 && g_nDelayLinkMode != 2))
    return 0;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CKTV_OutData *pOut = m_pKtvData->GetOutput(i);
    if (i == n || !pOut)
      continue;
    // Mode 1 goes by the delay groups in g_nDelayLink, which are separate from the groups the
    // levels follow.
    if (g_nDelayLinkMode == 1 && g_nDelayLink[i] != g_nDelayLink[n])
      continue;
    // Mode 2 ignores groups: each other output whose code is below SPK_CODE_SUB_LEFT follows,
    // including one with code 0.
    if (g_nDelayLinkMode == 2 && g_SpeakerAssign.bySlotCode[i] >= SPK_CODE_SUB_LEFT)
      continue;
    const int v = Clamp(pOut->GetDelay() + d, kDelayMax);
    pOut->SetDelay(static_cast<short>(v));
    m_OutputPage.m_PageStrips[i].m_nLastDelay = v;
  }
  return 0;
}

// The report carries the page's new delay link mode: the pair delay link is on exactly
// in mode 1. The lock record's link byte is the left/right link's (g_bOutLinked):
// switching the pair delay link off must not drop it, or the next save or read would
// unlink the pairs.
LRESULT CMVR512View::OnOutputLinkChanged(WPARAM, LPARAM lParam) {
  // Every mode but 1 counts as off here, mode 2 included.
  if (lParam == 1)
    SwitchPairDelayLinkOn();
  else
    SwitchPairDelayLinkOff();
  return 0;
}

void CMVR512View::SwitchPairDelayLinkOn() {
  g_bPairLinkShown = 1;
  BOOL bAny = FALSE;
  {
    // One hold of the lock covers the mute, the pairing and the unmute, so no other holder of
    // g_csSend can put work between them. The refresh waits until the lock is released.
    CSingleLock lock(&g_csSend, TRUE);
    EnableMasterOutput(FALSE);
    bAny = LinkStereoPairDelays();
    EnableMasterOutput(TRUE);
  }
  if (bAny)
    RefreshAll();
  // Set even when no pair was changed, since SwitchPairDelayLinkOff writes the link byte only if
  // this flag is on.
  g_bPairLinkApplied = 1;
}

void CMVR512View::SwitchPairDelayLinkOff() {
  g_bPairLinkShown = 0;
  // Makes repeated calls harmless: the remap calls this whether or not the link was on, and then
  // only the shown flag is cleared.
  if (!g_bPairLinkApplied)
    return;
  g_bPairLinkApplied = 0;
  SetLockLinkByte(g_bOutLinked ? 1 : 0);
}

// ---- on/off, polarity and route toggles ------------------------------------------------

LRESULT CMVR512View::OnStripOnChanged(WPARAM wParam, LPARAM lParam) {
  if (ValidOutput(wParam))
    m_OutputPage.SetOutputOn(static_cast<int>(wParam), lParam ? 1 : 0);
  return 0;
}

LRESULT CMVR512View::OnOutputPhaseChanged(WPARAM wParam, LPARAM lParam) {
  if (ValidOutput(wParam))
    m_OutputPage.SetOutputPhase(static_cast<int>(wParam), lParam ? 1 : 0);
  return 0;
}

// Toggle k (1..8) of output n. For the current output the input-mix page's level of the
// source is the one switched on, and the page shows it (or 0 while off, keeping it); for
// any other output the image's byte is.
void CMVR512View::OnStripMix(int k, WPARAM wParam, LPARAM lParam) {
  // k is checked because k - 1 indexes both the page's level table and the image's mix bytes.
  if (!ValidOutput(wParam) || k < 1 || k > 8 || !m_pKtvData)
    return;
  const int n = static_cast<int>(wParam);
  const BOOL bOn = lParam != 0;
  // A reference, so that both branches below store the resulting level in the page's table.
  int &nRemembered = m_OutputPage.m_nMixLevel[k - 1][n];
  if (n == g_nCurOut) {
    nRemembered = m_MixPage.SwitchSource(k, bOn);
  } else {
    BYTE &byMix = g_CurImage.out[n].byMix[k - 1];
    // Switching on fills in 100 only where the level is 0; a level of 40 stays 40. Switching off
    // writes 0, so the next switch on gives 100.
    if (bOn && byMix == 0)
      byMix = 100;
    else if (!bOn)
      byMix = 0;
    nRemembered = byMix;
  }
  m_OutputPage.SetSourceMix(k, n, bOn);
}

// One handler for each toggle: the message itself tells the source, while wParam carries the
// output and lParam the new state.
LRESULT CMVR512View::OnStripMix1(WPARAM w, LPARAM l) { OnStripMix(1, w, l); return 0; }
LRESULT CMVR512View::OnStripMix2(WPARAM w, LPARAM l) { OnStripMix(2, w, l); return 0; }
LRESULT CMVR512View::OnStripMix3(WPARAM w, LPARAM l) { OnStripMix(3, w, l); return 0; }
LRESULT CMVR512View::OnStripMix4(WPARAM w, LPARAM l) { OnStripMix(4, w, l); return 0; }
LRESULT CMVR512View::OnStripMix5(WPARAM w, LPARAM l) { OnStripMix(5, w, l); return 0; }
LRESULT CMVR512View::OnStripMix6(WPARAM w, LPARAM l) { OnStripMix(6, w, l); return 0; }
LRESULT CMVR512View::OnStripMix7(WPARAM w, LPARAM l) { OnStripMix(7, w, l); return 0; }
LRESULT CMVR512View::OnStripMix8(WPARAM w, LPARAM l) { OnStripMix(8, w, l); return 0; }

// ---- link groups and the link view ----------------------------------------------------

void CMVR512View::SyncLinkedStrips(int n, int g) {
  if (!ValidOutput(static_cast<WPARAM>(n)))
    return;
  // Two passes are needed: whether a strip of the group is checked is known only after looking at
  // them all, and then the whole group gets that one answer.
  BOOL bAny = FALSE;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (g_nOutLinkGroup[i] == g && m_OutStrips[i].GetTitleCheck())
      bAny = TRUE;
  }
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (g_nOutLinkGroup[i] != g)
      continue;
    m_OutStrips[i].SetTitleCheck(bAny);
    // Output n is where the value comes from, so its own strip is left out.
    if (i != n && m_pKtvData && m_pKtvData->GetOutput(n))
      m_OutStrips[i].SetLimitThreshold(m_pKtvData->GetOutput(n)->GetLevel());
  }
}

// Brings the strips in line with g_bLinkLRView, which the caller must set first. While the view is
// on, the speaker buttons are disabled; when it goes off they are enabled again and the output
// link state is applied.
void CMVR512View::ApplyLinkView() {
  if (g_bLinkLRView) {
    for (COutRoute_Dlg &s : m_OutStrips)
      s.EnableSpeakerButton(FALSE);
    // An output without a speaker does not stay selected in this view: the first one with a code
    // takes over, so codes 0, 0, 5 select output 2. If every code is 0 the selection stays.
    if (ValidOutput(static_cast<WPARAM>(g_nCurOut)) && g_SpeakerAssign.bySlotCode[g_nCurOut] == 0) {
      for (int i = 0; i < KTV_OUT_COUNT; ++i) {
        if (g_SpeakerAssign.bySlotCode[i] != 0) {
          // Posted and not sent, so the change of selection runs after this method has returned.
          PostMessage(WM_SELECT_CHANNEL, static_cast<WPARAM>(i), 0);
          break;
        }
      }
    }
    return;
  }
  for (COutRoute_Dlg &s : m_OutStrips)
    s.EnableSpeakerButton(TRUE);
  ApplyOutputLinkState();
}
