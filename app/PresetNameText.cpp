#include "app/PresetNameText.h"

#include <cstddef>

namespace {

// Length of the code-page-936 character at p: two bytes for a lead byte 0x81..0xFE
// followed by a trail byte 0x40..0xFE other than 0x7F, else one.
size_t CharLength(const std::string &s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x81 || c == 0xFF || i + 1 >= s.size())
    return 1;
  const unsigned char t = static_cast<unsigned char>(s[i + 1]);
  return (t >= 0x40 && t <= 0xFE && t != 0x7F) ? 2 : 1;
}

}  // namespace

void SplitPresetName(const std::string &strName, std::string *pDisplay, std::string *pAscii) {
  pDisplay->clear();
  pAscii->clear();
  // Whole characters only: a cut never leaves half of one, and a trail byte in the ASCII
  // range never counts as an ASCII character.
  size_t nLastStart = 0;
  bool bLastSingle = false;
  bool bTwelfthSingle = false;
  for (size_t i = 0; i < strName.size();) {
    const size_t n = CharLength(strName, i);
    if (i + n > static_cast<size_t>(PRESET_NAME_SHOWN_MAX))
      break;
    const unsigned char c = static_cast<unsigned char>(strName[i]);
    if (n == 1 && c < 0x80)
      pAscii->push_back(static_cast<char>(c));
    if (n == 1 && i == PRESET_NAME_SHOWN_MAX - 2)
      bTwelfthSingle = c < 0x80;
    pDisplay->append(strName, i, n);
    nLastStart = i;
    bLastSingle = n == 1;
    i += n;
  }
  // A full 13-byte caption whose 12th byte is ASCII shows only 12, as the caption always has.
  if (pDisplay->size() == static_cast<size_t>(PRESET_NAME_SHOWN_MAX) && bTwelfthSingle && bLastSingle)
    pDisplay->resize(nLastStart);
}
