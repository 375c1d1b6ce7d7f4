/*
 * Reads lines through the C stream in fixed-size pieces, joining them until a line feed arrives.
 */
#include "framework/StdioFile.h"

#include <cerrno>
#include <cstring>

char *CStdioFile::ReadString(char *lpsz, UINT nMax) {
  ThrowIfClosed();
  if (!lpsz || nMax < 2) return nullptr;
  SwitchTo(LastOp::read);
  const int max = nMax > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(nMax);
  if (std::fgets(lpsz, max, Stream())) return lpsz;
  if (std::ferror(Stream())) {
    // Saved first, because clearerr may change errno before the exception takes it.
    const int err = errno;
    std::clearerr(Stream());
    ThrowError(CFileException::hardIO, err);
  }
  return nullptr;
}

BOOL CStdioFile::ReadString(CString &rString) {
  rString.Empty();
  char piece[256];
  bool any = false;
  while (ReadString(piece, sizeof(piece))) {
    any = true;
    const size_t n = std::strlen(piece);
    // A line of 600 bytes arrives as pieces of 255, 255 and 90; only the last ends in a line feed
    // and stops the loop.
    if (n > 0 && piece[n - 1] == '\n') {
      rString.Append(piece, static_cast<int>(n - 1));
      break;
    }
    rString.Append(piece, static_cast<int>(n));
  }
  if (rString.GetLength() > 0 && rString[rString.GetLength() - 1] == '\r') rString.Delete(rString.GetLength() - 1);
  return any;
}

void CStdioFile::WriteString(const char *lpsz) {
  if (!lpsz) return;
  Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}
