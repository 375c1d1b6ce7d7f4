// Splits a preset name (GBK bytes) into the text shown in the preset caption and the
// plain-ASCII text stored in the image's 16-byte name field, which the device accepts.
#pragma once
#include <string>

const int PRESET_NAME_SHOWN_MAX = 13;

// pDisplay: at most 13 bytes of the name; when it is cut at 13 and its 12th byte is
// ASCII the 13th is dropped, so a double-byte character is never shown half.
// pAscii: the bytes below 0x80 of those first 13.
void SplitPresetName(const std::string &strName, std::string *pDisplay, std::string *pAscii);
