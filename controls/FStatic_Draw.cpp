// Drawing of the response graph: the frame with its scales (paint only) and the plot of
// each mode, built in one off-screen bitmap the size of the plot and copied once.
#include "controls/FStatic.h"

#include "controls/MemDC.h"
#include "controls/ModelLink.h"
#include "framework/win/ClientDC.h"
#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "model/KTV_OutData.h"
#include "model/KTV_OutRoute.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

#include <objidl.h>
#include <gdiplus.h>

namespace {
const COLORREF kFrameColor = RGB(32, 32, 32);
const COLORREF kScaleColor = RGB(100, 100, 100);
const COLORREF kPolygonColor = RGB(68, 86, 98);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreenBorder = RGB(0, 180, 0);
const UINT kLogoId = 1268;
const int kLogoX = 280, kLogoY = 100, kLogoW = 517, kLogoH = 118;

// The model's colours keep red in bits 16 to 23, a COLORREF in its lowest byte, so the bytes are
// regrouped and alpha is dropped: 0xFFFF8000 becomes RGB(255, 128, 0).
COLORREF ArgbToColorref(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// GDI+ on the off-screen context: anti-aliased, in pixels, clipped to the plot.
void PrepareGraphics(Gdiplus::Graphics &g, CDC *pDC, const CRect &clip) {
  ::SetROP2(pDC->m_hDC, R2_COPYPEN);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetPageUnit(Gdiplus::UnitPixel);
  g.SetClip(Gdiplus::Rect(clip.left, clip.top, clip.Width(), clip.Height()));
}

// The points are reinterpreted, not copied, so EQ_POINTF must keep the layout of PointF: two
// floats, X before Y.
const Gdiplus::PointF *AsPointF(const EQ_POINTF *p) { return reinterpret_cast<const Gdiplus::PointF *>(p); }

void DrawRect(CDC *pDC, const CRect &r, COLORREF pen, COLORREF brush) {
  CPen p(PS_SOLID, 1, pen);
  CBrush b(brush);
  CPen *oldPen = pDC->SelectObject(&p);
  CBrush *oldBrush = pDC->SelectObject(&b);
  pDC->Rectangle(&r);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}
}  // namespace

// What each mode draws; the steps follow the output plot.
struct CFStatic::PlotLook {
  COLORREF back, border;
  BOOL bElements;     // a channel is shown: highlight, numbers, handles, label
  BOOL bSelects;      // an item given to Redraw becomes the selected element
  BOOL bLogo;
  // With a plot 240 pixels high, 12.0 puts the rows 20 pixels apart and the eighth at 160, while
  // 8.0 puts them 30 apart and the eighth on the bottom edge.
  double dRowDiv;     // horizontal grid rows at plot height / dRowDiv x i
  BOOL bRedNumbers;   // the highlighted element's number is red
  BOOL bChannelPen;   // width handles in the channel colour, for any peaking band
  COLORREF label;
};

// The rows stand in the order of the mode values and the index is not checked here; Redraw turns
// away modes outside the range before it asks.
const CFStatic::PlotLook &CFStatic::LookOfMode(int nMode) {
  static const PlotLook looks[5] = {
      {RGB(0, 0, 0), kWhite, FALSE, FALSE, FALSE, 12.0, FALSE, FALSE, kWhite},
      {RGB(0, 0, 0), kGreenBorder, TRUE, FALSE, FALSE, 12.0, FALSE, TRUE, kWhite},
      {RGB(0, 0, 0), kGreenBorder, TRUE, FALSE, FALSE, 12.0, FALSE, TRUE, kWhite},
      {RGB(0, 0, 0), kScaleColor, TRUE, TRUE, FALSE, 8.0, TRUE, FALSE, kRed},
      {kFrameColor, kScaleColor, TRUE, TRUE, TRUE, 8.0, TRUE, FALSE, kRed},
  };
  return looks[nMode];
}

// The item is stored before any check, so a call that draws nothing still decides which element a
// later drawing highlights. An index outside the elements, such as -1, keeps the current selection
// highlighted.
void CFStatic::Redraw(int nItem) {
  m_nRedrawItem = nItem;
  if (m_nMode < FSTATIC_MODE_EMPTY || m_nMode > FSTATIC_MODE_OUTPUT || !m_hWnd) return;
  if (m_nMode == FSTATIC_MODE_OUTPUT && g_nEditMode != 1 && g_nEditMode != 2) return;
  if (m_rcPlot.Width() <= 0 || m_rcPlot.Height() <= 0) return;
  if (!::IsWindowVisible(m_hWnd)) {
    // Showing the graph paints it whole; until then only the choice of element counts.
    TakeHighlight(LookOfMode(m_nMode));
    return;
  }
  DrawPlot();
}

// Curves are drawn with GDI+, which wants the device-dependent bitmap (CMemDC::Surface).
void CFStatic::DrawPlot() {
  CClientDC dc(this);
  const PlotLook look = LookOfMode(m_nMode);
  const bool bCurves = look.bElements && m_pEQ;
  CMemDC mem(&dc, &m_rcPlot, FALSE, bCurves ? CMemDC::Surface::Device : CMemDC::Surface::Section);
  DrawPlotInto(&mem, look);
}

void CFStatic::DrawFrame(CDC *pDC) {
  CMemDC mem(pDC, &m_rcClient, FALSE, CMemDC::Surface::Section);
  DrawRect(&mem, m_rcClient, kFrameColor, kFrameColor);
  mem.SetBkMode(OPAQUE);
  mem.SetBkColor(kFrameColor);
  mem.SetTextColor(kScaleColor);
  // The scale covers 24 dB over the plot's height, so an eighth is 3 dB: at a height of 240, +6 is
  // written at 2 x 30 + 3 = 63 and 0dB at 123.
  const int h = m_rcPlot.Height(), h8 = h / 8, w = m_rcPlot.Width();
  mem.TextOut(6, m_rcClient.top + 5, "+12");
  mem.TextOut(6, 2 * h8 + 3, "+6");
  mem.TextOut(6, 4 * h8 + 3, "0dB");
  mem.TextOut(6, 6 * h8 + 3, "-6");
  mem.TextOut(6, h, "-12");
  auto x = [w](double f) { return FreqToGraphX(f, w) + 40; };
  mem.TextOut(x(100) - 10, m_rcPlot.bottom, "100");
  mem.TextOut(x(1000) - 8, m_rcPlot.bottom, "1K");
  mem.TextOut(x(10000) - 10, m_rcPlot.bottom, "10K");
  mem.TextOut(x(20000) - 15, m_rcPlot.bottom, "20K");
}

// Later steps paint over earlier ones: the highlighted area covers the logo, the grid crosses
// both, and curves, numbers and handles lie on top. TakeHighlight has to run before DrawNumbers,
// which reads the m_nRedrawItem and m_pSelBand it settles.
void CFStatic::DrawPlotInto(CDC *pDC, const PlotLook &look) {
  DrawRect(pDC, m_rcPlot, look.border, look.back);
  CFilter *pHigh = TakeHighlight(look);
  if (look.bLogo) DrawLogo(pDC);
  if (pHigh) {
    CPen pen(PS_SOLID, 1, kPolygonColor);
    CBrush brush(kPolygonColor);
    CPen *oldPen = pDC->SelectObject(&pen);
    CBrush *oldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(pHigh->GetPolygon(), EQ_POLYGON_POINTS);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
  DrawGrid(pDC, look);
  if (!look.bElements || !m_pEQ) return;
  DrawCurves(pDC);
  DrawNumbers(pDC, look);
  if (!pHigh) return;
  DrawWidthHandles(pDC, look, pHigh);
  DrawLabel(pDC, look, pHigh);
}

// A valid m_nRedrawItem wins over the present selection. With bSelects it also becomes the
// selection and the item sent in reports; otherwise it is highlighted while m_pSelBand stays as it
// was. With 10 elements, item 10 is out of range and becomes -1, and the selected band is
// returned, which may be null.
CFilter *CFStatic::TakeHighlight(const PlotLook &look) {
  if (!look.bElements || !m_pEQ) return nullptr;
  if (m_nRedrawItem >= 0 && m_nRedrawItem < m_pEQ->GetCount()) {
    CFilter *p = m_pEQ->GetFilter(m_nRedrawItem);
    if (look.bSelects) {
      m_pSelBand = p;
      m_nEditItem = m_nRedrawItem;
    }
    return p;
  }
  m_nRedrawItem = -1;
  return m_pSelBand;
}

void CFStatic::DrawLogo(CDC *pDC) {
  if (!m_hLogo)
    m_hLogo = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kLogoId), IMAGE_BITMAP, 0, 0, 0));
  if (!m_hLogo) return;
  HDC src = ::CreateCompatibleDC(pDC->m_hDC);
  HGDIOBJ old = ::SelectObject(src, m_hLogo);
  // The logo's place is fixed, from x 280 to 797 and y 100 to 218, so a smaller plot needs the
  // clip to keep it off the scales. Restoring the context removes the clip for the later steps.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&m_rcPlot);
  ::BitBlt(pDC->m_hDC, kLogoX, kLogoY, kLogoW, kLogoH, src, 0, 0, SRCCOPY);
  pDC->RestoreDC(saved);
  ::SelectObject(src, old);
  ::DeleteDC(src);
}

