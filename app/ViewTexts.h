// Texts of the main view's lists and small dialogs in both languages.
#pragma once
#include "framework/TextPair.h"

// Input-source list 4705 in list order: S/PDIF, Phone, AUX, Hi.Level.
extern const TextPair g_SourceListTexts[4];
// Input-mode list 4706: the four sources and "OFF".
extern const TextPair g_ModeListTexts[5];
// Speaker-layout list 2821: default and layouts one to eight.
extern const TextPair g_LayoutListTexts[9];
// The list entry of input source type 0..3 (0 S/PDIF, 1 Hi.Level, 2 Phone, 3 AUX), or -1.
int SourceListEntry(int nSourceType);

// The first filling of the lists by the control set-up, before the language is applied.
extern const char *const g_SourceListInitial[4];
extern const char *const g_LayoutListInitial[9];

extern const TextPair g_TextTransfer;         // progress dialog text while busy
extern const TextPair g_TitleTransfer;        // its title
extern const TextPair g_TextTransferEnd;
extern const TextPair g_TextFactoryDefault;
extern const TextPair g_TitleFactoryDefault;
extern const TextPair g_TextFactoryDone;
extern const TextPair g_TextCustom;           // the preset caption of unsaved data
extern const TextPair g_TextFactoryMenu;      // system menu item 32775
extern const TextPair g_TextDeviceVersion;    // version dialog line prefix
extern const TextPair g_TitleVersion;
extern const TextPair g_TextHelpButton;
extern const TextPair g_TextQuitButton;
extern const TextPair g_TextVersionNotice;
