// CStringArray: an array of strings.
#pragma once

#include "framework/Array.h"
#include "framework/Object.h"
#include "framework/String.h"

class CStringArray : public CArray<CString, const CString &> {
  DECLARE_DYNCREATE(CStringArray)
public:
  CStringArray() = default;
};
