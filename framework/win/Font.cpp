/*
 * Builds GDI fonts from UTF-8 face names and hands each new handle to Attach of the base class,
 * which deletes the font held before. CreatePointFont only works out a height in device units and
 * leaves the rest to CreateFont.
 */
#include "framework/win/Font.h"
#include "framework/TextConv.h"
#include "framework/win/DC.h"
#include "framework/win/TempMap.h"

AFX_GDI_TEMP_MAP(CFont, HFONT)

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char *lpszFacename) {
  std::wstring face = Utf8ToWide(lpszFacename ? lpszFacename : "");
  // When GDI gives no font, Attach returns FALSE and the font held before stays in place.
  return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                              bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                              nQuality, nPitchAndFamily, face.c_str()));
}

BOOL CFont::CreatePointFont(int nPointSize, const char *lpszFaceName, CDC *pDC) {
  HDC hDC = pDC ? pDC->GetSafeHdc() : ::GetDC(nullptr);
  const int nDpi = hDC ? ::GetDeviceCaps(hDC, LOGPIXELSY) : 96;
  // Only the screen DC taken above is released; a DC that came with pDC stays with its owner.
  if (!pDC && hDC) ::ReleaseDC(nullptr, hDC);
  // An inch has 720 tenths of a point, so 120 (12 points) at 96 dpi gives -16. The minus sign asks
  // for the character height rather than the cell height.
  const int nHeight = -::MulDiv(nPointSize, nDpi, 720);
  return CreateFont(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, lpszFaceName);
}
