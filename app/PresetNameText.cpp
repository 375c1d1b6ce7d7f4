#include "app/PresetNameText.h"

void SplitPresetName(const std::string &strName, std::string *pDisplay, std::string *pAscii) {
  const int n = static_cast<int>(strName.size() < PRESET_NAME_SHOWN_MAX ? strName.size() : PRESET_NAME_SHOWN_MAX);
  bool bDropLast = false;
  pDisplay->clear();
  pAscii->clear();
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(strName[i]);
    if (c < 0x80) {
      pAscii->push_back(static_cast<char>(c));
      if (n == PRESET_NAME_SHOWN_MAX && i == PRESET_NAME_SHOWN_MAX - 2)
        bDropLast = true;
    }
    if (!(i == n - 1 && bDropLast))
      pDisplay->push_back(static_cast<char>(c));
  }
}
