/*
 * Keeps a list of clear functions for each thread; AfxDeleteTempMaps runs the calling thread's
 * list and does nothing when that thread registered none.
 */
#include "framework/win/TempMap.h"

namespace {
thread_local std::vector<void (*)()> *t_clearers = nullptr;
}

void AfxRegisterTempClear(void (*pfnClear)()) {
  static thread_local std::vector<void (*)()> clearers;
  t_clearers = &clearers;
  clearers.push_back(pfnClear);
}

void AfxDeleteTempMaps() {
  if (!t_clearers) return;
  for (auto fn : *t_clearers) fn();
}
