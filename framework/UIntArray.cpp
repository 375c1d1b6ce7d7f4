/*
 * Supplies the definitions that go with DECLARE_DYNCREATE in CUIntArray.
 */
#include "framework/UIntArray.h"

IMPLEMENT_DYNCREATE(CUIntArray, CObject)
