// CLanguageSkin: a window's background picture in the current language. Only that
// language's picture is loaded; after a language switch the next paint loads the other
// one in its place, so a page never holds both. A picture is a bitmap resource or, for
// the largest, a PNG resource of the same number.
#pragma once
#include "framework/win/Bitmap.h"

class CLanguageSkin {
 public:
  CLanguageSkin(UINT nIdChinese, UINT nIdEnglish) : m_nId{nIdChinese, nIdEnglish} {}
  // The picture of the language shown now (g_bChinese).
  CBitmap &Current();

 private:
  void Load(UINT nId);
  UINT m_nId[2];
  CBitmap m_bmp;
  int m_nLoaded = -1;  // index into m_nId of the picture in m_bmp; -1 for none
};