void CFStatic::DrawGrid(CDC *pDC, const PlotLook &look) {
  CPen pen(PS_SOLID, 1, kScaleColor);
  CPen *old = pDC->SelectObject(&pen);
  for (int k = 1; k < 27; ++k) {
    pDC->MoveTo(m_nGridX[k], m_rcPlot.top);
    pDC->LineTo(m_nGridX[k], m_rcPlot.bottom);
  }
  const int h = m_rcPlot.Height();
  for (int i = 1; i <= 8; ++i) {
    // The product is cut to whole pixels only at the end, so rounding does not add up: at a height
    // of 250 with 8.0, row 4 lies at 125, not at 4 x 31 = 124.
    const int y = m_rcPlot.top + static_cast<int>(h / look.dRowDiv * i);
    pDC->MoveTo(m_rcPlot.left, y);
    pDC->LineTo(m_rcPlot.right, y);
  }
  pDC->SelectObject(old);
}

// In each mode UpdateCurves comes before the points are read. A null channel leaves out the curve
// alone; DrawPlotInto still goes on to the numbers and handles.
void CFStatic::DrawCurves(CDC *pDC) {
  switch (m_nMode) {
    case FSTATIC_MODE_EFFECT:
      if (!m_pEffect) return;
      m_pEffect->UpdateCurves();
      DrawBezierCurve(pDC, m_pEffect->GetDisplayCurve(), m_pEffect->GetCurveColor());
      break;
    case FSTATIC_MODE_MIC:
      if (!m_pCurMic) return;
      m_pCurMic->UpdateCurves();
      DrawBezierCurve(pDC, m_pCurMic->GetDisplayCurve(), m_pCurMic->GetCurveColor());
      break;
    case FSTATIC_MODE_MUSIC:
      if (!m_pCurMusic) return;
      m_pCurMusic->UpdateCurves();
      DrawBezierCurve(pDC, m_pCurMusic->GetDisplayCurve(), g_clrGraphOrange);
      break;
    case FSTATIC_MODE_OUTPUT:
      if (!m_pCurOut) return;
      m_pCurOut->UpdateCurves();
      DrawOutputCurves(pDC);
      break;
    default:
      break;
  }
}

