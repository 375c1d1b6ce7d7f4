// CLanguageSkin: a window's background picture in the current language. Only that
// language's picture is loaded; after a language switch the next paint loads the other
// one in its place, so a page never holds both. A picture is a bitmap resource or, for
// the largest, a PNG resource of the same number.
#pragma once
#include <future>

#include "framework/win/Bitmap.h"

class CLanguageSkin {
 public:
  CLanguageSkin(UINT nIdChinese, UINT nIdEnglish) : m_nId{nIdChinese, nIdEnglish} {}
  ~CLanguageSkin();
  CLanguageSkin(const CLanguageSkin &) = delete;
  CLanguageSkin &operator=(const CLanguageSkin &) = delete;
  // The picture of the language shown now (g_bChinese).
  CBitmap &Current();
  // Starts loading the current language's picture on a worker thread, for the first
  // Current() to take: the largest pictures decode while the windows are being made.
  void Prefetch();

 private:
  static HBITMAP LoadHandle(HINSTANCE hModule, UINT nId);
  void TakePrefetched(int nLanguage);
  UINT m_nId[2];
  CBitmap m_bmp;
  int m_nLoaded = -1;  // index into m_nId of the picture in m_bmp; -1 for none
  std::future<HBITMAP> m_prefetch;
  int m_nPrefetched = -1;  // index into m_nId of the picture m_prefetch makes
};
