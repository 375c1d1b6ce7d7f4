// CFileException: a file operation failed; the cause says how, m_lOsError holds errno.
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

class CFileException : public CException {
public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, const CString &strFileName = CString());

  // The cause that fits a C library errno value.
  static int ErrnoToCause(int nErrno);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};
