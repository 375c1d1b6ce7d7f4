// CArchiveException: an archive could not be read or written as asked.
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"

class CArchiveException : public CException {
public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, const CString &strFileName = CString());

  int m_cause;
  CString m_strFileName;
};
