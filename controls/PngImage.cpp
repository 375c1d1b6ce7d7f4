#include "controls/PngImage.h"

#include "framework/TextConv.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <string>

CPngImage::~CPngImage() { Release(); }

void CPngImage::Release() {
  delete m_pBitmap;
  m_pBitmap = nullptr;
  if (m_hBuffer) {
    ::GlobalUnlock(m_hBuffer);
    ::GlobalFree(m_hBuffer);
    m_hBuffer = nullptr;
  }
}

BOOL CPngImage::Load(UINT nID, const char *lpszType, HMODULE hModule) {
  Release();
  if (!hModule) hModule = ::GetModuleHandleW(nullptr);
  const std::wstring type = Utf8ToWide(lpszType ? lpszType : "PNG");
  HRSRC res = ::FindResourceW(hModule, MAKEINTRESOURCEW(nID), type.c_str());
  const DWORD size = res ? ::SizeofResource(hModule, res) : 0;
  HGLOBAL hRes = size ? ::LoadResource(hModule, res) : nullptr;
  const void *pRes = hRes ? ::LockResource(hRes) : nullptr;
  if (!pRes) return FALSE;
  m_hBuffer = ::GlobalAlloc(GMEM_MOVEABLE, size);
  void *pBuffer = m_hBuffer ? ::GlobalLock(m_hBuffer) : nullptr;
  if (!pBuffer) {
    Release();
    return FALSE;
  }
  memcpy(pBuffer, pRes, size);
  IStream *pStream = nullptr;
  if (SUCCEEDED(::CreateStreamOnHGlobal(m_hBuffer, FALSE, &pStream)) && pStream) {
    m_pBitmap = Gdiplus::Bitmap::FromStream(pStream, FALSE);
    pStream->Release();
  }
  if (m_pBitmap && m_pBitmap->GetLastStatus() == Gdiplus::Ok) return TRUE;
  Release();
  return FALSE;
}

int CPngImage::GetWidth() const { return m_pBitmap ? static_cast<int>(m_pBitmap->GetWidth()) : 0; }
int CPngImage::GetHeight() const { return m_pBitmap ? static_cast<int>(m_pBitmap->GetHeight()) : 0; }

HBITMAP CPngImage::CreateBitmap() const {
  HBITMAP h = nullptr;
  if (!m_pBitmap || m_pBitmap->GetHBITMAP(Gdiplus::Color(0, 0, 0), &h) != Gdiplus::Ok)
    return nullptr;
  return h;
}
