/*
 * Turns each frame into a line of hex text, keeps it in memory and, once a file is open, appends
 * it there too. Grouping goes by fixed offsets from both ends, so the length field is printed but
 * not relied on.
 */
#include "tests/sim/SimFrameLog.h"

static void AppendHex(std::string &s, const uint8_t *p, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
}

CSimFrameLog::~CSimFrameLog() {
  if (m_pFile) fclose(m_pFile);
}

bool CSimFrameLog::OpenFile(const std::string &path) {
  if (m_pFile) fclose(m_pFile);
  m_pFile = fopen(path.c_str(), "a");
  return m_pFile != nullptr;
}

std::string CSimFrameLog::Format(const uint8_t *p, size_t n) {
  std::string s;
  if (n < 16) {  // not a whole frame: plain hex
    AppendHex(s, p, n);
    return s;
  }
  AppendHex(s, p, 3);
  for (size_t i = 3; i < 12; ++i) {
    s += ' ';
    AppendHex(s, p + i, 1);
  }
  s += ' ';
  AppendHex(s, p + 12, 2);
  // A 16-byte frame has no payload; skipping the group avoids a double space.
  if (n > 16) {
    s += ' ';
    AppendHex(s, p + 14, n - 16);
  }
  s += ' ';
  AppendHex(s, p + n - 2, 1);
  s += ' ';
  AppendHex(s, p + n - 1, 1);
  return s;
}

void CSimFrameLog::Add(const uint8_t *pFrame, size_t nLength) {
  m_lines.push_back(Format(pFrame, nLength));
  if (m_pFile) {
    fprintf(m_pFile, "%s\n", m_lines.back().c_str());
    // Flushed per line, so the file can be read while the simulator still runs.
    fflush(m_pFile);
  }
}
