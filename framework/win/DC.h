// CDC: a device context. Texts are UTF-8.
#pragma once
#include "framework/Rect.h"
#include "framework/String.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Brush.h"
#include "framework/win/Font.h"
#include "framework/win/Pen.h"
#include "framework/win/Rgn.h"

// Puts a C++ face on an HDC, with most methods passing straight to the GDI function of the same
// name. An object owns the DC attached to it and deletes it on destruction, unless a derived class
// or caller detaches it first. Selections and attributes live in the DC itself, so they last until
// changed or until RestoreDC. Callers should put back the objects they replaced before deleting
// their own.
class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  // A copy would hold the same HDC, and both destructors would delete it.
  CDC(const CDC &) = delete;
  CDC &operator=(const CDC &) = delete;

  HDC m_hDC = nullptr;       // where drawing goes
  HDC m_hAttribDC = nullptr; // where attributes are read (the same here)
  // Stays FALSE unless code outside this class sets it; IsPrinting just reports it.
  BOOL m_bPrinting = FALSE;

  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  // The wrapper belongs to a per-thread temporary map that is cleared from time to time, so use it
  // at once and do not store it. A null handle gives null.
  static CDC *FromHandle(HDC hDC);
  BOOL Attach(HDC hDC);
  // The caller takes over the handle and must release it in the way it was obtained.
  HDC Detach();
  BOOL CreateCompatibleDC(CDC *pDC);
  BOOL DeleteDC();
  BOOL IsPrinting() const { return m_bPrinting; }

  // Selection; the result is the object that was selected before.
  CFont *SelectObject(CFont *pFont);
  // GDI accepts a bitmap only in a memory DC, and only in one DC at a time.
  CBitmap *SelectObject(CBitmap *pBitmap);
  CBrush *SelectObject(CBrush *pBrush);
  CPen *SelectObject(CPen *pPen);
  HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
  // Stock objects need no deletion, so selecting one is a simple way to free a pen or brush of
  // one's own for deletion.
  HGDIOBJ SelectStockObject(int nIndex) { return ::SelectObject(m_hDC, ::GetStockObject(nIndex)); }
  // Null removes the clipping region. GDI works on a copy, so pRgn may be changed or deleted
  // afterwards.
  int SelectClipRgn(CRgn *pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr); }
  // This can only shrink the clip area; to widen it again, bracket the call with SaveDC and
  // RestoreDC.
  int IntersectClipRect(LPCRECT lpRect) {
    return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number SaveDC returned, or -1 for the latest save. States saved after the restored
  // one are dropped.
  BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

  // Attributes.
  int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
  COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  int SetStretchBltMode(int nMode) { return ::SetStretchBltMode(m_hDC, nMode); }
  int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CSize GetWindowExt() const;
  // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so set the map mode first; in
  // isotropic mode the window extent must precede the viewport extent.
  CSize SetWindowExt(SIZE size);
  CSize GetViewportExt() const;
  CSize SetViewportExt(SIZE size);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetViewportOrg(int x, int y);
  // A RECT has the layout of two POINTs, hence the count of 2. Where the axes run opposite ways,
  // top may end up greater than bottom.
  void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  // The return value is the region's kind; NULLREGION means nothing would be drawn.
  int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
  // A size in 0.01 mm to device units (MM_TEXT).
  void HIMETRICtoDP(LPSIZE lpSize) const {
    // An inch is 2540 hundredths of a millimetre, so at 96 dpi 2540 becomes 96 and 1000 becomes
    // 38. MulDiv rounds to nearest and keeps the product in 64 bits.
    lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), 2540);
  }

  // Drawing.
  int DrawText(const char *lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString &str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
  }
  BOOL TextOut(int x, int y, const CString &str);
  CSize GetTextExtent(const CString &str) const;
  BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  // The right and bottom edges are left out, so a rectangle from 0 to 10 fills pixels 0 to 9.
  // pBrush must not be null.
  void FillRect(LPCRECT lpRect, CBrush *pBrush) { ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject)); }
  void FrameRect(LPCRECT lpRect, CBrush *pBrush) { ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject)); }
  BOOL FillRgn(CRgn *pRgn, CBrush *pBrush) {
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject));
  }
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
  // Outlines with the selected pen and fills with the selected brush; select a NULL_BRUSH for an
  // outline alone.
  BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(LPCRECT lpRect, POINT pt) {
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, pt.x, pt.y);
  }
  BOOL Ellipse(LPCRECT lpRect) { return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL Polygon(const POINT *lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
  // Unlike Polygon, this neither closes the figure nor fills it.
  BOOL Polyline(const POINT *lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
  // Draws from the current position up to but not including the end point, then moves the position
  // there.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
  // CLR_INVALID for a point outside the clipping region.
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
  // A null pSrcDC suits raster operations that use no source, such as PATCOPY.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC *pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
  }
  // Source and target sizes of opposite sign mirror the image along that axis.
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC *pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
  }
};
