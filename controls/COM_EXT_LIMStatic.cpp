/*
 * Draws a limiter curve and turns a drag of its knee into a new threshold. RecalcLayout has to run
 * before SetGraphType, which takes its scales from the plot rectangle, and SetChannelArray before
 * SelectChannel, which fetches the output and reads its limit values. DrawCurve leaves behind the
 * rectangle of the knee's handle, and OnMouseMove tests the pointer against it. While the handle
 * is held, DragThreshold passes the new value to the linked fields and the output, redraws and
 * then tells the parent.
 */
#include "controls/COM_EXT_LIMStatic.h"

#include "controls/HandCursor.h"
#include "controls/MemDC.h"
#include "controls/ModelLink.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "framework/win/ClientDC.h"
#include "framework/win/PaintDC.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"

#include <cmath>

#include <objidl.h>
#include <gdiplus.h>

namespace {
// 420 codes over 42 dB make ten codes to the dB, so code 300 is 0 dBu.
const int kCodeSpan = 420;  // codes 0..420: -30..+12 dBu on both axes
const COLORREF kScaleText = RGB(200, 200, 200);
const COLORREF kPlotBorder = RGB(0, 180, 0);
const COLORREF kGridColor = RGB(21, 100, 21);
const DWORD kHandleArgb = 0xFFFFFF00;
const int kHelpCursorId = 106;  // the help program's sizing cursor
}  // namespace

