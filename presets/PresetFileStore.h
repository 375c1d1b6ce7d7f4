// CPresetFileStore: the preset files' way to the disk. A read is bounded in size; a write
// never leaves a half-written file where an old one stood.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/WinTypes.h"

class CFile;

class CPresetFileStore {
public:
  virtual ~CPresetFileStore() = default;

  // The whole file; FALSE when it cannot be opened or read, or when it is larger than
  // nMaxSize (known before anything is read).
  BOOL ReadAll(const char *pszPath, size_t nMaxSize, std::vector<BYTE> &data);
  // Writes a temporary file beside pszPath, checks every write and the close, then puts
  // it in the path's place. FALSE on any error, and for a read-only file at the path
  // (refused before anything is written); an old file at the path stays as it was.
  BOOL Replace(const char *pszPath, const BYTE *pData, size_t nLength);

protected:
  // The file the bytes go to, opened for writing; null when it cannot be created.
  virtual CFile *OpenForWrite(const char *pszPath);
  // Moves pszFrom over pszTo (replacing it).
  virtual BOOL MoveOver(const char *pszFrom, const char *pszTo);
  static void RemoveFile(const char *pszPath);
  static BOOL IsReadOnly(const char *pszPath);
};
