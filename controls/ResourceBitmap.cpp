#include "controls/ResourceBitmap.h"

#include "controls/PngImage.h"
#include "framework/win/WinApp.h"

// The same decoder as the skins' PNG faces, so that a page background and a button face
// made from one picture show the same pixels.
BOOL LoadResourceBitmap(UINT nID, const char *lpszType, Gdiplus::Bitmap **ppBitmap) {
  CPngImage image;
  if (!image.Load(nID, lpszType ? lpszType : "", AfxGetResourceHandle()))
    return FALSE;
  *ppBitmap = image.Detach();
  return TRUE;
}
