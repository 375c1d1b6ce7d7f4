#include "controls/LanguageSkin.h"

#include "controls/PngImage.h"
#include "model/Globals.h"

CBitmap &CLanguageSkin::Current() {
  const int n = g_bChinese ? 0 : 1;
  if (n != m_nLoaded) {
    Load(m_nId[n]);
    m_nLoaded = n;
  }
  return m_bmp;
}

// The largest backgrounds are stored as PNG pictures: their pixels as a bitmap resource
// stayed in memory beside the decoded copy, a few megabytes each. The others are bitmaps.
void CLanguageSkin::Load(UINT nId) {
  m_bmp.DeleteObject();  // the old picture goes before the new one is made
  if (m_bmp.LoadBitmap(nId))
    return;
  CPngImage png;
  if (png.Load(nId))
    m_bmp.Attach(png.CreateBitmap());
}
