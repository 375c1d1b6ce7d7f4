// A text in the two languages of the program, and the one the language flag picks.
#pragma once
#include "framework/WinTypes.h"

struct TextPair {
  const char *pszCn;
  const char *pszEn;
};
inline const char *Pick(const TextPair &t, BOOL bChinese) { return bChinese ? t.pszCn : t.pszEn; }
