/*
 * Instantiates the per-thread temporary map behind CRgn::FromHandle.
 */
#include "framework/win/Rgn.h"
#include "framework/win/TempMap.h"

AFX_GDI_TEMP_MAP(CRgn, HRGN)
