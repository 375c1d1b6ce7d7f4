#include "model/KTV_Data.h"

#include "model/PrivateMessages.h"
#include "framework/Archive.h"
#include "framework/SingleLock.h"
#include "model/KTVAddress.h"
#include "framework/MsgTarget.h"
#include "model/ModelRequests.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CKTV_Data, CObject, 1)

namespace {

CMsgTarget *s_pMsgTarget = nullptr;

// The stored preset numbers whose reads also carry the effect block.
BOOL LoadsEffect(int nPreset) { return nPreset == 0 || nPreset == 6; }

// The first marked band of a channel: stepped, then packed and sent with its own index.
template <typename Channel> CSendData *SendFirstDirtyBand(Channel *pChannel, int nBands) {
  for (int k = 0; k < nBands; k++) {
    CFilter *pBand = pChannel->GetBand(k);
    if (pBand->IsDirty()) {
      pBand->StepFreqTowardTarget(FALSE);
      g_bCheckGroupName = 1;
      return pChannel->SendBand(k, pBand->GetIndex());
    }
  }
  return nullptr;
}

}  // namespace

CKTV_Data::CKTV_Data() { BuildOutputTable(); }

CKTV_Data::~CKTV_Data() {
  for (int i = 0; i < KTV_OUT_COUNT; i++) {
    if (g_pOutData[i] == GetOutput(i))
      g_pOutData[i] = nullptr;
  }
}

void CKTV_Data::SetMsgTarget(CMsgTarget *pTarget) { s_pMsgTarget = pTarget; }

CString CKTV_Data::GetGroupName() {
  CSingleLock lock(&g_csSend, TRUE);
  return g_strGroupName;
}

void CKTV_Data::SetGroupName(const CString &strName) {
  CSingleLock lock(&g_csSend, TRUE);
  g_strGroupName = strName;
}

// ---- The set as a whole -----------------------------------------------------------------------

void CKTV_Data::BuildOutputTable() {
  for (int i = 0; i < KTV_OUT_COUNT; i++) {
    g_nOutLinkGroup[i] = i;
    g_pOutData[i] = GetOutput(i);
  }
  g_bOutLinked = g_CurImage.out[0].lock.byLinked;
}

// The I/O thread's change scanner reads the channels' change flags, and a band is marked
// for a moment while it loads: the load holds the send lock, or the scanner could send a
// band half loaded (a read wrote such bands back to the processor now and then).
void CKTV_Data::LoadFromImage(const BYTE *pImage, int nPreset) {
  CSingleLock lock(&g_csSend, TRUE);
  const DEVICE_IMAGE *img = reinterpret_cast<const DEVICE_IMAGE *>(pImage);
  if (LoadsEffect(nPreset))
    m_Effect.LoadFromImage(reinterpret_cast<const BYTE *>(&img->effect));
  m_MicRoute.LoadFromImage(reinterpret_cast<const BYTE *>(&img->mic), 0);
  for (int i = 0; i < m_MusicRoute.GetCount(); i++)
    m_MusicRoute.LoadFromImage(reinterpret_cast<const BYTE *>(&img->music[i]), i);
  for (int j = 0; j < m_OutRoute.GetCount(); j++)
    m_OutRoute.LoadFromImage(reinterpret_cast<const BYTE *>(&img->out[j]), j);
}

void CKTV_Data::SaveToImage() {
  m_Effect.SaveToImage();
  GetMic(0)->SaveToImage();
  for (int i = 0; i < m_MusicRoute.GetCount(); i++)
    GetMusic(i)->SaveToImage();
  for (int j = 0; j < m_OutRoute.GetCount(); j++)
    GetOutput(j)->SaveToImage();
}

void CKTV_Data::SaveTargetsToImage() {
  std::vector<CKTVEQ *> eqs = {m_Effect.GetEQ(), GetMic(0)->GetEQ()};
  for (int i = 0; i < m_MusicRoute.GetCount(); i++)
    eqs.push_back(GetMusic(i)->GetEQ());
  for (int j = 0; j < m_OutRoute.GetCount(); j++)
    eqs.push_back(GetOutput(j)->GetEQ());
  std::vector<std::vector<int>> steps;
  for (const CKTVEQ *p : eqs)
    steps.push_back(p->GetStepFreqs());
  SaveToImage();
  for (size_t i = 0; i < eqs.size(); i++)
    eqs[i]->SetStepFreqs(steps[i]);
}

