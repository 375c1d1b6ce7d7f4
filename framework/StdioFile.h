// CStdioFile: a CFile read and written as lines of text. Opened with CFile::typeText,
// Windows writes "\n" as "\r\n" and reads it back as "\n".
#pragma once

#include "framework/File.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

class CStdioFile : public CFile {
public:
  CStdioFile() = default;
  // Opens or throws CFileException.
  CStdioFile(const char *lpszFileName, UINT nOpenFlags) : CFile(lpszFileName, nOpenFlags) {}

  // Reads up to nMax - 1 bytes, stopping after a line feed (which is kept); the text is
  // zero-terminated. Null at the end of the file.
  char *ReadString(char *lpsz, UINT nMax);
  // The next line without its line end ("\n" or "\r\n"); FALSE at the end of the file.
  BOOL ReadString(CString &rString);
  void WriteString(const char *lpsz);
};
