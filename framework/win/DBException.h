// CDBException: a statement or call of an ODBC connection failed; carries the
// driver's diagnostic text.
#pragma once
#include "framework/Exception.h"

class CDBException : public CException {
 public:
  explicit CDBException(const CString &strError) : CException(strError), m_strError(strError) {}
  CString m_strError;
};