void CKTV_Data::SetAllChanged(BOOL b) {
  // The channels always get FALSE; what stays marked is theirs to decide.
  m_Effect.SetAllChanged(FALSE);
  m_MicRoute.SetAllChanged(FALSE);
  m_MusicRoute.SetAllChanged(FALSE);
  m_OutRoute.SetAllChanged(FALSE);
  // Every pending edit ends here (a link opens or closes), a far frequency still stepping
  // too: it would stay marked and go out after the next connect, before that connect's
  // full read, carrying the other filter of its item as set while offline.
  for (int i = 0; i < m_MusicRoute.GetCount(); i++)
    GetMusic(i)->GiveUpStepping();
  for (int j = 0; j < m_OutRoute.GetCount(); j++)
    GetOutput(j)->GiveUpStepping();
  g_bSendSystemData = b;
  g_bSendSourceSet = 0;
}

void CKTV_Data::ExportCrossoverTable() {
  for (int i = 0; i < m_OutRoute.GetCount(); i++)
    GetOutput(i)->GetFilters(&g_XoverTable[i]);
}

void CKTV_Data::SetOutputGraphRect(CRect rect) {
  for (int i = 0; i < m_OutRoute.GetCount(); i++)
    GetOutput(i)->SetGraphRect(rect);
}

void CKTV_Data::SetMusicGraphRect(CRect rect) {
  for (int i = 0; i < m_MusicRoute.GetCount(); i++)
    GetMusic(i)->SetGraphRect(rect);
}

void CKTV_Data::SetGraphRectAll(CRect rect) {
  SetMusicGraphRect(rect);
  SetOutputGraphRect(rect);
}

void CKTV_Data::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  m_Effect.Serialize(ar);
  m_MicRoute.Serialize(ar);
  m_MusicRoute.Serialize(ar);
  m_OutRoute.Serialize(ar);
}

// ---- Change scanner ---------------------------------------------------------------------------

// Fixed order: system items, the preset name, music inputs 0..3, outputs 0..11; within a
// channel its groups before its bands. Every flag is cleared (or a band stepped) before
// its values are copied, so an edit made meanwhile goes out with a later call.
CSendData *CKTV_Data::SendNextChange() {
  CSingleLock lock(&g_csSend, TRUE);
  if (CSendData *p = SendSystemChange())
    return p;
  if (CSendData *p = CheckGroupName())
    return p;
  if (CSendData *p = SendChannelChange())
    return p;
  return ModelItemRequest(KTV_CAT_STATUS, 0, 0);
}

// The channels are walked only when a change flag was raised since the last walk that
// found nothing: an idle link asks here before every status read.
CSendData *CKTV_Data::SendChannelChange() {
  const unsigned nMarks = CChangeFlag::Marks();
  if (m_bIdleMarksValid && nMarks == m_nIdleMarks)
    return nullptr;
  for (int i = 0; i < m_MusicRoute.GetCount(); i++) {
    if (CSendData *p = SendMusicChange(GetMusic(i)))
      return p;
  }
  for (int j = 0; j < m_OutRoute.GetCount(); j++) {
    if (CSendData *p = SendOutputChange(GetOutput(j)))
      return p;
  }
  m_nIdleMarks = nMarks;
  m_bIdleMarksValid = TRUE;
  return nullptr;
}

CSendData *CKTV_Data::SendSystemChange() {
  if (g_bSendSystemData) {
    g_bSendSystemData = 0;
    return ModelSystemRequest(KTV_SYS_SYSTEM_DATA, 0);
  }
  if (g_bSendSourceSet) {
    g_bSendSourceSet = 0;
    return ModelSystemRequest(KTV_SYS_SOURCE_SET, 0);
  }
  if (g_bSendGroupName) {
    g_SysBlock.cur_password_data[0] = 0;
    g_bSendGroupName = 0;
    return ModelSystemRequest(KTV_SYS_GROUP_NAME, 0);
  }
  return nullptr;
}

