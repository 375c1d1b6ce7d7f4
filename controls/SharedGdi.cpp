/*
 * Defines the shared objects empty and fills them on request: one function makes the fonts from a
 * table, two more make the brush and load the menu. Each has to run before its objects are used.
 */
#include "controls/SharedGdi.h"
#include "res/resource.h"

CFont g_fontArial16;
CFont g_fontArial18;
CFont g_fontArial14;
CFont g_fontArial12;
CFont g_fontArial15;
CFont g_fontArial16Bold;
CFont g_fontArial24;
CFont g_fontArial16b;
CFont g_fontArial16Heavy;
CBrush g_brushDlg;
CMenu g_menuSpeaker;

// Holds only the fonts' addresses, so it is valid before any font has been created.
const SharedFontSpec g_SharedFonts[9] = {
    {&g_fontArial16, 16, 400},     {&g_fontArial18, 18, 400},     {&g_fontArial14, 14, 400},
    {&g_fontArial12, 12, 400},     {&g_fontArial15, 15, 400},     {&g_fontArial16Bold, 16, 700},
    {&g_fontArial24, 24, 400},     {&g_fontArial16b, 16, 400},    {&g_fontArial16Heavy, 16, 1200},
};

void CreateSharedFonts() {
  for (const SharedFontSpec &f : g_SharedFonts)
    f.pFont->CreateFont(f.nHeight, 0, 0, 0, f.nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
}

void CreateDialogBrush() { g_brushDlg.CreateSolidBrush(RGB(0xE3, 0xE4, 0xEE)); }

void LoadSpeakerMenu() { g_menuSpeaker.LoadMenu(IDR_SPEAKER_MENU_CN); }
