// CKTV_OutRoute: the output route: the twelve outputs, element i is output i.
// It creates and sets up its elements when it is built, owns them and deletes them when
// it is destroyed; the number of elements never changes.
#pragma once

#include "framework/ObArray.h"
#include "framework/WinTypes.h"

class CArchive;
class CKTV_OutData;

class CKTV_OutRoute : public CObArray {
public:
  CKTV_OutRoute();
  ~CKTV_OutRoute() override;
  void Serialize(CArchive &ar) override;

  void CreateElements();
  void DeleteElements();
  int GetCount() const { return static_cast<int>(GetSize()); }
  CKTV_OutData *GetAt(int i) const;
  // Element i's loader with its 12:OUT_BLOCK.
  void LoadFromImage(const BYTE *pBlock, int i);
  void SetAllChanged(BOOL b);
};
