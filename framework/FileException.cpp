/*
 * Builds the message and cause of a file error. The constructor composes the text from the cause
 * and file name for the CException base, then keeps the separate values for callers to inspect.
 * ErrnoToCause is the bridge from C library errors.
 */
#include "framework/FileException.h"

#include <cerrno>

namespace {

const char *CauseText(int cause) {
  // Indexed by the cause enum, so order and count must match it: diskFull is 13 and picks "disk
  // full". A cause outside the table gets the unspecified text.
  static const char *const kTexts[] = {
      "no error",           "unspecified file error", "file not found",   "bad path",
      "too many open files", "access denied",         "invalid file",     "cannot remove the current folder",
      "folder full",         "bad seek",               "hardware I/O error", "sharing violation",
      "lock violation",      "disk full",              "end of file"};
  const int count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
  return (cause >= 0 && cause < count) ? kTexts[cause] : kTexts[1];
}

CString MakeMessage(int cause, const CString &strFileName) {
  CString message(CauseText(cause));
  if (!strFileName.IsEmpty()) message += ": " + strFileName;
  return message;
}

}  // namespace

CFileException::CFileException(int cause, LONG lOsError, const CString &strFileName)
    : CException(MakeMessage(cause, strFileName)), m_cause(cause), m_lOsError(lOsError), m_strFileName(strFileName) {}

int CFileException::ErrnoToCause(int nErrno) {
  // Several errno values share a cause, so m_lOsError is needed for the exact reason. Unlisted
  // values become genericException.
  switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ENOSPC: return diskFull;
    default: return genericException;
  }
}
