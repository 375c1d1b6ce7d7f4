#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"
#include "framework/win/SharedBitmaps.h"
#include "framework/win/TempMap.h"
#include "framework/win/WinApp.h"

AFX_GDI_TEMP_MAP(CBitmap, HBITMAP)

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)));
}

BOOL CBitmap::LoadSharedBitmap(UINT nIDResource) { return AttachShared(SharedBitmaps::Get(nIDResource)); }

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void *lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC *pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}
