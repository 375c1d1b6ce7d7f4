/*
 * Instantiates the per-thread temporary map behind CPen::FromHandle, which gives null for a null
 * handle.
 */
#include "framework/win/Pen.h"
#include "framework/win/TempMap.h"

AFX_GDI_TEMP_MAP(CPen, HPEN)
