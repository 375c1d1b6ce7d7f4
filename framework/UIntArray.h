// CUIntArray: an array of unsigned ints.
#pragma once

#include "framework/Array.h"
#include "framework/Object.h"
#include "framework/WinTypes.h"

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNCREATE(CUIntArray)
public:
  CUIntArray() = default;
};