BEGIN_MESSAGE_MAP(CCOM_EXT_LIMStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCOM_EXT_LIMStatic::CCOM_EXT_LIMStatic() {
  m_font.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  m_hSizeCursor = ::LoadCursorW(nullptr, IDC_SIZENESW);
  if (!m_hSizeCursor) {
    m_hSizeCursor = CopyHelpViewerCursor(kHelpCursorId);
    // Only the copied cursor is destroyed later; the one from LoadCursorW belongs to the system
    // and is shared.
    m_bOwnCursor = m_hSizeCursor != nullptr;
  }
}

CCOM_EXT_LIMStatic::~CCOM_EXT_LIMStatic() {
  if (m_bOwnCursor && m_hSizeCursor) ::DestroyCursor(m_hSizeCursor);
}

void CCOM_EXT_LIMStatic::PreSubclassWindow() {
  ModifyStyle(0, SS_NOTIFY);  // a static control lets the mouse through unless it notifies
  CStatic::PreSubclassWindow();
}

RECT CCOM_EXT_LIMStatic::GetHandleRect() const {
  return RECT{m_rcHandle[0], m_rcHandle[1], m_rcHandle[0] + m_rcHandle[2], m_rcHandle[1] + m_rcHandle[3]};
}

void CCOM_EXT_LIMStatic::RecalcLayout() {
  GetClientRect(&m_rcClient);
  m_rcPlot = m_rcClient;
  // The margins leave room for the level labels on the left and the input labels below. DrawGrid
  // repeats the 20 and the 5 as plain numbers, so they have to change together.
  m_rcPlot.left += 20;
  m_rcPlot.top += 5;
  m_rcPlot.right -= 10;
  m_rcPlot.bottom -= 15;
  m_ptStart[0] = static_cast<float>(m_rcPlot.left);
  m_ptStart[1] = static_cast<float>(m_rcPlot.bottom - 2);
}

void CCOM_EXT_LIMStatic::SetGraphType(int nType) {
  m_nGraphType = nType;
  if (nType != LIMSTATIC_TYPE_LIMITER) return;
  // Pixels per code: a plot 210 pixels high gives 0.5. The scales are not updated by RecalcLayout,
  // so a new layout needs this call again.
  m_dYScale = m_rcPlot.Height() / static_cast<double>(kCodeSpan);
  m_dXScale = m_rcPlot.Width() / static_cast<double>(kCodeSpan);
}

void CCOM_EXT_LIMStatic::SelectChannel(int nIndex) {
  static const DWORD *const colours[8] = {&g_clrOut1, &g_clrOut2, &g_clrOut3, &g_clrOut4,
                                          &g_clrOut5, &g_clrOut6, &g_clrOut7, &g_clrOut8};
  m_nChannel = nIndex;
  // Without data or with an index outside 0..11 there is no output, and Draw shows the scales and
  // grid without a curve.
  m_pCurOut = m_pData && nIndex >= 0 && nIndex < 12 ? m_pData->GetOutput(nIndex) : nullptr;
  if (m_pCurOut) m_pCurOut->GetLimit(m_nThreshold, m_nAttack, m_nRelease);
  m_ptStart[0] = static_cast<float>(m_rcPlot.left);
  m_ptStart[1] = static_cast<float>(m_rcPlot.bottom - 2);
  // Outputs 8 to 11 have no colour here and keep the one selected before.
  if (nIndex >= 0 && nIndex < 8) m_clrCurve = *colours[nIndex];
  Draw();
}

void CCOM_EXT_LIMStatic::Refresh() {
  // Picks up limit values that were changed in the output since the last read.
  if (m_pCurOut) m_pCurOut->GetLimit(m_nThreshold, m_nAttack, m_nRelease);
  Draw();
}

void CCOM_EXT_LIMStatic::LinkThresholdControls(CNumSpin *pSpin, CNumEdit *pEdit) {
  m_pThresholdSpin1 = pSpin;
  m_pThresholdEdit1 = pEdit;
}

void CCOM_EXT_LIMStatic::LinkThresholdControls2(CNumSpin *pSpin, CNumEdit *pEdit) {
  m_pThresholdSpin2 = pSpin;
  m_pThresholdEdit2 = pEdit;
}

void CCOM_EXT_LIMStatic::OnPaint() {
  { CPaintDC dc(this); }
  // The CPaintDC above only marks the window as painted, so that WM_PAINT does not keep coming.
  // Draw then paints the whole client area through its own DC, not just the invalid part.
  if (m_nGraphType == LIMSTATIC_TYPE_LIMITER) Draw();
}

void CCOM_EXT_LIMStatic::Draw() {
  if (!m_hWnd || m_rcClient.IsRectEmpty()) return;
  CClientDC dc(this);
  CMemDC mem(&dc, &m_rcClient, FALSE);
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush blackBrush(RGB(0, 0, 0));
  CPen *oldPen = mem.SelectObject(&black);
  CBrush *oldBrush = mem.SelectObject(&blackBrush);
  CFont *oldFont = mem.SelectObject(&m_font);
  const int oldRop = ::GetROP2(mem.m_hDC);
  mem.Rectangle(&m_rcClient);
  DrawScales(&mem);
  CPen border(PS_SOLID, 1, kPlotBorder);
  mem.SelectObject(&border);
  mem.Rectangle(&m_rcPlot);
  // Comes after the border, because Rectangle also fills its inside with the black brush and would
  // cover the grid.
  DrawGrid(&mem);
  if (m_pCurOut) DrawCurve(&mem);
  // The old objects go back in before the local pens and brush are destroyed, as GDI does not
  // delete an object that a DC still holds.
  mem.SelectObject(oldFont);
  mem.SelectObject(oldBrush);
  mem.SelectObject(oldPen);
  ::SetROP2(mem.m_hDC, oldRop);
}

void CCOM_EXT_LIMStatic::DrawScales(CDC *pDC) {
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(RGB(0, 0, 0));
  pDC->SetTextColor(kScaleText);
  const int top = m_rcPlot.top, left = m_rcPlot.left;
  // Here k counts down from the top edge: 120 codes below +12 dBu is 0 dBu. The 7 is half the font
  // height of 14 and centres the label on its line.
  auto y = [this, top](int k) { return top + static_cast<int>(m_dYScale * k - 7); };
  // Across, k counts up from -30 dBu at the left edge, so 100 is -20 and 300 is 0. The callers
  // shift each label left to centre it.
  auto x = [this, left](int k) { return left + static_cast<int>(m_dXScale * k); };
  pDC->TextOut(2, top - 5, " 12");
  pDC->TextOut(2, y(120), "  0");
  pDC->TextOut(2, y(220), "-10");
  pDC->TextOut(2, y(320), "-20");
  pDC->TextOut(2, y(420), "-30");
  const int row = top + static_cast<int>(m_dYScale * kCodeSpan);
  pDC->TextOut(x(100) - 8, row, "-20");
  pDC->TextOut(x(200) - 8, row, "-10");
  pDC->TextOut(x(300) - 3, row, "0");
  pDC->TextOut(x(420) - 7, row, "12");
}

void CCOM_EXT_LIMStatic::DrawGrid(CDC *pDC) {
  CPen pen(PS_SOLID, 1, kGridColor);
  CPen *old = pDC->SelectObject(&pen);
  // The same codes as the labels for 0, -10 and -20 dBu; +12 and -30 fall on the plot's border.
  for (int k : {120, 220, 320}) {
    // The 5 here and the 20 below are the plot's top and left margins from RecalcLayout.
    const int y = 5 + static_cast<int>(m_dYScale * k);
    pDC->MoveTo(m_rcPlot.left, y);
    pDC->LineTo(m_rcPlot.right - 1, y);
  }
  for (int k : {100, 200, 300}) {
    const int x = 20 + static_cast<int>(m_dXScale * k);
    pDC->MoveTo(x, m_rcPlot.bottom - 1);
    pDC->LineTo(x, m_rcPlot.top);
  }
  pDC->SelectObject(old);
}

void CCOM_EXT_LIMStatic::DrawCurve(CDC *pDC) {
  ::SetROP2(pDC->m_hDC, R2_COPYPEN);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetPageUnit(Gdiplus::UnitPixel);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetClip(Gdiplus::Rect(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height()));
  // Output equals input up to the knee. With both scales at 0.5, threshold 300 puts the knee 150
  // pixels right of the plot's left edge and 150 above its bottom.
  m_ptKnee[0] = static_cast<float>(m_rcPlot.left + m_nThreshold * m_dXScale);
  m_ptKnee[1] = static_cast<float>(m_rcPlot.bottom - m_nThreshold * m_dYScale);
  m_ptEnd[0] = static_cast<float>(m_rcPlot.right);
  // Beyond the threshold the output no longer rises, so the line runs level to the right edge.
  m_ptEnd[1] = m_ptKnee[1];
  Gdiplus::Pen pen(Gdiplus::Color(m_clrCurve), 2.0f);
  g.DrawLine(&pen, m_ptStart[0], m_ptStart[1], m_ptKnee[0], m_ptKnee[1]);
  g.DrawLine(&pen, m_ptKnee[0], m_ptKnee[1], m_ptEnd[0], m_ptEnd[1]);
  // A square of 6 pixels around the knee. Until a curve has been drawn its size is 0, so no point
  // hits it and no drag can start.
  m_rcHandle[0] = static_cast<int>(m_ptKnee[0] - 3);
  m_rcHandle[1] = static_cast<int>(m_ptKnee[1] - 3);
  m_rcHandle[2] = m_rcHandle[3] = 6;
  Gdiplus::Pen yellowPen(Gdiplus::Color(kHandleArgb), 2.0f);
  Gdiplus::SolidBrush yellow{Gdiplus::Color(kHandleArgb)};
  g.DrawEllipse(&yellowPen, m_rcHandle[0], m_rcHandle[1], m_rcHandle[2], m_rcHandle[3]);
  g.FillEllipse(&yellow, m_rcHandle[0], m_rcHandle[1], m_rcHandle[2], m_rcHandle[3]);
}

BOOL CCOM_EXT_LIMStatic::OnSetCursor(CWnd *, UINT, UINT) {
  ::SetCursor(m_bHover && m_hSizeCursor ? m_hSizeCursor : ::LoadCursorW(nullptr, IDC_ARROW));
  // TRUE ends the cursor handling, so the default does not replace the cursor just set.
  return TRUE;
}

void CCOM_EXT_LIMStatic::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  // The capture keeps the moves coming when a drag leaves the window.
  SetCapture();
  if (m_nGraphType == LIMSTATIC_TYPE_LIMITER && m_bHover) {
    m_bDragging = TRUE;
    // DragThreshold measures from this height and threshold, not from the previous move, so
    // rounding does not add up.
    m_nPressY = point.y;
    m_nPressThreshold = m_nThreshold;
  }
  Default();
}

