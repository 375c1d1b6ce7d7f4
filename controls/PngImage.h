// CPngImage: one decoded PNG resource, held as a drawing library bitmap that owns its
// pixels.
#pragma once
#include "framework/WinTypes.h"

namespace Gdiplus {
class Bitmap;
}

class CPngImage {
 public:
  CPngImage() = default;
  virtual ~CPngImage();
  CPngImage(const CPngImage &) = delete;
  CPngImage &operator=(const CPngImage &) = delete;

  // The resource nID of type lpszType in hModule (null: the program); FALSE when it is
  // missing or does not decode, leaving the holder empty.
  BOOL Load(UINT nID, const char *lpszType = "PNG", HMODULE hModule = nullptr);
  // The PNG resource nID as a new 32-bit section owned by the caller, decoded straight
  // into it; null when it is missing, does not decode, or has transparency (Load it).
  static HBITMAP LoadOpaqueSection(UINT nID, HMODULE hModule = nullptr);
  Gdiplus::Bitmap *GetBitmap() const { return m_pBitmap; }
  // The bitmap handed to the caller, who deletes it; the holder is left empty.
  Gdiplus::Bitmap *Detach() {
    Gdiplus::Bitmap *p = m_pBitmap;
    m_pBitmap = nullptr;
    return p;
  }
  int GetWidth() const;
  int GetHeight() const;
  // A new bitmap (a device-independent section) holding the picture, owned by the caller;
  // null when nothing is loaded.
  HBITMAP CreateBitmap() const;

 private:
  void Release();
  Gdiplus::Bitmap *m_pBitmap = nullptr;
};
