// The requests the channel objects and the change scanner hand back. The model only fills
// the image; the device link builds the frames from it (BuildItemRequest and its kin) and
// installs its builders here when a program that links it starts, so the model needs no
// link code. Without them installed every request is null, which callers already take as
// "nothing to send".
#pragma once
#include "framework/WinTypes.h"

class CSendData;

struct MODEL_REQUEST_BUILDERS {
  CSendData *(*pfnItem)(int nCategory, int nChannel, int nItem);
  CSendData *(*pfnBlock)(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL bStored);
  CSendData *(*pfnSystem)(int nItem, int nPreset);
};

void SetModelRequestBuilders(const MODEL_REQUEST_BUILDERS &builders);

CSendData *ModelItemRequest(int nCategory, int nChannel, int nItem);
CSendData *ModelBlockRequest(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL bStored);
CSendData *ModelSystemRequest(int nItem, int nPreset);
