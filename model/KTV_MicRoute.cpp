/*
 * Builds the single microphone channel with its colours, name, channel number and equaliser, then
 * forwards loading, marking and archiving to it through the typed GetAt. The base array holds
 * plain pointers, so the elements must be deleted before it is emptied.
 */
#include "model/KTV_MicRoute.h"

#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/MIC_InData.h"

namespace {

const COLORREF kMicColor = 0x3380FF;

}  // namespace

CKTV_MicRoute::CKTV_MicRoute() { CreateElements(); }

CKTV_MicRoute::~CKTV_MicRoute() { DeleteElements(); }

void CKTV_MicRoute::CreateElements() {
  CMIC_InData *p = new CMIC_InData;
  Add(p);
  p->SetColor(kMicColor);
  p->SetCurveColor(g_clrMic1);
  p->SetName("Mic 1");
  p->SetChannel(0);
  p->InitEQ(KTV_MIC_BANDS - 1, KTV_MIC_ITEM_XOVER, 20000);
}

void CKTV_MicRoute::DeleteElements() {
  for (int i = 0; i < GetCount(); i++)
    delete GetAt(i);
  // Drops the freed pointers, so a second call finds nothing to delete.
  RemoveAll();
}

CMIC_InData *CKTV_MicRoute::GetAt(int i) const { return static_cast<CMIC_InData *>(CObArray::GetAt(i)); }

void CKTV_MicRoute::LoadFromImage(const BYTE *pBlock, int i) { GetAt(i)->LoadFromImage(pBlock); }

void CKTV_MicRoute::SetAllChanged(BOOL b) {
  for (int i = 0; i < GetCount(); i++)
    GetAt(i)->SetAllChanged(b);
}

void CKTV_MicRoute::Serialize(CArchive &ar) {
  for (int i = 0; i < GetCount(); i++)
    GetAt(i)->Serialize(ar);
}
