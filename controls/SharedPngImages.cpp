/*
 * Keeps decoded pictures in a map by resource number. Get decodes only on a miss and stores a
 * failure as null, so it is not tried again.
 */
#include "controls/SharedPngImages.h"

#include <map>
#include <memory>
#include <mutex>

#include "controls/PngImage.h"

namespace {

struct Cache {
  std::mutex lock;
  std::map<UINT, std::unique_ptr<CPngImage>> images;  // null: missing or undecodable
  int nDecodes = 0;
};

Cache &TheCache() {
  static Cache *p = new Cache;  // never destroyed: buttons may draw until the end
  return *p;
}

}  // namespace

const CPngImage *SharedPngImages::Get(UINT nID) {
  Cache &c = TheCache();
  // Held through the decode, so two threads cannot both decode the same picture.
  std::lock_guard<std::mutex> guard(c.lock);
  auto it = c.images.find(nID);
  if (it != c.images.end())
    return it->second.get();
  std::unique_ptr<CPngImage> image(new CPngImage);
  if (image->Load(nID, "PNG"))
    ++c.nDecodes;
  else
    image.reset();
  return (c.images[nID] = std::move(image)).get();
}

int SharedPngImages::DecodeCount() {
  Cache &c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.nDecodes;
}
