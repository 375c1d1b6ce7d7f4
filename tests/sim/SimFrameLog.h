// One received frame per line, as hex text grouped by field:
//   5E5E5E EE A1 01 00 04 03 1F 00 00 0800 <payload> 6C AA
// Such a transcript is a fixture, a bug report and a regression test at once.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CSimFrameLog {
public:
  CSimFrameLog() : m_pFile(nullptr) {}
  ~CSimFrameLog();
  bool OpenFile(const std::string &path);  // also append every line to a file
  void Add(const uint8_t *pFrame, size_t nLength);
  void Clear() { m_lines.clear(); }
  const std::vector<std::string> &Lines() const { return m_lines; }

  static std::string Format(const uint8_t *pFrame, size_t nLength);

private:
  std::vector<std::string> m_lines;
  FILE *m_pFile;
};
