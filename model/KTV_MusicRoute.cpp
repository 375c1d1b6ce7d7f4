/*
 * Builds the four music channels from the tables below and the global curve colours, then forwards
 * loading, marking and archiving to each in index order. Serialize writes no count or index of its
 * own, so reading relies on the same elements in the same order.
 */
#include "model/KTV_MusicRoute.h"

#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/Music_InData.h"

namespace {

const COLORREF kMusicColor[KTV_MUSIC_COUNT] = {0xFFFF00, 0x7B12DF, 0xC07B02, 0x00FFFF};
const char *const kMusicName[KTV_MUSIC_COUNT] = {"Music 1", "Music 2", "Music 3", "Music 4"};
const int kFirstInputLevel = 450;

}  // namespace

CKTV_MusicRoute::CKTV_MusicRoute() { CreateElements(); }

CKTV_MusicRoute::~CKTV_MusicRoute() { DeleteElements(); }

void CKTV_MusicRoute::CreateElements() {
  // Read once while the route is built; a later change to these globals does not reach the
  // channels through this array.
  const DWORD curve[KTV_MUSIC_COUNT] = {g_clrMusic1, g_clrMusic2, g_clrMusic3, g_clrMusic4};
  for (int i = 0; i < KTV_MUSIC_COUNT; i++) {
    CMusic_InData *p = new CMusic_InData;
    Add(p);
    p->SetColor(kMusicColor[i]);
    p->SetCurveColor(curve[i]);
    p->SetName(kMusicName[i]);
    // Input 0 alone is given level 450 here.
    if (i == 0)
      p->SetLevel(kFirstInputLevel);
    p->SetChannel(i);
    p->InitEQ(KTV_MUSIC_BANDS - 1, KTV_MUSIC_ITEM_XOVER, 20000);
    if (i != 0)
      p->SetSpareFlag(0);
  }
}

void CKTV_MusicRoute::DeleteElements() {
  for (int i = 0; i < GetCount(); i++)
    delete GetAt(i);
  RemoveAll();
}

CMusic_InData *CKTV_MusicRoute::GetAt(int i) const { return static_cast<CMusic_InData *>(CObArray::GetAt(i)); }

void CKTV_MusicRoute::LoadFromImage(const BYTE *pBlock, int i) { GetAt(i)->LoadFromImage(pBlock); }

void CKTV_MusicRoute::SetAllChanged(BOOL b) {
  for (int i = 0; i < GetCount(); i++)
    GetAt(i)->SetAllChanged(b);
}

void CKTV_MusicRoute::Serialize(CArchive &ar) {
  for (int i = 0; i < GetCount(); i++)
    GetAt(i)->Serialize(ar);
}
