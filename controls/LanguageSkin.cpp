#include "controls/LanguageSkin.h"

#include "model/Globals.h"

CBitmap &CLanguageSkin::Current() {
  const int n = g_bChinese ? 0 : 1;
  if (n != m_nLoaded) {
    m_bmp.LoadBitmap(m_nId[n]);
    m_nLoaded = n;
  }
  return m_bmp;
}
