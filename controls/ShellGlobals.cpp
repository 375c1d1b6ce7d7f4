/*
 * Defines the shared text buffers, all empty strings at first.
 */
#include "controls/ShellGlobals.h"

char g_szStartDir[MAX_PATH] = {};
char g_szHelpFileCn[MAX_PATH] = {};
char g_szHelpFileEn[MAX_PATH] = {};
