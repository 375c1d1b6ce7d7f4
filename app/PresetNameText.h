// Splits a preset name (GBK bytes) into the text shown in the preset caption and the
// plain-ASCII text stored in the image's 16-byte name field, which the device accepts.
#pragma once
#include <string>

const int PRESET_NAME_SHOWN_MAX = 13;

// pDisplay: the whole code-page-936 characters of the name that fit in 13 bytes; when they
// fill all 13 and the 12th byte is an ASCII character, the 13th is not shown.
// pAscii: the single-byte ASCII characters among them (never a trail byte).
void SplitPresetName(const std::string &strName, std::string *pDisplay, std::string *pAscii);