void CFStatic::DrawOutputCurves(CDC *pDC) {
  Gdiplus::Graphics g(pDC->m_hDC);
  PrepareGraphics(g, pDC, m_rcPlot);
  Gdiplus::Pen grey(Gdiplus::Color(g_clrGraphGrey), 3.0f);
  for (int i = 0; m_pOutRoute && i < m_pOutRoute->GetCount() && i < 12; ++i) {
    CKTV_OutData *pOut = m_pOutRoute->GetAt(i);
    // The current output is left for the end so that its orange line lies over the grey ones.
    // DrawCurves has already updated it; the others are updated here.
    if (pOut == m_pCurOut || !g_bCurveShow[i]) continue;
    pOut->UpdateCurves();
    g.DrawLines(&grey, AsPointF(pOut->GetDisplayCurve()), EQ_GRID_POINTS);
  }
  Gdiplus::Pen orange(Gdiplus::Color(g_clrGraphOrange), 2.0f);
  g.DrawLines(&orange, AsPointF(m_pCurOut->GetDisplayCurve()), EQ_GRID_POINTS);
}

void CFStatic::DrawBezierCurve(CDC *pDC, const EQ_POINTF *pPoints, DWORD clrArgb) {
  Gdiplus::Graphics g(pDC->m_hDC);
  PrepareGraphics(g, pDC, m_rcPlot);
  Gdiplus::Pen pen(Gdiplus::Color(clrArgb), 2.0f);
  // DrawBeziers wants 3n + 1 points, as each segment starts where the last one ended: 3 x 80 + 1 =
  // 241. A changed EQ_GRID_POINTS must keep that form.
  g.DrawBeziers(&pen, AsPointF(pPoints), EQ_GRID_POINTS);  // 80 cubic segments
}

