// The GIF block walker: good files, every truncation of them, and crafted blocks that
// claim more than the data holds.
#include "controls/logic/GifWalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The files under test are built in memory by the helpers below, each appending one block of known
// size, so offsets can be counted by hand: header 13 bytes plus its table, control block 8, image
// 19 plus its local table, loop block 19, comment 7.
typedef std::vector<BYTE> Bytes;

void Put(Bytes &b, std::initializer_list<int> v) {
  for (int x : v) b.push_back(static_cast<BYTE>(x));
}
// Low byte first, as GIF stores its numbers: 300 becomes 0x2C, 0x01. Values must fit in 16 bits.
void Word(Bytes &b, int v) { Put(b, {v & 0xFF, v >> 8}); }

// "GIF89a", w x h, a global colour table of 2^(n+1) entries when n >= 0.
Bytes Header(int w, int h, int n, const char *version = "89a") {
  Bytes b{'G', 'I', 'F'};
  for (int i = 0; i < 3; ++i) b.push_back(static_cast<BYTE>(version[i]));
  Word(b, w);
  Word(b, h);
  // The top bit announces a colour table and the low bits carry n. With n = 1 the byte is 0x81 and
  // 3 << 2 = 12 table bytes follow, four entries of three.
  Put(b, {n >= 0 ? 0x80 | n : 0, 0, 0});
  if (n >= 0) b.insert(b.end(), 3u << (n + 1), 0x11);
  return b;
}
void Control(Bytes &b, int delay, int disposal) {
  // Disposal sits above the two lowest bits of the flags byte, so disposal 2 is written as 8.
  Put(b, {0x21, 0xF9, 4, disposal << 2});
  Word(b, delay);
  Put(b, {0, 0});
}
// A negative localN means no local table; 0 already means the smallest one, two entries in 6
// bytes.
void Image(Bytes &b, int x, int y, int w, int h, int localN = -1) {
  b.push_back(0x2C);
  Word(b, x);
  Word(b, y);
  Word(b, w);
  Word(b, h);
  b.push_back(static_cast<BYTE>(localN >= 0 ? 0x80 | localN : 0));
  if (localN >= 0) b.insert(b.end(), 3u << (localN + 1), 0x22);
  Put(b, {2, 3, 1, 2, 3, 2, 4, 5, 0});  // code size, two sub-blocks, terminator
}
void Comment(Bytes &b) { Put(b, {0x21, 0xFE, 3, 'a', 'b', 'c', 0}); }
void Application(Bytes &b) {
  Put(b, {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
}

// Two frames with delays 3 and 20, disposals 2 and 3, and a comment and a loop block.
Bytes Animated() {
  // Offsets in the 112 bytes: header 0, loop block 25, first control 44, first image 52, comment
  // 71, second control 78, second image 86, trailer 111.
  Bytes b = Header(40, 30, 1);
  Application(b);
  Control(b, 3, 2);
  Image(b, 0, 0, 40, 30);
  Comment(b);
  Control(b, 20, 3);
  Image(b, 5, 6, 10, 12, 0);
  b.push_back(0x3B);
  return b;
}

TEST(GifWalker, WalksAnAnimatedFileFrameByFrame) {
  Bytes gif = Animated();
  CGifWalker w(gif.data(), static_cast<UINT>(gif.size()));
  ASSERT_TRUE(w.IsGif());
  ASSERT_TRUE(w.IsComplete());
  EXPECT_EQ(w.GetWidth(), 40);
  EXPECT_EQ(w.GetHeight(), 30);
  // Counted in bytes, not entries: four colours of three bytes.
  EXPECT_EQ(w.GetColorTableSize(), 12u);
  // Counting must not use up the frames, since the extraction below still starts at the first one.
  EXPECT_EQ(w.CountFrames(), 2);
  Bytes f;
  GIF_FRAME_INFO info{};
  ASSERT_TRUE(w.ExtractNextFrame(f, info));
  EXPECT_EQ(info.nDelay, 3u);
  EXPECT_EQ(info.nDisposal, 2u);
  EXPECT_EQ(info.cx, 40);
  // Header and colour table, the control block and the image, the trailer.
  Bytes expect(gif.begin(), gif.begin() + 25);
  // Offset 44, past the loop block, which is not copied into the frame. The expected result is a
  // GIF of its own: 25 + 27 + 1 = 53 bytes.
  const size_t ctl = 25 + 19;
  expect.insert(expect.end(), gif.begin() + ctl, gif.begin() + ctl + 8 + 19);
  expect.push_back(0x3B);
  EXPECT_EQ(f, expect);
  ASSERT_TRUE(w.ExtractNextFrame(f, info));  // the comment before it is skipped
  EXPECT_EQ(info.nDelay, 20u);
  EXPECT_EQ(info.nDisposal, 3u);
  EXPECT_EQ(info.x, 5);
  EXPECT_EQ(info.y, 6);
  EXPECT_EQ(info.cx, 10);
  EXPECT_EQ(info.cy, 12);
  // The buffer still held the first frame, so a size of 59 also shows that each call replaces the
  // contents instead of adding to them.
  EXPECT_EQ(f.size(), 25u + 8 + 25 + 1);  // control, image with its 6-byte local table
  EXPECT_FALSE(w.ExtractNextFrame(f, info));  // the trailer
}

TEST(GifWalker, AFrameWithoutControlExtensionShowsFor100ms) {
  Bytes gif = Header(8, 8, -1, "87a");
  Image(gif, 0, 0, 8, 8);
  Image(gif, 1, 1, 4, 4);
  gif.push_back(0x3B);
  CGifWalker w(gif.data(), static_cast<UINT>(gif.size()));
  EXPECT_EQ(w.CountFrames(), 2);
  Bytes f;
  GIF_FRAME_INFO info{};
  ASSERT_TRUE(w.ExtractNextFrame(f, info));
  EXPECT_EQ(info.nDelay, static_cast<UINT>(CGifWalker::DEFAULT_DELAY));
  EXPECT_EQ(info.nDisposal, 0u);
}

TEST(GifWalker, SignaturesAndShortHeaders) {
  struct Case {
    std::string data;
    bool gif, complete;
  } cases[] = {
      {"GIF89a", true, false},
      {"GIF87a\x08\x00\x08\x00\x00\x00", true, false},        // 12 of the 13 header bytes
      {std::string("GIF89a\x08\x00\x08\x00\x00\x00\x00", 13), true, true},
      {std::string("GIF89a\x08\x00\x08\x00\x87\x00\x00", 13), true, false},  // 768-byte table missing
      {"GIF90a\x08\x00\x08\x00\x00\x00\x00", false, false},
      {"BM6\x00\x00\x00", false, false},
      {"GI", false, false},
      {"", false, false},
  };
  // A right signature is enough for IsGif, while IsComplete also needs the whole header and the
  // colour table it announces. Without both, no frame may be counted.
  for (const Case &c : cases) {
    CGifWalker w(reinterpret_cast<const BYTE *>(c.data.data()), static_cast<UINT>(c.data.size()));
    EXPECT_EQ(w.IsGif(), c.gif) << c.data.size();
    EXPECT_EQ(w.IsComplete(), c.complete) << c.data.size();
    if (!c.complete) {
      EXPECT_EQ(w.CountFrames(), 0);
    }
  }
  // A null pointer counts as no data, whatever length comes with it.
  CGifWalker none(nullptr, 100);
  EXPECT_FALSE(none.IsGif());
}

TEST(GifWalker, EveryTruncationStopsCleanlyAtTheCut) {
  const Bytes gif = Animated();
  // Offset 71, just past the terminator of the first image.
  const size_t firstFrameEnd = 25 + 19 + 8 + 19;  // header, loop block, control, image
  for (size_t n = 0; n <= gif.size(); ++n) {
    // A copy of exactly n bytes, so that a read past the cut is caught by the sanitizer.
    Bytes cut(gif.begin(), gif.begin() + n);
    CGifWalker w(cut.empty() ? nullptr : cut.data(), static_cast<UINT>(n));
    const int frames = w.CountFrames();
    // The trailer is not needed for a frame to count: cuts of 111 and 112 bytes give two frames,
    // 71 to 110 give one, and 70 gives none because the first image lacks its terminator.
    const int expect = n >= gif.size() - 1 ? 2 : (n >= firstFrameEnd ? 1 : 0);
    EXPECT_EQ(frames, expect) << n;
    Bytes f;
    GIF_FRAME_INFO info{};
    int extracted = 0;
    while (w.ExtractNextFrame(f, info)) {
      ++extracted;
      // The walker adds the trailer itself, even when the cut file has none.
      EXPECT_EQ(f.back(), 0x3B);
    }
    EXPECT_EQ(extracted, expect) << n;
  }
}

TEST(GifWalker, CraftedBlocksThatClaimTooMuchAreRefused) {
  struct Case {
    const char *name;
    Bytes tail;  // after a complete 13-byte header without a colour table
    // Only the last row yields a frame: a second control block does not spoil the image after it.
    // In the other rows the walk has to stop without reading past the end, as when a sub-block
    // claims 255 bytes and two are left.
    int frames;
  } cases[] = {
      {"extension introducer as the last byte", {0x21}, 0},
      {"control extension cut short", {0x21, 0xF9, 4, 0, 10}, 0},
      {"image descriptor cut short", {0x2C, 0, 0, 0, 0, 8}, 0},
      {"local table larger than the data", {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0x87, 2, 0}, 0},
      {"sub-block longer than the data", {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 2, 255, 1, 2}, 0},
      {"chain without its terminator", {0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 2, 1, 9}, 0},
      {"comment without its terminator", {0x21, 0xFE, 5, 1, 2}, 0},
      {"application block cut in its header", {0x21, 0xFF, 11, 'N', 'E'}, 0},
      {"unknown extension label", {0x21, 0x77, 0}, 0},
      {"unknown block", {0x55, 0x3B}, 0},
      {"control extension without an image", {0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x3B}, 0},
      {"two control extensions before one image", {0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x21, 0xF9, 4, 0, 20, 0, 0, 0,
                                                   0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 2, 1, 9, 0, 0x3B}, 1},
  };
  for (const Case &c : cases) {
    Bytes gif = Header(8, 8, -1);
    gif.insert(gif.end(), c.tail.begin(), c.tail.end());
    CGifWalker w(gif.data(), static_cast<UINT>(gif.size()));
    EXPECT_EQ(w.CountFrames(), c.frames) << c.name;
    Bytes f;
    GIF_FRAME_INFO info{};
    // Extraction is counted apart from CountFrames, so both have to refuse the same blocks.
    int n = 0;
    while (w.ExtractNextFrame(f, info)) ++n;
    EXPECT_EQ(n, c.frames) << c.name;
  }
}

}  // namespace
