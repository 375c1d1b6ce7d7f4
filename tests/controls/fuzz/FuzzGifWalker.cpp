// libFuzzer entry: any bytes through the GIF block walker, as the picture control walks
// a file: count the frames, then cut each one out. Every frame that comes out must be
// a header, its blocks and a trailer that lie inside the input.
#include "controls/logic/GifWalker.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1u << 20) return 0;
  // An exact-size copy, so that a read one past the end is caught.
  std::vector<BYTE> copy(data, data + size);
  CGifWalker w(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
  const int frames = w.CountFrames();
  std::vector<BYTE> frame;
  GIF_FRAME_INFO info{};
  int n = 0;
  while (w.ExtractNextFrame(frame, info)) {
    ++n;
    if (frame.size() > size + 1 || frame.back() != 0x3B) abort();
  }
  if (n != frames) abort();
  return 0;
}
