// CFont: a GDI font; the face name is UTF-8.
#pragma once
#include "framework/win/GdiObject.h"

class CDC;

class CFont : public CGdiObject {
 public:
  static CFont *FromHandle(HFONT hFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                  BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                  BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                  BYTE nPitchAndFamily, const char *lpszFacename);
  // nPointSize in tenths of a point, for the device of pDC (the screen when none).
  BOOL CreatePointFont(int nPointSize, const char *lpszFaceName, CDC *pDC = nullptr);
  BOOL CreateFontIndirect(const LOGFONTW *lpLogFont) { return Attach(::CreateFontIndirectW(lpLogFont)); }
  int GetLogFont(LOGFONTW *pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
};
