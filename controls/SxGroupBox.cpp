/*
 * Draws a group box frame as open line paths that leave a gap for the caption. PreSubclassWindow
 * takes the text, alignment, frame rectangle and style from the window itself; the setters then
 * change these fields, and OnPaint works from the fields alone. Some setters repaint, while
 * SetFont, SetAlignment, SetTextMargins and SetFrameStyle only store, so a redraw must follow
 * them. Refresh reads the window again and so replaces the alignment and frame style set before
 * it.
 */
#include "controls/SxGroupBox.h"

#include "controls/SxLogFont.h"
#include "framework/win/DC.h"
#include "framework/win/PaintDC.h"
#include "framework/win/Pen.h"

namespace {
const int kStyleOwnFrame = 0x8000;
const int kStyleDoubleFrame = 12;
const int kStyleDefault = 11;
// Either of these bits in the extended style keeps OnPaint from drawing the caption.
const DWORD kNoCaptionExStyles = 0x40 | 0x80;

// The caller owns the pen and must select it out of the DC before deleting it.
HPEN GeometricPen(COLORREF cr, int width) {
  LOGBRUSH lb{BS_SOLID, cr, 0};
  return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, width, &lb, 0, nullptr);
}

// Joins n points with n - 1 lines; n must be at least 1, as the first point is read unchecked.
void Path(CDC *pDC, const POINT *pts, int n) {
  pDC->MoveTo(pts[0].x, pts[0].y);
  for (int i = 1; i < n; ++i) pDC->LineTo(pts[i].x, pts[i].y);
}
}  // namespace

BEGIN_MESSAGE_MAP(CSxGroupBox, CButton)
ON_WM_PAINT()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

BOOL CSxGroupBox::CreatePointFont(CFont &font, const LOGFONTW &lf) {
  LOGFONTW copy = lf;
  HDC screen = ::GetDC(nullptr);
  // Tenths of a point to pixels, 720 being 72 points times ten: 100 at 96 dpi gives 13.3, rounded
  // to -13. The minus sign asks for character height rather than cell height.
  copy.lfHeight = -::MulDiv(lf.lfHeight, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
  ::ReleaseDC(nullptr, screen);
  return font.CreateFontIndirect(&copy);
}

CSxGroupBox::CSxGroupBox() {
  // The system colours are kept apart from the current ones: they stand in for a zero colour in
  // SetColors and draw the frame while the box is disabled.
  m_crDefDark = ::GetSysColor(COLOR_BTNSHADOW);
  m_crDefLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_crDark = m_crDefDark;
  m_crLight = m_crDefLight;
  m_pFont = new CFont;
  CreatePointFont(*m_pFont, CSxLogFont(100, FW_BOLD, FALSE, "Arial"));
}

CSxGroupBox::~CSxGroupBox() { delete m_pFont; }

void CSxGroupBox::PreSubclassWindow() {
  m_strText = GetWindowText();
  DWORD style = GetStyle();
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask, and the result must be
  // compared whole, not bit by bit.
  DWORD align = style & BS_CENTER;
  m_nAlign = align == BS_RIGHT ? BS_RIGHT : (align == BS_CENTER ? BS_CENTER : BS_LEFT);
  GetWindowRect(&m_rcFrame);
  ScreenToClient(&m_rcFrame);
  DWORD ex = GetExStyle();
  int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);
  // Each edge style moves the frame inwards. With 2-pixel edges, a rectangle 0, 0, 200, 100
  // shrinks by 4 to 4, 4, 196, 96, and the left side then goes back to 3.
  if (ex & WS_EX_DLGMODALFRAME) {
    m_rcFrame.DeflateRect(2 * cxEdge, 2 * cyEdge);
    m_rcFrame.left--;
  }
  if (ex & WS_EX_CLIENTEDGE) {
    m_rcFrame.DeflateRect(cxEdge + 1, cyEdge + 1);
    m_rcFrame.left--;
    if (ex & WS_EX_DLGMODALFRAME) m_rcFrame.right++;
  }
  if (ex & WS_EX_STATICEDGE) {
    m_rcFrame.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
    m_rcFrame.left--;
  }
  // Neither value equals one of the named styles, so OnPaint draws its two-colour etched frame
  // until SetFrameStyle chooses another.
  m_nFrameStyle = (style & BS_FLAT) ? 0 : 1;
  m_bNoCaption = (ex & kNoCaptionExStyles) != 0;
  CButton::PreSubclassWindow();
}

void CSxGroupBox::Update() {
  Invalidate(TRUE);
  UpdateWindow();
}

void CSxGroupBox::SetText(const CString &strText, bool bRedraw) {
  // OnPaint draws this copy; the window text is kept equal because Refresh reads the caption back
  // from it.
  m_strText = strText;
  SetWindowText(strText);
  if (bRedraw) Update();
}

void CSxGroupBox::SetColors(COLORREF crDark, COLORREF crLight, bool bRedraw) {
  // Zero selects the default colour. RGB(0, 0, 0) is zero as well, so pure black cannot be chosen
  // here.
  m_crDark = crDark ? crDark : m_crDefDark;
  m_crLight = crLight ? crLight : m_crDefLight;
  if (bRedraw) Invalidate(FALSE);
}

void CSxGroupBox::GetColors(COLORREF *pDark, COLORREF *pLight) const {
  if (pDark) *pDark = m_crDark;
  if (pLight) *pLight = m_crLight;
}

