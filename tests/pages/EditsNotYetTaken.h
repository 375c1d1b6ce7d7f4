// Whether the program owes the processor an edit: a change flag the I/O thread's change
// scanner has not taken yet. A wait for the link to fall quiet goes on while one is up,
// however long that thread is kept from running.
#pragma once
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_MusicRoute.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"

template <typename Channel> bool AnyBandDirty(Channel *p, int nBands) {
  for (int k = 0; k < nBands; ++k)
    if (p->GetBand(k)->IsDirty())
      return true;
  return false;
}

inline bool EditsNotYetTaken(CKTV_Data *pData) {
  if (g_bSendSystemData || g_bSendSourceSet || g_bSendGroupName)
    return true;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    CKTV_OutData *p = pData->GetOutput(i);
    if (p->IsNameChanged() || p->IsLevelChanged() || p->IsLimitChanged() || p->IsMixRow1Changed() ||
        p->IsMixRow2Changed() || p->GetHPF()->IsDirty() || p->GetLPF()->IsDirty() || AnyBandDirty(p, p->GetBandCount()))
      return true;
  }
  for (int i = 0; i < pData->GetMusicRoute()->GetCount(); ++i) {
    CMusic_InData *p = pData->GetMusic(i);
    if (p->IsLevelChanged() || p->IsGateChanged() || AnyBandDirty(p, p->GetEQBandCount()))
      return true;
  }
  return false;
}