void CKTV_Data::PostNameChanged() {
  if (s_pMsgTarget)
    s_pMsgTarget->PostMsg(WM_PRESET_NAME_CHANGED, 0, 0);
}

// Once a channel change has gone out the data no longer equal a stored preset: the name
// becomes "Custom" in the image, on the device and (through the view) on screen. The image
// name, the shown name and the preset number change together, so one request carries the
// change and the device hears the name once per change.
CSendData *CKTV_Data::CheckGroupName() {
  if (!g_bCheckGroupName)
    return nullptr;
  // The name is converted again only when its bytes moved: this runs in every idle cycle.
  if (memcmp(m_byName, g_CurImage.szName, KTV_NAME_SIZE) != 0) {
    memcpy(m_byName, g_CurImage.szName, KTV_NAME_SIZE);
    m_strName = FixedToString(m_byName, KTV_NAME_SIZE);
  }
  if (m_strName == g_strCustomName && g_SysBlock.cur_password_data[0] == 0 && g_strGroupName == "Custom")
    return nullptr;
  StringToFixed(g_CurImage.szName, KTV_NAME_SIZE, "Custom");
  g_SysBlock.cur_password_data[0] = 0;
  g_strGroupName = "Custom";  // under g_csSend, held by the caller
  PostNameChanged();
  return ModelSystemRequest(KTV_SYS_GROUP_NAME, 0);
}

CSendData *CKTV_Data::SendMusicChange(CMusic_InData *pMusic) {
  if (pMusic->IsLevelChanged()) {
    pMusic->SetLevelChanged(FALSE);
    g_bCheckGroupName = 1;
    return pMusic->SaveLevelToImage(TRUE);
  }
  if (pMusic->IsGateChanged()) {
    pMusic->SetGateChanged(FALSE);
    g_bCheckGroupName = 1;
    return pMusic->SaveGateToImage(TRUE);
  }
  return SendFirstDirtyBand(pMusic, pMusic->GetEQBandCount());
}

CSendData *CKTV_Data::SendOutputChange(CKTV_OutData *pOut) {
  if (pOut->IsNameChanged()) {
    pOut->SetNameChanged(FALSE);
    g_bCheckGroupName = 1;
    return pOut->SendName();
  }
  if (pOut->IsLevelChanged()) {
    pOut->SetLevelChanged(FALSE);
    g_bCheckGroupName = 1;
    return pOut->SaveLevelToImage(TRUE);
  }
  if (pOut->IsLimitChanged()) {
    g_bCheckGroupName = 1;
    pOut->SetLimitChanged(FALSE);
    return pOut->SaveLimitToImage(TRUE);
  }
  if (CSendData *p = SendOutputFilterOrMix(pOut))
    return p;
  return SendFirstDirtyBand(pOut, pOut->GetBandCount() - 2);
}

CSendData *CKTV_Data::SendOutputFilterOrMix(CKTV_OutData *pOut) {
  // Filters first, unless the view asked for the mix rows first.
  for (int pass = 0; pass < 3; pass++) {
    int step = g_nScanOrder == 0 ? pass : (pass + 1) % 3;  // 0 filters, 1 mix row 1, 2 mix row 2
    if (step == 0 && pOut->TakeFilterChange()) {
      g_bCheckGroupName = 1;
      return pOut->SaveFiltersToImage(TRUE);
    }
    if (step == 1 && pOut->IsMixRow1Changed()) {
      g_bCheckGroupName = 1;
      pOut->SetMixRow1Changed(FALSE);
      return pOut->SaveMixRow1ToImage(TRUE);
    }
    if (step == 2 && pOut->IsMixRow2Changed()) {
      g_bCheckGroupName = 1;
      pOut->SetMixRow2Changed(FALSE);
      return pOut->SaveMixRow2ToImage(TRUE);
    }
  }
  return nullptr;
}
