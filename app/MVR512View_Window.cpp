// The view as a window: preset caption, page switching, dragging the captionless
// window, minimise and close, the serial link's open and close, and the left/right
// links after a load.
#include "app/MVR512View.h"

#include <cstring>
#include <string>

#include "app/MVR512Doc.h"
#include "app/PresetNameText.h"
#include "app/ViewTexts.h"
#include "framework/SingleLock.h"
#include "framework/TextConv.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/SpeakerAssign.h"

namespace {

// The image's name field: 16 bytes, cut at byte 15, blanks trimmed.
CString ImageNameText() {
  char szName[KTV_NAME_SIZE] = {0};
  std::memcpy(szName, &g_CurImage, KTV_NAME_SIZE - 1);
  CString name = GbkToUtf8(szName, KTV_NAME_SIZE - 1);
  name.Trim();
  return name;
}

}  // namespace

// ---- preset caption -----------------------------------------------------------------

void CMVR512View::SetPresetName(const char *pszName) {
  std::string strShown, strStored;
  SplitPresetName(Utf8ToGbk(pszName ? pszName : ""), &strShown, &strStored);
  CString shown = GbkToUtf8(strShown.c_str(), strShown.size());
  m_edtPresetName.SetWindowText(shown);
  m_btnPresetName.SetCheck(!shown.IsEmpty());
  m_btnPresetName.SetWindowText(shown);
  const std::string stored = strStored.empty() ? std::string(g_strCustomName.GetString()) : strStored;
  // The scanner reads and rewrites the name on the I/O thread, under the same lock.
  CSingleLock lock(&g_csSend, TRUE);
  BYTE *pField = reinterpret_cast<BYTE *>(&g_CurImage);
  std::memset(pField, 0, KTV_NAME_SIZE);
  std::memcpy(pField, stored.data(), stored.size() < KTV_NAME_SIZE - 1 ? stored.size() : KTV_NAME_SIZE - 1);
  CKTV_Data::SetGroupName(shown);
  g_bSendGroupName = 1;
}

// The change scanner has already sent the new name with the message: the caption follows.
LRESULT CMVR512View::OnPresetNameChanged(WPARAM, LPARAM) {
  m_btnPresetName.SetCheck(TRUE);
  m_btnPresetName.SetWindowText(g_bChinese ? g_TextCustom.pszCn : g_strCustomName.GetString());
  return 0;
}

void CMVR512View::ShowPresetName(BOOL bSend) {
  CString name = ImageNameText();
  m_btnPresetName.SetCheck(!name.IsEmpty());
  m_edtPresetName.SetWindowText(name);
  m_btnPresetName.SetWindowText(name);
  g_bSendGroupName = bSend;
}

void CMVR512View::ShowReceivedPresetName() {
  CString name = ImageNameText();
  if (name.IsEmpty()) {
    m_btnPresetName.SetCheck(FALSE);
    m_btnPresetName.SetWindowText("");
    return;
  }
  m_btnPresetName.SetCheck(TRUE);
  if (g_SysBlock.cur_password_data[0] == 0 && name == g_TextCustom.pszEn)
    m_btnPresetName.SetWindowText(Pick(g_TextCustom, g_bChinese));
  else
    m_btnPresetName.SetWindowText(name);
}

// ---- pages --------------------------------------------------------------------------

void CMVR512View::SelectPage(int nPage, BOOL bChange) {
  if (bChange) {
    if (g_nPage >= 0 && g_nPage <= 2) {
      // Button 2562 is page 0, 2561 page 1, 2563 page 2.
      static const int kButton[3] = {1, 0, 2};
      m_btnPage[kButton[g_nPage]].SetCheck(FALSE);
      if (g_nPage == 1)
        ShowOutputPage(FALSE);
    }
    g_nPage = nPage;
  }
  switch (g_nPage) {
    case 0:
      m_btnPage[1].SetCheck(TRUE);
      break;
    case 1:
      m_btnPage[0].SetCheck(TRUE);
      ShowOutputPage(TRUE);
      m_OutputPage.LoadCurrentOutput();
      break;
    case 2:
      m_btnPage[2].SetCheck(TRUE);
      break;
    default:
      break;
  }
}

void CMVR512View::OnPage1Button() {
  if (g_nPage != 1)
    SelectPage(1, TRUE);
}

void CMVR512View::OnPage0Button() {
  if (g_nPage != 0)
    SelectPage(0, TRUE);
}

void CMVR512View::OnPage2Button() {
  if (g_nPage != 2)
    SelectPage(2, TRUE);
}

LRESULT CMVR512View::OnXpButtonRepeat(WPARAM, LPARAM) {
  SelectPage(2, TRUE);
  return 0;
}

// ---- dragging: the background is the title bar ---------------------------------------

