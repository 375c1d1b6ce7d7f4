// Repairs the program applies to data just read from the processor, and what the
// processor hears of them. An output's speaker code lives twice in the processor: in its
// slot (system items 6 and 7) and in its level item. The slot's is the one the menus and
// strips show, so the level item takes it, and one that held another goes back, so that
// both copies agree. The tweeter high-pass rule may then change an output's filter item;
// the item goes back too, or the program would show filters the processor does not have.
#include "app/MVR512View.h"

#include <cstring>

#include "framework/SingleLock.h"
#include "link/SendData.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"

void CMVR512View::EnforceTweeterHighPassAndSend() {
  XOVER_ITEM before[KTV_OUT_COUNT];
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    before[i] = g_CurImage.out[i].xover;
    BYTE &byCode = g_CurImage.out[i].bySpkCode;
    m_bRepairedLevelItems[i] = byCode != g_SpeakerAssign.bySlotCode[i];
    byCode = g_SpeakerAssign.bySlotCode[i];
  }
  EnforceTweeterHighPass();
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    m_bRepairedFilters[i] = std::memcmp(&before[i], &g_CurImage.out[i].xover, sizeof(XOVER_ITEM)) != 0;
}

// After the channel objects have taken the repaired image.
void CMVR512View::SendRepairedFilters() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (m_bRepairedLevelItems[i])
      QueueSpeakerCodeItem(i);
    m_bRepairedLevelItems[i] = FALSE;
    if (!m_bRepairedFilters[i])
      continue;
    m_bRepairedFilters[i] = FALSE;
    CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    if (pOut && m_bConnected)
      QueueRequest(pOut->SendFilters(), FALSE);
  }
}

void CMVR512View::ApplyOutputSpeakerCodes() {
  if (!m_pKtvData)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (CKTV_OutData *pOut = m_pKtvData->GetOutput(i))
      pOut->SetSpeakerCode(g_SpeakerAssign.bySlotCode[i]);
  }
}

// The level item carries the output's code: it goes with every new code of a slot.
void CMVR512View::QueueSpeakerCodeItem(int nOutput) {
  CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(nOutput) : nullptr;
  if (pOut && m_bConnected)
    QueueRequest(pOut->SaveLevelToImage(TRUE), FALSE);
}
