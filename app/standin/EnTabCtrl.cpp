/*
 * Routes the erase and paint messages to the handlers in the class.
 */
#if !__has_include("controls/EnTabCtrl.h")
#include "app/standin/EnTabCtrl.h"

BEGIN_MESSAGE_MAP(CEnTabCtrl, CTabCtrl)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()
#endif