void CFStatic::DrawNumbers(CDC *pDC, const PlotLook &look) {
  int last = m_pEQ->GetCount() - 1;
  if (m_nMode == FSTATIC_MODE_MUSIC && g_nEditMode == 1) last = FSTATIC_MUSIC_BANDS - 1;
  const int red = m_nRedrawItem >= 0 ? m_nRedrawItem : -1;
  pDC->SetBkMode(TRANSPARENT);
  // Counting down draws the lower numbers last, so where handles overlap the lowest number is on
  // top; ScanHandles picks the lowest index there too.
  for (int i = last; i >= 0; --i) {
    CFilter *p = m_pEQ->GetFilter(i);
    if (!p) continue;
    CString text;
    if (p->GetKind() == EQ_KIND_HIGH_PASS)
      text = "H";
    else if (p->GetKind() == EQ_KIND_LOW_PASS)
      text = "L";
    else
      text.Format("%d", i + 1);
    const BOOL bRed = look.bRedNumbers && (red >= 0 ? i == red : p == m_pSelBand);
    pDC->SetTextColor(bRed ? kRed : kWhite);
    CRect r = p->GetHandleRect();
    UINT align = DT_CENTER;
    // At the ends of the range the number moves to the inner side of its handle: right-aligned at
    // 20 Hz or below, left-aligned at 20000 Hz or above or when the handle ends at the plot's
    // right edge.
    if (r.right == m_rcPlot.right)
      align = DT_LEFT;
    else if (p->GetFreq() <= 20)
      align = DT_RIGHT;
    else if (p->GetFreq() >= 20000)
      align = DT_LEFT;
    pDC->DrawText(text, &r, align);
  }
}

COLORREF CFStatic::ChannelColor() const {
  if (m_nMode == FSTATIC_MODE_EFFECT && m_pEffect) return ArgbToColorref(m_pEffect->GetCurveColor());
  if (m_nMode == FSTATIC_MODE_MIC && m_pCurMic) return ArgbToColorref(m_pCurMic->GetCurveColor());
  return kRed;
}

void CFStatic::DrawWidthHandles(CDC *pDC, const PlotLook &look, CFilter *pBand) {
  if (pBand->GetKind() != EQ_KIND_PEAKING) return;
  if (!look.bChannelPen && pBand->IsFreqLocked()) return;
  const COLORREF pen = look.bChannelPen ? ChannelColor() : kRed;
  DrawRect(pDC, pBand->GetLeftWidthRect(), pen, kPolygonColor);
  DrawRect(pDC, pBand->GetRightWidthRect(), pen, kPolygonColor);
}

void CFStatic::DrawLabel(CDC *pDC, const PlotLook &look, CFilter *pBand) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(look.label);
  CString label = pBand->FormatHandleLabel();
  CRect r = pBand->GetLabelRect();
  pDC->DrawText(label, &r, DT_CENTER);
}
