/*
 * Gives the shared fonts, brush, menu and three zero-filled text buffers their single definition.
 */
#include "app/ShellGlobals.h"

CFont g_fontArial16, g_fontArial18, g_fontArial14, g_fontArial12, g_fontArial15;
CFont g_fontArial16Bold, g_fontArial24, g_fontArial16b, g_fontArial16Heavy;
CBrush g_brushDlg;
CMenu g_menuSpeaker;
char g_szStartDir[MAX_PATH] = {};
char g_szHelpFileCn[MAX_PATH] = {};
char g_szHelpFileEn[MAX_PATH] = {};
