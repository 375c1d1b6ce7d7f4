/*
 * Paints a two-state indicator, choosing text, text colour and background by the current state.
 * The setters for colours, texts, state and font store their values and repaint at once. Before
 * the window exists they only store, and the first paint uses what they left.
 */
#include "controls/MuteStatic.h"

#include "controls/HandCursor.h"
#include "controls/ModelLink.h"
#include "framework/win/PaintDC.h"
#include "framework/win/WinApp.h"

BEGIN_MESSAGE_MAP(CMuteStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMuteStatic::CMuteStatic() { m_hCursor = LoadHandCursor(); }

CMuteStatic::~CMuteStatic() = default;

void CMuteStatic::PreSubclassWindow() {
  // A static without SS_NOTIFY is transparent to the mouse, so it would get no WM_SETCURSOR and
  // report no clicks.
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

void CMuteStatic::RedrawNow() {
  if (!m_hWnd) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CMuteStatic::SetTextColors(COLORREF clrOn, COLORREF clrOff) {
  m_clrTextOn = clrOn;
  m_clrTextOff = clrOff;
  RedrawNow();
}

void CMuteStatic::SetBackColors(COLORREF clrOn, COLORREF clrOff) {
  m_clrBackOn = clrOn;
  m_clrBackOff = clrOff;
  RedrawNow();
}

void CMuteStatic::SetTexts(const CString &strOn, const CString &strOff) {
  m_strOn = strOn;
  m_strOff = strOff;
  RedrawNow();
}

void CMuteStatic::SetState(BOOL bOn) {
  m_bState = bOn;
  RedrawNow();
}

void CMuteStatic::SetFontParams(int nHeight, int nWeight) {
  m_nFontHeight = nHeight;
  m_nFontWeight = nWeight;
  RedrawNow();
}

// Puts the same two texts back for either language and does not repaint; texts of the owner's own
// must be set after this call.
void CMuteStatic::SetLanguage(int nChinese) {
  m_nLanguage = nChinese;
  m_strOn = "On";
  m_strOff = "OFF";
}

void CMuteStatic::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  dc.FillSolidRect(&rect, m_bState ? m_clrBackOn : m_clrBackOff);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_bState ? m_clrTextOn : m_clrTextOff);
  CFont font;
  // The font is made anew at each paint, so new font parameters need no other step; if it fails,
  // only the background is shown.
  if (!font.CreateFont(m_nFontHeight, 0, 0, 0, m_nFontWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial")) {
    AfxMessageBox(g_bChinese ? "字体不能创建!" : "Font could not be created!", MB_OK);
    return;
  }
  CFont *old = dc.SelectObject(&font);
  dc.DrawText(m_bState ? m_strOn : m_strOff, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  // The old font goes back first, because a font still selected cannot be deleted when the local
  // one goes out of scope.
  dc.SelectObject(old);
}

BOOL CMuteStatic::OnSetCursor(CWnd *, UINT, UINT) {
  if (m_hCursor) ::SetCursor(m_hCursor);
  return TRUE;
}
