/*
 * Supplies the run-time class information that CHeaderCtrl declares in its header.
 */
#include "framework/win/HeaderCtrl.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
