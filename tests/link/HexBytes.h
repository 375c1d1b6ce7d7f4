// Golden frames in tests are hex grouped by field: "5E5E5E EE | A1 01 ... | C5*296 | 8C AA".
// Spaces and '|' separate fields; "XX*N" repeats a byte N times.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> HexBytes(const std::string &text) {
  std::vector<uint8_t> out;
  std::string spaced = text;
  for (char &c : spaced)
    if (c == '|') c = ' ';
  std::istringstream in(spaced);
  std::string tok;
  while (in >> tok) {
    size_t star = tok.find('*');
    if (star != std::string::npos) {
      uint8_t b = (uint8_t)strtoul(tok.substr(0, star).c_str(), nullptr, 16);
      out.insert(out.end(), (size_t)atoi(tok.c_str() + star + 1), b);
      continue;
    }
    for (size_t i = 0; i + 1 < tok.size(); i += 2)
      out.push_back((uint8_t)strtoul(tok.substr(i, 2).c_str(), nullptr, 16));
  }
  return out;
}
