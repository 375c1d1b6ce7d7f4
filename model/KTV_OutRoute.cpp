/*
 * Builds the outputs in two passes and afterwards hands calls on to them by index. The first pass
 * creates each output with its colours and equaliser, and a name where there is one; the second
 * gives it its speaker code, crossover and channel. The archive holds the outputs one after
 * another, with no count stored.
 */
#include "model/KTV_OutRoute.h"

#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"

namespace {

const COLORREF kOutColor[KTV_OUT_COUNT] = {0x0000FF, 0x00C000, 0xC08080, 0xFF40FF, 0xC0C000, 0x00A8C0,
                                           0x00807D, 0xFF0000, 0x00807D, 0xFF0000, 0xC82800, 0x960028};
const char *const kOutName[6] = {"FL", "FR", "SL", "SR", "Center", "ULF"};
// The high-pass filter's drag rule of each output.
const int kHighPassRule[KTV_OUT_COUNT] = {11, 10, 9, 11, 10, 9, 9, 9, 9, 9, 9, 9};

}  // namespace

CKTV_OutRoute::CKTV_OutRoute() { CreateElements(); }

CKTV_OutRoute::~CKTV_OutRoute() { DeleteElements(); }

void CKTV_OutRoute::CreateElements() {
  for (int i = 0; i < KTV_OUT_COUNT; i++) {
    CKTV_OutData *p = new CKTV_OutData;
    Add(p);
    p->SetColor(kOutColor[i]);
    p->SetCurveColor(g_clrOutput[i]);
    // There are only six names; outputs 6 to 11 keep the one they were constructed with.
    if (i < 6)
      p->SetName(kOutName[i]);
    p->InitEQ(KTV_OUT_BANDS - 1, KTV_OUT_ITEM_XOVER, kHighPassRule[i], 20, 20000);
  }
  // The slot codes in force when the set is built (the start-up codes).
  for (int i = 0; i < KTV_OUT_COUNT; i++) {
    GetAt(i)->SetSpeakerCodeAndCrossover(g_SpeakerAssign.bySlotCode[i]);
    // Block() picks the image block by this number, so output 3 then saves to g_CurImage.out[3].
    GetAt(i)->SetChannel(static_cast<BYTE>(i));
  }
}

void CKTV_OutRoute::DeleteElements() {
  // The array holds bare pointers, so the objects go first, while GetAt can still reach them.
  for (int i = 0; i < GetCount(); i++)
    delete GetAt(i);
  RemoveAll();
}

CKTV_OutData *CKTV_OutRoute::GetAt(int i) const { return static_cast<CKTV_OutData *>(CObArray::GetAt(i)); }

void CKTV_OutRoute::LoadFromImage(const BYTE *pBlock, int i) { GetAt(i)->LoadFromImage(pBlock); }

void CKTV_OutRoute::SetAllChanged(BOOL b) {
  for (int i = 0; i < GetCount(); i++)
    GetAt(i)->SetAllChanged(b);
}

void CKTV_OutRoute::Serialize(CArchive &ar) {
  for (int i = 0; i < GetCount(); i++)
    GetAt(i)->Serialize(ar);
}
