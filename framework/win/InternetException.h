// CInternetException: a failure of the internet library (no connection, refused, timed
// out, cut off). Thrown by value by the internet classes; m_dwError is the library's code.
#pragma once
#include "framework/Exception.h"

class CInternetException : public CException {
 public:
  explicit CInternetException(DWORD dwError);
  DWORD m_dwError;
};
