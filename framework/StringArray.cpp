/*
 * Supplies the definitions that go with DECLARE_DYNCREATE in CStringArray.
 */
#include "framework/StringArray.h"

IMPLEMENT_DYNCREATE(CStringArray, CObject)
