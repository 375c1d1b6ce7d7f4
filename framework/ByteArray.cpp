/*
 * Supplies the definitions behind CByteArray's DECLARE_DYNCREATE, naming CObject as its base.
 */
#include "framework/ByteArray.h"

IMPLEMENT_DYNCREATE(CByteArray, CObject)
