#include "controls/LanguageSkin.h"

#include <system_error>

#include "controls/PngImage.h"
#include "framework/win/WinApp.h"
#include "model/Globals.h"

CLanguageSkin::~CLanguageSkin() { TakePrefetched(-1); }

CBitmap &CLanguageSkin::Current() {
  const int n = g_bChinese ? 0 : 1;
  TakePrefetched(n);
  if (n != m_nLoaded) {
    m_bmp.DeleteObject();  // the old picture goes before the new one is made
    m_bmp.Attach(LoadHandle(AfxGetResourceHandle(), m_nId[n]));
    m_nLoaded = n;
  }
  return m_bmp;
}

void CLanguageSkin::Prefetch() {
  const int n = g_bChinese ? 0 : 1;
  if (n == m_nLoaded || m_prefetch.valid())
    return;
  try {
    m_prefetch = std::async(std::launch::async, &CLanguageSkin::LoadHandle, AfxGetResourceHandle(), m_nId[n]);
    m_nPrefetched = n;
  } catch (const std::system_error &) {
    // no thread to spare: the first paint loads the picture itself
  }
}

// Waits for a prefetch under way; its picture becomes the loaded one when it is of the
// language asked for, else it is dropped.
void CLanguageSkin::TakePrefetched(int nLanguage) {
  if (!m_prefetch.valid())
    return;
  HBITMAP h = m_prefetch.get();
  if (nLanguage == m_nPrefetched && h) {
    m_bmp.DeleteObject();
    m_bmp.Attach(h);
    m_nLoaded = nLanguage;
  } else if (h) {
    ::DeleteObject(h);
  }
  m_nPrefetched = -1;
}

// The largest backgrounds are stored as PNG pictures: their pixels as a bitmap resource
// stayed in memory beside the decoded copy, a few megabytes each. The others are bitmaps.
// Touches no member: a prefetch runs it on a worker thread.
HBITMAP CLanguageSkin::LoadHandle(HINSTANCE hModule, UINT nId) {
  if (HBITMAP h = CBitmap::LoadSectionHandle(hModule, nId))
    return h;
  if (HBITMAP h = CPngImage::LoadOpaqueSection(nId, hModule))
    return h;
  CPngImage png;
  return png.Load(nId, "PNG", hModule) ? png.CreateBitmap() : nullptr;
}