void CCOM_EXT_LIMStatic::OnLButtonUp(UINT, CPoint) {
  ::ReleaseCapture();
  // m_bHover is not tested anew during a drag, so it still holds here and the drag ends wherever
  // the button is released.
  if (m_nGraphType == LIMSTATIC_TYPE_LIMITER && m_bHover) m_bDragging = FALSE;
  Default();
}

void CCOM_EXT_LIMStatic::OnMouseMove(UINT, CPoint point) {
  if (m_nGraphType == LIMSTATIC_TYPE_LIMITER) {
    if (!m_bDragging) {
      // Tested only between drags: once the handle is held, the pointer may move off it without
      // losing it. The right and bottom edges lie outside.
      m_bHover = point.x >= m_rcHandle[0] && point.x < m_rcHandle[0] + m_rcHandle[2] && point.y >= m_rcHandle[1] &&
                 point.y < m_rcHandle[1] + m_rcHandle[3];
    } else if (m_bHover) {
      DragThreshold(point);
    }
  }
  Default();
}

// The threshold moves with the pointer's height above the press, so a grab alone or a
// sideways move keeps it.
void CCOM_EXT_LIMStatic::DragThreshold(CPoint point) {
  // A plot without height has scale 0, which the division below could not take.
  if (m_dYScale <= 0) return;
  // Pixel rows grow downwards, so moving up raises the value: pressed at y 100 with threshold 200
  // and scale 0.5, a pointer at y 90 gives 200 + 10 / 0.5 = 220.
  int t = m_nPressThreshold + static_cast<int>(std::lround((m_nPressY - point.y) / m_dYScale));
  if (t < 0) t = 0;
  if (t > kCodeSpan) t = kCodeSpan;
  // Without linked threshold fields the output would not follow: the knee stays, so the
  // picture never shows a value that is not stored.
  if (t == m_nThreshold || !m_pThresholdSpin1) return;
  m_nThreshold = static_cast<short>(t);
  m_pThresholdSpin1->SetPos(t);
  if (m_pThresholdSpin2) m_pThresholdSpin2->SetPos(t);
  if (m_pThresholdEdit1) m_pThresholdEdit1->SetHighlight(TRUE);
  if (m_pThresholdEdit2) m_pThresholdEdit2->SetHighlight(TRUE);
  // Done before the parent is told, so its handler finds the new value in the fields and the
  // output alike.
  if (m_pCurOut) m_pCurOut->SetLimitThreshold(static_cast<short>(t));
  Draw();
  // The owner keeps its own rules for the field (limits, linked outputs).
  if (CWnd *pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LIMSTATIC_THRESHOLD_DRAGGED),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

// Carried for owners that link a ratio spin; no owner does.
void CCOM_EXT_LIMStatic::DragRatio(CPoint point) {
  // At or below the knee the distance counts as 1, which avoids a division by zero and a negative
  // code.
  const double d = m_ptKnee[1] - point.y > 0 ? m_ptKnee[1] - point.y : 1.0;
  // With the knee 100 pixels below the plot's top, a pointer 50 above the knee gives 10 * 100 / 50
  // - 9 = 11 before snapping, and one at the top gives 1. The nearer the knee, the larger the
  // code, hence the upper limit below.
  int code = SnapRatioCode2(static_cast<int>(10 * (m_ptKnee[1] - m_rcPlot.top) / d - 9));
  if (code < 1) code = 1;
  if (code > KTV_RATIO_CODE_MAX) code = KTV_RATIO_CODE_MAX;
  if (m_pCurOut) m_pCurOut->SetCompRatio(static_cast<short>(code));
  if (!m_pRatioSpin) return;
  m_pRatioSpin->SetPos(SnapRatioCode(code));
  Draw();
}
