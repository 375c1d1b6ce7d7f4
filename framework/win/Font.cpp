#include "framework/win/Font.h"
#include "framework/TextConv.h"
#include "framework/win/TempMap.h"

AFX_GDI_TEMP_MAP(CFont, HFONT)

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char *lpszFacename) {
  std::wstring face = Utf8ToWide(lpszFacename ? lpszFacename : "");
  return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                              bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                              nQuality, nPitchAndFamily, face.c_str()));
}
