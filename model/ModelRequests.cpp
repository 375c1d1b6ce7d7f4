/*
 * Forwards each request to its installed builder and returns the result, or null when that kind
 * has no builder.
 */
#include "model/ModelRequests.h"

namespace {
MODEL_REQUEST_BUILDERS s_Builders = {nullptr, nullptr, nullptr};
}

// Copies the whole table, so a later call replaces all three builders together; a null entry turns
// off just that kind.
void SetModelRequestBuilders(const MODEL_REQUEST_BUILDERS &builders) { s_Builders = builders; }

CSendData *ModelItemRequest(int nCategory, int nChannel, int nItem) {
  return s_Builders.pfnItem ? s_Builders.pfnItem(nCategory, nChannel, nItem) : nullptr;
}

CSendData *ModelBlockRequest(int nPreset, int nCategory, int nChannel, BOOL bCurrent, BOOL bStored) {
  return s_Builders.pfnBlock ? s_Builders.pfnBlock(nPreset, nCategory, nChannel, bCurrent, bStored) : nullptr;
}

CSendData *ModelSystemRequest(int nItem, int nPreset) {
  return s_Builders.pfnSystem ? s_Builders.pfnSystem(nItem, nPreset) : nullptr;
}
