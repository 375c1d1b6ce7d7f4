// Copying one output onto another, and the equaliser resets of the pages. They work on
// the channel objects; the processor gets whole blocks only while the link is up, and
// the blocks that rewrite a channel go out with the master output muted around them.
#include "app/MVR512View.h"

#include <cstring>

#include "framework/SingleLock.h"
#include "link/KTVFrame.h"
#include "link/RequestBuilders.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerAssign.h"

namespace {

const WORD kLowestHighPass = 20;
const WORD kOpenLowPass = 20000;
const BYTE kSteepestSlope = 7;  // 48 dB per octave
const int kMicTableBands = 15;

// A tweeter must not get a high-pass that lets low frequencies through.
void GuardTweeterHighPass(CKTV_OutData *pOut) {
  XOVER_ITEM x{};
  pOut->GetFilters(&x);
  if (x.wHpfFreq < kLowestHighPass) {
    x.wHpfFreq = kLowestHighPass;
    if (x.wHpfFreq > x.wLpfFreq)
      x.wLpfFreq = kOpenLowPass;
  }
  if (x.byHpfSlope == KTV_HPF_SLOPE_OFF)
    x.byHpfSlope = kSteepestSlope;
  pOut->LoadFiltersFromImage(&x);
}

}  // namespace

void CMVR512View::QueueOutputBlock(int nOutput) {
  m_pKtvData->GetOutput(nOutput)->SaveToImage();
  m_Command.AddRequest(BuildBlockRequest(0, KTV_CAT_OUTPUT, nOutput, TRUE, FALSE));
}

// The copy rewrites objects whose change flags the I/O thread reads: under its lock.
void CMVR512View::CopyOutputChannel(int nFrom, int nTo) {
  CSingleLock lock(&g_csSend, TRUE);
  CopyOutputObjects(nFrom, nTo);
  if (m_bConnected)
    QueueOutputBlock(nTo);
}

// While linked the image takes the copy too. TRUE when that changed output nTo's block,
// that is when the processor has something new to hear. The caller holds g_csSend.
BOOL CMVR512View::CopyOutputObjects(int nFrom, int nTo) {
  CKTV_OutData *pTo = m_pKtvData->GetOutput(nTo);
  pTo->CopyEQFrom(m_pKtvData->GetOutput(nFrom));
  if (!m_bConnected)
    return FALSE;
  const OUT_BLOCK before = g_CurImage.out[nTo];
  pTo->SaveToImage();
  return memcmp(&before, &g_CurImage.out[nTo], sizeof(before)) != 0;
}

void CMVR512View::PasteOutputChannel(int nFrom, int nTo) {
  CSingleLock lock(&g_csSend, TRUE);
  CKTV_OutData *pTo = m_pKtvData->GetOutput(nTo);
  pTo->CopyEQFrom(m_pKtvData->GetOutput(nFrom));
  // A tweeter keeps its high-pass.
  if (IsTweeterCode(g_SpeakerAssign.bySlotCode[nTo]))
    GuardTweeterHighPass(pTo);
  if (!m_bConnected)
    return;
  EnableMasterOutput(FALSE);
  QueueOutputBlock(nTo);
  EnableMasterOutput(TRUE);
}

void CMVR512View::ResetOutputEq() {
  ResetLinkedOutputEq();
}

void CMVR512View::ResetLinkedOutputEq() {
  const int n = g_nCurOut;
  if (n < 0 || n >= KTV_OUT_COUNT)
    return;
  {
    // Offline only the objects change: a mute would wait in the queue for a connection.
    CSingleLock lock(&g_csSend, TRUE);
    if (m_bConnected)
      EnableMasterOutput(FALSE);
    ResetOutputEqBands(n);
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      if (i != n && g_nOutLinkGroup[i] == g_nOutLinkGroup[n])
        ResetOutputEqBands(i);
    }
    if (m_bConnected)
      EnableMasterOutput(TRUE);
  }
  RefreshOutputEqRows();
}

void CMVR512View::ResetOutputEqBands(int nOutput) {
  m_pCurOutput = m_pKtvData->GetOutput(nOutput);
  for (int b = 0; b < KTV_OUT_BANDS; ++b)
    m_pCurOutput->GetBand(b)->ResetBand(g_nIsoFreq[b]);
  if (!m_bConnected)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  QueueOutputBlock(nOutput);
}

void CMVR512View::ResetMusicEq(int nMusic) {
  if (nMusic < 0 || nMusic >= KTV_MUSIC_COUNT)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  CMusic_InData *pMusic = m_pKtvData->GetMusic(nMusic);
  for (int b = 0; b < KTV_MUSIC_BANDS; ++b)
    pMusic->GetBand(b)->ResetBand(b < kMicTableBands ? g_nMicEqFreq[b] : g_nIsoFreq[b]);
  if (!m_bConnected)
    return;
  EnableMasterOutput(FALSE);
  pMusic->SaveToImage();
  m_Command.AddRequest(BuildBlockRequest(0, KTV_CAT_MUSIC, nMusic, TRUE, FALSE));
  EnableMasterOutput(TRUE);
}
