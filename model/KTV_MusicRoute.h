// CKTV_MusicRoute: the music route: the four music inputs, element i is input i.
// It creates and sets up its elements when it is built, owns them and deletes them when
// it is destroyed; the number of elements never changes.
#pragma once

#include "framework/ObArray.h"
#include "framework/WinTypes.h"

class CArchive;
class CMusic_InData;

class CKTV_MusicRoute : public CObArray {
public:
  CKTV_MusicRoute();
  ~CKTV_MusicRoute() override;
  void Serialize(CArchive &ar) override;

  void CreateElements();
  void DeleteElements();
  int GetCount() const { return static_cast<int>(GetSize()); }
  CMusic_InData *GetAt(int i) const;
  // Element i's loader with its 4:MUSIC_BLOCK.
  void LoadFromImage(const BYTE *pBlock, int i);
  void SetAllChanged(BOOL b);
};
