/*
 * Registers CObArray under CObject with schema 0, which makes it serializable.
 */
#include "framework/ObArray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
