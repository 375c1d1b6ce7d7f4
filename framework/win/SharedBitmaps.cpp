/*
 * Get looks a bitmap up by module and id under the cache's lock and loads it on a miss; LoadCount
 * reads the counter under the same lock.
 */
#include "framework/win/SharedBitmaps.h"

#include <map>
#include <mutex>
#include <utility>

#include "framework/win/Bitmap.h"
#include "framework/win/WinApp.h"

namespace {

struct Cache {
  std::mutex lock;
  std::map<std::pair<HINSTANCE, UINT>, HBITMAP> bitmaps;
  int nLoads = 0;
};

Cache &TheCache() {
  static Cache *p = new Cache;  // never destroyed: the handles outlive every window
  return *p;
}

}  // namespace

HBITMAP SharedBitmaps::Get(UINT nID) {
  Cache &c = TheCache();
  const HINSTANCE hModule = AfxGetResourceHandle();
  std::lock_guard<std::mutex> guard(c.lock);
  auto it = c.bitmaps.find({hModule, nID});
  if (it != c.bitmaps.end())
    return it->second;
  // The lock is still held here, so two threads that ask for the same new bitmap cannot both load
  // it.
  HBITMAP h = CBitmap::LoadSectionHandle(hModule, nID);
  // A failed load is not stored, so the next request tries again.
  if (h) {
    c.bitmaps[{hModule, nID}] = h;
    ++c.nLoads;
  }
  return h;
}

int SharedBitmaps::LoadCount() {
  Cache &c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.nLoads;
}