void CSxGroupBox::SetTextColor(COLORREF cr, bool bRedraw) {
  m_crText = cr;
  if (bRedraw) Invalidate(TRUE);
}

// A null pointer gives an 8-point regular font. The box owns the font it makes and frees the
// former one.
void CSxGroupBox::SetFont(const LOGFONTW *pLogFont) {
  CFont *pNew = new CFont;
  if (pLogFont)
    CreatePointFont(*pNew, *pLogFont);
  else
    CreatePointFont(*pNew, CSxLogFont(80, FW_NORMAL, FALSE, "MS Sans Serif"));
  delete m_pFont;
  m_pFont = pNew;
}

void CSxGroupBox::SetAlignment(int nAlign) {
  m_nAlign = (nAlign == BS_RIGHT || nAlign == BS_CENTER) ? nAlign : BS_LEFT;
}

void CSxGroupBox::SetTextMargins(int nHorizontal, int nVertical) {
  m_nMarginX = nHorizontal;
  m_nMarginY = nVertical;
}

void CSxGroupBox::SetFrameStyle(int nStyle) {
  m_nFrameStyle = (nStyle == kStyleOwnFrame || nStyle == kStyleDefault || nStyle == kStyleDoubleFrame) ? nStyle
                                                                                                       : kStyleDefault;
}

void CSxGroupBox::Refresh() {
  PreSubclassWindow();
  Update();
}

HBRUSH CSxGroupBox::CtlColor(CDC * /*pDC*/, UINT /*nCtlColor*/) {
  Update();
  if (CWnd *pParent = GetParent()) pParent->Invalidate(TRUE);
  return nullptr;
}

void CSxGroupBox::OnPaint() {
  CPaintDC dc(this);
  int saved = dc.SaveDC();
  CString text = m_strText;
  // Measured before m_pFont is selected, so the height is that of the DC's default font. It places
  // the top line: a height of 16 with T = 0 gives y = 7. The "X" supplies a height when there is
  // no caption.
  int hDef = dc.GetTextExtent(text.IsEmpty() ? CString("X") : text).cy;
  CFont *pOldFont = dc.SelectObject(m_pFont);
  CSize ext = dc.GetTextExtent(text);

  int L = m_rcFrame.left, T = m_rcFrame.top, R = m_rcFrame.right, B = m_rcFrame.bottom, w = m_nLineWidth;
  int y = T + hDef / 2 - 1;
  int x1, x2;
  if (m_nAlign == BS_RIGHT) {
    x2 = R - m_nMarginX;
    x1 = x2 - ext.cx;
  } else if (m_nAlign == BS_CENTER) {
    x1 = (R - L - ext.cx) / 2;
    x2 = x1 + ext.cx;
  } else {
    x1 = L + m_nMarginX;
    x2 = x1 + ext.cx;
  }

  BOOL enabled = IsWindowEnabled();
  HPEN penA = GeometricPen(enabled ? m_crDark : m_crDefDark, w);
  HPEN penB = GeometricPen(enabled ? m_crLight : m_crDefLight, w);
  HGDIOBJ oldPen = dc.SelectObject(penA);
  // Starts at the caption's left end, runs round the box against the clock and stops at its right
  // end, so the top line stays open from x1 to x2. Left-aligned with L = 0, margin 8 and a text 50
  // wide, the gap is 8 to 58.
  const POINT outer[] = {{x1, y}, {L, y}, {L, B}, {R, B}, {R, y}, {x2, y}};
  if (m_nFrameStyle == kStyleOwnFrame) {
    Path(&dc, outer, 6);
  } else if (m_nFrameStyle == kStyleDoubleFrame) {
    Path(&dc, outer, 6);
    dc.SelectObject(penB);
    // The same path one line width further out on all sides, in the light colour.
    const POINT shadow[] = {{x1, y - w}, {L - w, y - w}, {L - w, B + w}, {R + w, B + w}, {R + w, y - w}, {x2, y - w}};
    Path(&dc, shadow, 6);
  } else {
    // The dark frame stops one width short of R and B, and light lines run beside it. With w = 1,
    // R = 100 and B = 50, the dark right side is at 99 with light at 98 and 100, and the dark
    // bottom is at 49 with light at 50.
    const POINT a[] = {{x1, y}, {L, y}, {L, B - w}, {R - w, B - w}, {R - w, y}, {x2, y}};
    Path(&dc, a, 6);
    dc.SelectObject(penB);
    const POINT b1[] = {{x1, y + w}, {L + w, y + w}, {L + w, B - 2 * w}};
    const POINT b2[] = {{L + w, B}, {R, B}, {R, y + w}};
    const POINT b3[] = {{R - 2 * w, y + w}, {x2, y + w}};
    Path(&dc, b1, 3);
    Path(&dc, b2, 3);
    Path(&dc, b3, 2);
  }
  // GDI does not delete a pen still selected into a DC, so the old one goes back first.
  dc.SelectObject(oldPen);
  ::DeleteObject(penA);
  ::DeleteObject(penB);

  dc.SetTextColor(m_crText);
  dc.SetBkMode(TRANSPARENT);
  if (!text.IsEmpty() && !m_bNoCaption && enabled) {
    // The rectangle is only m_nMarginY high, 0 by default; vertical centring then puts the text's
    // middle on the frame line, and DT_NOCLIP lets it reach outside. A margin of 6 lifts the
    // middle by 3 pixels.
    CRect rc(x1, y - m_nMarginY, x2, y);
    dc.DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  }
  dc.SelectObject(pOldFont);
  dc.RestoreDC(saved);
}
