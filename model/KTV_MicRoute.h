// CKTV_MicRoute: the microphone route: the one microphone channel, element 0.
// It creates and sets up its elements when it is built, owns them and deletes them when
// it is destroyed; the number of elements never changes.
#pragma once

#include "framework/ObArray.h"
#include "framework/WinTypes.h"

class CArchive;
class CMIC_InData;

class CKTV_MicRoute : public CObArray {
public:
  CKTV_MicRoute();
  ~CKTV_MicRoute() override;
  void Serialize(CArchive &ar) override;

  void CreateElements();
  void DeleteElements();
  int GetCount() const { return static_cast<int>(GetSize()); }
  CMIC_InData *GetAt(int i) const;
  // Element i's loader with its 1:MIC_BLOCK.
  void LoadFromImage(const BYTE *pBlock, int i);
  void SetAllChanged(BOOL b);
};
