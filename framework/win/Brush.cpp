/*
 * Supplies CBrush with its temporary-handle map through the shared macro.
 */
#include "framework/win/Brush.h"
#include "framework/win/TempMap.h"

AFX_GDI_TEMP_MAP(CBrush, HBRUSH)
