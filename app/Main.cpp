// The program's one application object; the entry point is the window layer's.
#include "app/MVR512App.h"

CMVR512App theApp;
