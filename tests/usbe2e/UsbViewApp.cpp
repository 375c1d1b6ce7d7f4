// The application object of the programs that build the view in-process (the program's
// own lives in app/Main.cpp).
#include "app/MVR512App.h"

CMVR512App theApp;
