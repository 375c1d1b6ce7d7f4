#include "controls/ResourceBitmap.h"

#include "framework/TextConv.h"
#include "framework/win/WinApp.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>

// Draws the decoded picture into a new 32-bit bitmap; the Graphics goes before the
// bitmap it draws on, whichever way the drawing ends.
static Gdiplus::Bitmap *CopyPixels(Gdiplus::Bitmap &decoded) {
  const INT w = static_cast<INT>(decoded.GetWidth()), h = static_cast<INT>(decoded.GetHeight());
  auto *copy = new Gdiplus::Bitmap(w, h, PixelFormat32bppARGB);
  if (copy->GetLastStatus() != Gdiplus::Ok) {
    delete copy;
    return nullptr;
  }
  Gdiplus::Status status;
  {
    Gdiplus::Graphics g(copy);
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    status = g.DrawImage(&decoded, 0, 0, w, h);
  }
  if (status != Gdiplus::Ok) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// A bitmap decoded from a stream keeps reading that stream, so the stream and its
// memory would have to outlive it. Copying the pixels into a bitmap of our own
// lets both go at once.
static Gdiplus::Bitmap *DecodeDetached(const void *pData, DWORD nSize) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
  if (!block) return nullptr;
  void *p = ::GlobalLock(block);
  if (!p) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, pData, nSize);
  ::GlobalUnlock(block);
  IStream *stream = nullptr;
  if (::CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {
    ::GlobalFree(block);
    return nullptr;
  }
  Gdiplus::Bitmap *result = nullptr;
  {
    Gdiplus::Bitmap decoded(stream);
    if (decoded.GetLastStatus() == Gdiplus::Ok)
      result = CopyPixels(decoded);
  }
  stream->Release();  // frees the block too
  return result;
}

BOOL LoadResourceBitmap(UINT nID, const char *lpszType, Gdiplus::Bitmap **ppBitmap) {
  HINSTANCE module = AfxGetResourceHandle();
  std::wstring type = Utf8ToWide(lpszType ? lpszType : "");
  HRSRC res = ::FindResourceW(module, MAKEINTRESOURCEW(nID), type.c_str());
  if (!res) return FALSE;
  const DWORD size = ::SizeofResource(module, res);
  HGLOBAL loaded = ::LoadResource(module, res);
  const void *data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data || size == 0) return FALSE;
  Gdiplus::Bitmap *bitmap = DecodeDetached(data, size);
  if (!bitmap) return FALSE;
  *ppBitmap = bitmap;
  return TRUE;
}
