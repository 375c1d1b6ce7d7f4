// CByteArray: an array of bytes.
#pragma once

#include "framework/Array.h"
#include "framework/Object.h"
#include "framework/WinTypes.h"

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_DYNCREATE(CByteArray)
public:
  CByteArray() = default;
};
