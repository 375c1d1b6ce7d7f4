// The GDI objects every window shares: nine "Arial" fonts, the dialog brush and
// the speaker-position menu, made once at start-up and kept for the whole run.
#pragma once
#include "framework/win/Brush.h"
#include "framework/win/Font.h"
#include "framework/win/Menu.h"

extern CFont g_fontArial16;
extern CFont g_fontArial18;
extern CFont g_fontArial14;
extern CFont g_fontArial12;
extern CFont g_fontArial15;
extern CFont g_fontArial16Bold;
extern CFont g_fontArial24;
extern CFont g_fontArial16b;
extern CFont g_fontArial16Heavy;
extern CBrush g_brushDlg;
extern CMenu g_menuSpeaker;

struct SharedFontSpec {
  CFont *pFont;
  int nHeight;
  int nWeight;
};
// The nine fonts in the order start-up makes them.
extern const SharedFontSpec g_SharedFonts[9];

// Start-up steps; their results are not checked, as before.
void CreateSharedFonts();
void CreateDialogBrush();
void LoadSpeakerMenu();
