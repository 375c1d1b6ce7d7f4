// CObArray: an array of CObject pointers. It does not own them: the classes built on it
// delete their elements themselves. Its own archive part is empty; derived classes
// serialize their elements as their records require.
#pragma once

#include "framework/Array.h"
#include "framework/Object.h"

class CObArray : public CArray<CObject *, CObject *> {
  DECLARE_SERIAL(CObArray)
public:
  CObArray() = default;
};