void CMVR512View::OnLButtonDown(UINT, CPoint point) {
  if (m_rcDragArea.PtInRect(point)) {
    SetCapture();
    m_ptDragStart = point;
    m_bDragging = 1;
  }
  Default();
}

void CMVR512View::OnMouseMove(UINT, CPoint point) {
  if (m_bDragging) {
    CPoint pt = point;
    ClientToScreen(&pt);
    if (CWnd *pMain = AfxGetMainWnd())
      pMain->SetWindowPos(nullptr, pt.x - m_ptDragStart.x, pt.y - m_ptDragStart.y, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Default();
}

void CMVR512View::OnLButtonUp(UINT, CPoint) {
  m_bDragging = 0;
  ::ReleaseCapture();
  Default();
}

// ---- minimise and close -------------------------------------------------------------

void CMVR512View::OnMinimize() {
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CMVR512View::OnCloseButton() {
  ReleaseLinks();
  m_bClosed = 1;
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

// ---- serial link --------------------------------------------------------------------

// The serial port object joins the view with the device link; until then no port opens.

// ---- left/right links after a load --------------------------------------------------

void CMVR512View::ApplyOutputLinkState(BOOL bCopyPairs) {
  UnhighlightLinkedOutputs(g_nCurOut);
  if (m_pKtvData)
    m_pKtvData->BuildOutputTable();
  if (g_bOutLinked) {
    if (!g_bLinkLRView) {
      g_bLinkLRView = 1;
      m_btnLinkLR.SetCheck(TRUE);
      ApplyLinkView();
    }
    if (bCopyPairs && FindStereoPairs())
      LinkStereoPairs(0);
    reinterpret_cast<BYTE *>(&g_CurImage)[KTV_IMG_LOCK + 1] = 1;
    HighlightLinkedOutputs(g_nCurOut);
    m_btnLinkLR.SetCheck(TRUE);
    return;
  }
  g_bLinkLRView = 0;
  for (COutRoute_Dlg &s : m_OutStrips)
    s.EnableSpeakerButton(TRUE);
  m_btnLinkLR.SetCheck(FALSE);
  if (m_OutputPage.m_pGraph)
    m_OutputPage.m_pGraph->Redraw(-1);
  for (int i = 0; i < STRIP_COUNT; ++i) {
    if (i == g_nCurOut)
      continue;
    m_OutStrips[i].SetTitleCheck(FALSE);
    m_OutStrips[i].SetSelectedLook(FALSE);
  }
}

// Each flagged pair's target joins its source's link group and takes its settings. Every
// load runs this, and the partners the processor holds are mostly equal already: only the
// blocks the copy changed go out, with the master output muted around them only then.
BOOL CMVR512View::LinkStereoPairs(int nDirection) {
  CSingleLock lock(&g_csSend, TRUE);
  BOOL bAny = FALSE, bAnyChanged = FALSE;
  BOOL bChanged[KTV_OUT_COUNT] = {};
  for (const SPEAKER_PAIR &pair : g_SpeakerPair) {
    if (!pair.nFlag)
      continue;
    const int nSource = nDirection == 0 ? pair.nSlotA : pair.nSlotB;
    const int nTarget = nDirection == 0 ? pair.nSlotB : pair.nSlotA;
    bAny = TRUE;
    if (nSource < 0 || nSource >= KTV_OUT_COUNT || nTarget < 0 || nTarget >= KTV_OUT_COUNT)
      continue;
    g_nOutLinkGroup[nTarget] = nSource;
    if (m_pKtvData && CopyOutputObjects(nSource, nTarget))
      bChanged[nTarget] = bAnyChanged = TRUE;
  }
  if (bAnyChanged) {
    EnableMasterOutput(FALSE);
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      if (bChanged[i])
        QueueOutputBlock(i);
    }
    EnableMasterOutput(TRUE);
  }
  return bAny;
}

// The pair table from scratch: every output on its own, then each right output of a pair
// the codes make now with its left one. An output that left a pair moves alone again.
BOOL CMVR512View::LinkStereoPairDelays() {
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    g_nDelayLink[i] = i;
  if (!FindStereoPairs())
    return FALSE;
  BOOL bAny = FALSE;
  for (const SPEAKER_PAIR &pair : g_SpeakerPair) {
    if (!pair.nFlag)
      continue;
    if (pair.nSlotB >= 0 && pair.nSlotB < KTV_OUT_COUNT)
      g_nDelayLink[pair.nSlotB] = pair.nSlotA;
    bAny = TRUE;
  }
  return bAny;
}

// While the pair delay link is on, its pairs are those of the speaker codes now.
void CMVR512View::RebuildPairDelayLinks() {
  if (g_nDelayLinkMode == 1)
    LinkStereoPairDelays();
}
