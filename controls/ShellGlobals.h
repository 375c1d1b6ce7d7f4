// The view's start-up texts shared with other windows (the fonts, the dialog brush and
// the speaker menu are the controls' shared GDI objects, controls/SharedGdi.h).
#pragma once
#include <windows.h>

#include "controls/SharedGdi.h"

extern char g_szStartDir[MAX_PATH];
extern char g_szHelpFileCn[MAX_PATH];
extern char g_szHelpFileEn[MAX_PATH];
