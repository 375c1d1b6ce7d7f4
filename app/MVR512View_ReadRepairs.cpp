// Repairs the program applies to data just read from the processor, and what the
// processor hears of them: the tweeter high-pass rule may change an output's filter item
// in the image right after a read; the item goes back to the processor, or the program
// would show filters the processor does not have.
#include "app/MVR512View.h"

#include <cstring>

#include "link/SendData.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"

void CMVR512View::EnforceTweeterHighPassAndSend() {
  XOVER_ITEM before[KTV_OUT_COUNT];
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    before[i] = g_CurImage.out[i].xover;
  EnforceTweeterHighPass();
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    m_bRepairedFilters[i] = std::memcmp(&before[i], &g_CurImage.out[i].xover, sizeof(XOVER_ITEM)) != 0;
}

// After the channel objects have taken the repaired image.
void CMVR512View::SendRepairedFilters() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (!m_bRepairedFilters[i])
      continue;
    m_bRepairedFilters[i] = FALSE;
    CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    if (pOut && m_bConnected)
      QueueRequest(pOut->SendFilters(), FALSE);
  }
}
