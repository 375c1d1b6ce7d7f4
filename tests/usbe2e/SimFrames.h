// Reading the simulator's transcript: one line per received frame, fields as hex
// ("5E5E5E EE A2 01 00 04 03 1F 00 00 0800 ... 6C AA").
#pragma once
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "link/KTVFrame.h"

struct SimFrame {
  int nType = -1, nPreset = -1, nCategory = -1, nChannel = -1, nItem = -1;
  bool IsRead(int nCat) const { return nType == KTV_FRAME_READ && nCategory == nCat; }
  bool IsWrite(int nCat) const { return nType == KTV_FRAME_WRITE && nCategory == nCat; }
};

inline SimFrame ParseSimFrame(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> f;
  std::string tok;
  while (in >> tok)
    f.push_back(tok);
  SimFrame r;
  if (f.size() < 11)
    return r;
  auto hex = [](const std::string &s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 16)); };
  r.nType = hex(f[2]);
  r.nPreset = hex(f[4]);
  r.nCategory = hex(f[5]);
  r.nChannel = hex(f[6]);
  r.nItem = hex(f[7]);
  return r;
}

inline std::vector<SimFrame> ParseSimFrames(const std::vector<std::string> &lines) {
  std::vector<SimFrame> frames;
  for (const std::string &l : lines)
    frames.push_back(ParseSimFrame(l));
  return frames;
}

template <class Pred>
int CountFrames(const std::vector<SimFrame> &frames, Pred pred) {
  int n = 0;
  for (const SimFrame &f : frames)
    n += pred(f) ? 1 : 0;
  return n;
}

// System frames carry their item number in the channel byte.
inline bool IsSystemRead(const SimFrame &f, int nItem) { return f.IsRead(KTV_CAT_SYSTEM) && f.nChannel == nItem; }
inline bool IsSystemWrite(const SimFrame &f, int nItem) { return f.IsWrite(KTV_CAT_SYSTEM) && f.nChannel == nItem; }

// The exchange of a connect: the hello first, the version second.
inline bool StartsWithHandshake(const std::vector<SimFrame> &frames) {
  return frames.size() >= 2 && IsSystemRead(frames[0], KTV_SYS_HELLO) && IsSystemRead(frames[1], KTV_SYS_VERSION);
}

// Block reads of one category (any preset).
inline int BlockReads(const std::vector<SimFrame> &frames, int nCategory) {
  return CountFrames(frames, [nCategory](const SimFrame &f) { return f.IsRead(nCategory); });
}
