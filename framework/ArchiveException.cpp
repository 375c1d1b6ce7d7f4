/*
 * Turns a cause code into readable text and builds the exception's message from it, adding the
 * file name when there is one.
 */
#include "framework/ArchiveException.h"

namespace {

// The texts are indexed by the cause enum, so both must keep the same order. A code outside the
// table gets the unspecified error text.
const char *CauseText(int cause) {
  static const char *const kTexts[] = {"no error",          "unspecified archive error",
                                       "archive is for loading", "unexpected end of archive",
                                       "archive is for storing", "bad index in archive",
                                       "bad class in archive",   "bad schema in archive"};
  const int count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
  return (cause >= 0 && cause < count) ? kTexts[cause] : kTexts[1];
}

}  // namespace

CArchiveException::CArchiveException(int cause, const CString &strFileName)
    : CException(strFileName.IsEmpty() ? CString(CauseText(cause)) : CauseText(cause) + CString(": ") + strFileName),
      m_cause(cause),
      m_strFileName(strFileName) {}
