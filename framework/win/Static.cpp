/*
 * Supplies the definitions that go with DECLARE_DYNAMIC in CStatic, naming CWnd as its base.
 */
#include "framework/win/Static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
