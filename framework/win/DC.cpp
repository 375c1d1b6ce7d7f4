/*
 * Implements the parts of CDC that need more than a direct GDI call. Attach and Detach keep m_hDC
 * and m_hAttribDC equal, and the destructor deletes whatever DC is still attached. FromHandle
 * instead lends wrappers from a per-thread map, which are unbound without deleting the DC. Text
 * arrives as UTF-8 and is widened before it reaches GDI.
 */
#include "framework/win/DC.h"
#include "framework/TextConv.h"
#include "framework/win/TempMap.h"

template <> void CTempMap<CDC, HDC>::Bind(CDC &dc, HDC h) { dc.m_hDC = dc.m_hAttribDC = h; }
// Clearing the handles keeps ~CDC from deleting a DC that the temporary wrapper never owned.
template <> void CTempMap<CDC, HDC>::Unbind(CDC &dc) { dc.m_hDC = dc.m_hAttribDC = nullptr; }

namespace {
// Lets ClearTempDCs, a plain callback, reach the map that is local to FromHandle. It stays null on
// a thread that has not called FromHandle.
thread_local CTempMap<CDC, HDC> *t_dcMap = nullptr;
void ClearTempDCs() {
  if (t_dcMap) t_dcMap->Clear();
}
}  // namespace

CDC *CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  static thread_local CTempMap<CDC, HDC> map;
  // True once per thread, so the clearing callback is registered a single time.
  if (!t_dcMap) {
    t_dcMap = &map;
    AfxRegisterTempClear(&ClearTempDCs);
  }
  return map.Lookup(hDC);
}

CDC::~CDC() {
  if (m_hDC) DeleteDC();
}

BOOL CDC::Attach(HDC hDC) {
  // A failed GDI creation arrives here as null and becomes FALSE; the DC already held, if any, is
  // left as it was.
  if (!hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC *pDC) {
  // A null pDC gives a memory DC compatible with the screen.
  return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detaching first leaves the wrapper empty whatever DeleteDC returns, so the destructor does not
  // try again.
  BOOL ok = ::DeleteDC(Detach());
  return ok;
}

CFont *CDC::SelectObject(CFont *pFont) {
  // pFont must not be null, as its handle is read untested; the same holds for the other typed
  // overloads.
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject)));
}
CBitmap *CDC::SelectObject(CBitmap *pBitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject)));
}
CBrush *CDC::SelectObject(CBrush *pBrush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject)));
}
CPen *CDC::SelectObject(CPen *pPen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject)));
}

CSize CDC::GetWindowExt() const {
  // Zeroed so that a failed call yields an empty size; the functions below do the same.
  SIZE s{};
  ::GetWindowExtEx(m_hDC, &s);
  return CSize(s);
}
CSize CDC::SetWindowExt(SIZE size) {
  SIZE old{};
  ::SetWindowExtEx(m_hDC, size.cx, size.cy, &old);
  return CSize(old);
}
CSize CDC::GetViewportExt() const {
  SIZE s{};
  ::GetViewportExtEx(m_hDC, &s);
  return CSize(s);
}
CSize CDC::SetViewportExt(SIZE size) {
  SIZE old{};
  ::SetViewportExtEx(m_hDC, size.cx, size.cy, &old);
  return CSize(old);
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::MoveTo(int x, int y) {
  POINT old{};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}

int CDC::DrawText(const char *lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  // nCount counts UTF-8 bytes, and a negative one means the text ends at its null. GDI is given
  // the length after widening because the two differ: "é" is 2 bytes but 1 wide character.
  std::wstring w = nCount < 0 ? Utf8ToWide(lpszString) : Utf8ToWide(lpszString, static_cast<size_t>(nCount));
  return ::DrawTextW(m_hDC, w.c_str(), static_cast<int>(w.size()), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, const CString &str) {
  std::wstring w = Utf8ToWide(str.GetString(), static_cast<size_t>(str.GetLength()));
  return ::TextOutW(m_hDC, x, y, w.c_str(), static_cast<int>(w.size()));
}

CSize CDC::GetTextExtent(const CString &str) const {
  std::wstring w = Utf8ToWide(str.GetString(), static_cast<size_t>(str.GetLength()));
  SIZE s{};
  ::GetTextExtentPoint32W(m_hDC, w.c_str(), static_cast<int>(w.size()), &s);
  return CSize(s);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // An opaque text call with no characters fills the rectangle with the background colour, so no
  // brush has to be made. The old colour is put back afterwards.
  COLORREF old = ::SetBkColor(m_hDC, clr);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  const int x = lpRect->left, y = lpRect->top;
  const int cx = lpRect->right - x, cy = lpRect->bottom - y;
  // For a 10 by 8 rectangle at 0,0 the top strip covers columns 0 to 8 and the left strip rows 0
  // to 6, which leaves the top right and bottom left corners to the other colour.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // The size of -1 reaches inwards from the outer edge: with a right edge of 10 this fills column
  // 9, and the bottom strip likewise fills row 7.
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}
