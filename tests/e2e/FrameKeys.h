// Reading the simulator's frame log: one frame per line, hex grouped by field
//   5E5E5E EE <type> <addr> <preset> <category> <channel> <item> <extra> <rsvd> <len> <payload> <sum> AA
// A frame's key is "type preset category channel item", the part a request sequence is
// compared by.
#pragma once
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> FrameFields(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> f;
  std::string s;
  while (in >> s)
    f.push_back(s);
  return f;
}

inline std::string FrameKey(const std::string &line) {
  std::vector<std::string> f = FrameFields(line);
  if (f.size() < 8)
    return "";
  return f[2] + " " + f[4] + " " + f[5] + " " + f[6] + " " + f[7];
}

// The idle status read (system item 3) the link sends whenever nothing else is pending.
inline bool IsStatusRead(const std::string &key) { return key == "A2 00 09 03 00"; }

inline std::vector<std::string> FrameKeys(const std::vector<std::string> &lines, bool bWithStatus) {
  std::vector<std::string> keys;
  for (const std::string &line : lines) {
    std::string k = FrameKey(line);
    if (bWithStatus || !IsStatusRead(k))
      keys.push_back(k);
  }
  return keys;
}

// The little-endian 16-bit word at byte nOffset of the frame's payload.
inline int FramePayloadWord(const std::string &line, int nOffset) {
  std::vector<std::string> f = FrameFields(line);
  if (f.size() < 12 || f[11].size() < static_cast<size_t>(nOffset * 2 + 4))
    return -1;
  const int lo = static_cast<int>(strtol(f[11].substr(nOffset * 2, 2).c_str(), nullptr, 16));
  const int hi = static_cast<int>(strtol(f[11].substr(nOffset * 2 + 2, 2).c_str(), nullptr, 16));
  return lo | (hi << 8);
}
