// Process-wide objects that need the window layer (fonts, brush, speaker menu) and the
// view's start-up texts. Defined by the shell until the window side of the shared
// state takes them over.
#pragma once
#include <windows.h>

#include "framework/win/Brush.h"
#include "framework/win/Font.h"
#include "framework/win/Menu.h"

extern CFont g_fontArial16, g_fontArial18, g_fontArial14, g_fontArial12, g_fontArial15;
extern CFont g_fontArial16Bold, g_fontArial24, g_fontArial16b, g_fontArial16Heavy;
extern CBrush g_brushDlg;     // RGB(227, 228, 238)
extern CMenu g_menuSpeaker;   // menu 106 (Chinese) or 107 (English)
extern char g_szStartDir[MAX_PATH];
extern char g_szHelpFileCn[MAX_PATH];
extern char g_szHelpFileEn[MAX_PATH];
