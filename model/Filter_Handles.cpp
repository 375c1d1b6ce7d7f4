// CFilter: handle geometry on the response graph, the handle label and the drags.
// The plot starts 40 pixels from the left and 10 from the top of the graph control.
#include "model/Filter.h"

#include "model/Conversions.h"
#include "model/Globals.h"
#include "model/LinkedSlider.h"

#include <algorithm>
#include <cmath>

namespace {

const int kLeft = 40;   // plot offset in the control
const int kTop = 10;
const int kHandle = 16; // centre handle size
const int kHalf = 8;
const int kWidthHalf = 4;
const double kMaxDragGain = 12.0;
const int kShelfSplitFreq = 2000;

}  // namespace

int CFilter::GraphX(double dFreq) const {
  // Band edges may lie below 20 Hz; only a non-positive frequency has no column.
  if (!(dFreq > 0.0))
    dFreq = 1.0;
  return FreqToGraphX(dFreq, m_nGraphWidth);
}

void CFilter::SetGraphRect(const CRect &rect) {
  m_nGraphHeight = rect.Height();
  m_nGraphWidth = rect.Width();
  Relayout();
  int zeroRow = DbToGraphY(0, m_nGraphHeight) + kTop;
  m_ptPolygon[0] = CPoint(kLeft, zeroRow);
  m_ptPolygon[EQ_POLYGON_POINTS - 1] = CPoint(m_nGraphWidth + kLeft, zeroRow);
  const double *pColumns = GridGraphXf(m_nGraphWidth);
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    m_ptPolygon[i + 1].x = static_cast<int>(pColumns[i]) + kLeft;
  UpdateResponse();
}

// ---- Layout -----------------------------------------------------------------------------------

void CFilter::LayoutBandHandle() {
  int w = m_nGraphWidth, h = m_nGraphHeight;
  int x = GraphX(m_nFreq) - kHalf;
  int y = DbToGraphY(IsOff() ? 0.0 : ClampDb(m_dGain), h) - kHalf;
  x = std::max(x, -kHalf);
  y = std::max(y, -kHalf);
  if (y <= 0)
    y = 0;
  if (x <= 0 && m_nIndex >= 9)
    x = 0;
  int right = x + kHandle, bottom = y + kHandle;
  if (right > w) {
    right = w;
    x = w - kHandle;
  }
  if (bottom > h) {
    bottom = h;
    y = h - kHandle;
  }
  m_rcHandle = CRect(x + kLeft, y + kTop, right + kLeft, bottom + kTop);
  LayoutBandLabel();
  LayoutWidthHandles();
}

void CFilter::LayoutBandLabel() {
  const CRect &H = m_rcHandle;
  int w = m_nGraphWidth, h = m_nGraphHeight;
  if (m_nKind == EQ_KIND_PEAKING) {
    m_rcLabel.top = H.top + 25;
    m_rcLabel.bottom = H.bottom + 25;
    // A locked band shows only its gain, so its label is narrower.
    int reach = m_bFreqLock ? 20 : 80, width = m_bFreqLock ? 50 : 160;
    int grow = m_bFreqLock ? 25 : 80, leftReach = m_bFreqLock ? 20 : 60;
    if (H.right + reach > w + kLeft) {
      m_rcLabel.right = w + kLeft;
      m_rcLabel.left = m_rcLabel.right - width;
    } else if (H.left - leftReach < kLeft) {
      m_rcLabel.left = kLeft;
      m_rcLabel.right = kLeft + (m_bFreqLock ? 46 : 136);
    } else {
      m_rcLabel.left = H.left - grow;
      m_rcLabel.right = H.right + grow;
    }
  } else if (m_nKind == EQ_KIND_LOW_SHELF || m_nKind == EQ_KIND_HIGH_SHELF) {
    m_rcLabel.top = H.top + 25;
    m_rcLabel.bottom = H.bottom + 25;
    if (H.right + 110 > w + kLeft) {
      m_rcLabel.right = w + kLeft;
      m_rcLabel.left = m_rcLabel.right - 116;
    } else {
      m_rcLabel.left = H.left;
      m_rcLabel.right = H.right + 90;
    }
  } else {
    return;
  }
  if (H.bottom >= h - 15) {
    m_rcLabel.top = H.top - 25;
    m_rcLabel.bottom = H.bottom - 25;
  }
}

void CFilter::LayoutWidthHandles() {
  CPoint c = m_rcHandle.CenterPoint();
  int cy = m_dGain >= 0 ? c.y + 10 : c.y - 10;
  double bw = std::isfinite(m_dBandwidth) ? std::min(EQ_MAX_BANDWIDTH, std::max(0.0, m_dBandwidth)) : 0.47;
  double half = std::pow(2.0, bw / 2);
  int fu = static_cast<int>(std::min(1e7, std::max(0.0, m_nFreq * half)));
  int xu = GraphX(fu) + 50;
  m_rcRightWidth = CRect(xu - kWidthHalf, cy - kWidthHalf, xu + kWidthHalf, cy + kWidthHalf);
  int xl = GraphX(m_nFreq / half) + 30;
  m_rcLeftWidth = CRect(xl - kWidthHalf, cy - kWidthHalf, xl + kWidthHalf, cy + kWidthHalf);
}

void CFilter::LayoutCutoffHandle() {
  int w = m_nGraphWidth, h = m_nGraphHeight;
  int x = GraphX(m_nFreq) - kHalf;
  int y = DbToGraphY(m_nKind == EQ_KIND_HIGH_PASS ? -7.0 : -10.0, h);
  if (x <= -kHalf)
    x = -kHalf;
  int right = x + kHandle, bottom = y + kHandle;
  if (right > w + kHalf) {
    right = w + kHalf;
    x = right - kHandle;
  }
  m_rcHandle = CRect(x + kLeft, y + kTop, right + kLeft, bottom + kTop);
  if (m_nKind != EQ_KIND_HIGH_PASS && m_nKind != EQ_KIND_LOW_PASS)
    return;
  const CRect &H = m_rcHandle;
  m_rcLabel.top = H.top - 15;
  if (H.right + 50 > w + kLeft) {
    m_rcLabel.right = w + kLeft;
    m_rcLabel.left = m_rcLabel.right - 66;
  } else {
    m_rcLabel.left = H.left;
    m_rcLabel.right = H.right + 50;
  }
  m_rcLabel.bottom = H.bottom + (m_nKind == EQ_KIND_HIGH_PASS ? 25 : 20);
}

// ---- Label ------------------------------------------------------------------------------------

CString CFilter::FormatGainPart() const {
  CString s;
  if (IsOff())
    s = "0.0";
  else
    s.Format("%.1f", m_dGain);
  s += "dB";
  return s;
}

CString CFilter::FormatHandleLabel() {
  CString s;
  switch (m_nKind) {
  case EQ_KIND_PEAKING:
    if (m_bFreqLock) {
      s = FormatGainPart();
    } else {
      double q = GetQ();
      s.Format(q > 10 ? "%dHz %.2fQ " : "%dHz %.3fQ ", m_nFreq, q);
      s += FormatGainPart();
    }
    break;
  case EQ_KIND_LOW_SHELF:
  case EQ_KIND_HIGH_SHELF:
    s.Format("%s %dHz ", m_nKind == EQ_KIND_LOW_SHELF ? "Lo" : "Hi", m_nFreq);
    s += FormatShelfSlopeText() + " " + FormatGainPart();
    break;
  case EQ_KIND_HIGH_PASS:
  case EQ_KIND_LOW_PASS:
    if (m_nSlope == EQ_SLOPE_OFF)
      s = g_bChinese ? "关闭" : "OFF";
    else
      s.Format("%dHz ", m_nFreq);
    break;
  default:
    return m_strLabel;
  }
  m_strLabel = s;
  return m_strLabel;
}

// ---- Drags ------------------------------------------------------------------------------------

void CFilter::RememberPress(CPoint point) {
  m_ptPress = point;
  m_nPressFreq = m_nFreq;
  m_dPressGain = m_dGain;
  m_bPressFlat = m_bFlat;
  m_bPressBypass = m_bBypass;
  m_dPressBandwidth = m_dBandwidth;
}

void CFilter::BeginDrag(CPoint point) {
  CPoint c = m_rcHandle.CenterPoint();
  m_ptGrab = CPoint(point.x - c.x, point.y - c.y);
  RememberPress(point);
}

void CFilter::BeginBandwidthDrag(CPoint point) {
  if (m_bLeftDragged)
    m_nLeftGrab = point.x - m_rcLeftWidth.right;
  else if (m_bRightDragged)
    m_nRightGrab = point.x - m_rcRightWidth.left;
  RememberPress(point);
}

// dFreq moved nDx pixels along the plot's logarithmic axis.
double CFilter::ShiftFreq(double dFreq, int nDx) const {
  return dFreq * std::pow(10.0, static_cast<double>(nDx) / (m_nGraphWidth / 3));
}

// The gain nDy pixels below the press on the 0.1 dB grid: from the band's own gain, by what
// a pixel of the plot is worth, stopped at the plot's top and bottom or where the band
// already lay beyond them (its handle waits at the edge until the gain comes into the
// plot); back at the press row, the gain of the press. TRUE when it stops at the top.
BOOL CFilter::DragGain(int nDy) {
  if (nDy == 0) {
    m_dGain = m_dPressGain;
    m_bFlat = m_bPressFlat;
    m_bBypass = m_bPressBypass;
    return FALSE;
  }
  const double from = m_bPressFlat || m_bPressBypass ? 0.0 : m_dPressGain;
  const double top = std::max(kMaxDragGain, from), bottom = std::min(-kMaxDragGain, from);
  const double db = std::min(top, std::max(bottom, from - nDy * 2 * kMaxDragGain / m_nGraphHeight));
  m_dGain = GainFromCode(static_cast<int>(std::lround((db - EQ_MIN_GAIN_DB) * 10)));
  if (m_dGain == 0.0) {
    m_bFlat = TRUE;
  } else {
    m_bFlat = FALSE;
    m_bBypass = FALSE;
  }
  return db >= top;
}

BOOL CFilter::DragHandle(CPoint point) {
  if (m_nKind == EQ_KIND_HIGH_PASS || m_nKind == EQ_KIND_LOW_PASS || !HasGraph())
    return FALSE;
  const int dx = point.x - m_ptPress.x, dy = point.y - m_ptPress.y;
  const int oldFreq = m_nFreq, oldCode = GetGainCode();
  if (!m_bFreqLock)
    m_nFreq = dx == 0 ? m_nPressFreq
                      : static_cast<int>(std::lround(
                            std::min<double>(EQ_MAX_FREQ, std::max<double>(EQ_MIN_FREQ, ShiftFreq(m_nPressFreq, dx)))));
  // The top row always counts, so a band pinned at +12 dB still reports.
  const BOOL pinned = DragGain(dy);
  BOOL changed = m_nFreq != oldFreq || GetGainCode() != oldCode || pinned;
  if (changed)
    SetFreq(m_nFreq, TRUE);
  if (m_nKind == EQ_KIND_LOW_SHELF && m_nFreq > kShelfSplitFreq)
    SetFreq(kShelfSplitFreq, TRUE);
  if (m_nKind == EQ_KIND_HIGH_SHELF && m_nFreq < kShelfSplitFreq)
    SetFreq(kShelfSplitFreq, TRUE);
  if (m_pSlider)
    m_pSlider->SetPos(GetGainCode());
  LayoutBandHandle();
  UpdateResponse();
  return changed;
}

// The dragged band edge moves with the pointer and stops at the plot's ends, or where it
// already lay beyond them; back at the press column, the bandwidth of the press.
BOOL CFilter::DragBandwidth(CPoint point) {
  if (!HasGraph() || (!m_bLeftDragged && !m_bRightDragged))
    return TRUE;
  const int dx = point.x - m_ptPress.x;
  double bw = m_dPressBandwidth;
  if (dx != 0 && m_nFreq > 0) {
    const double half = std::pow(2.0, (BandwidthStepOf(bw) * 0.01 + EQ_MIN_BANDWIDTH) / 2);
    const double from = m_bLeftDragged ? m_nFreq / half : m_nFreq * half;
    const double lowest = std::min<double>(EQ_MIN_FREQ, from), highest = std::max<double>(EQ_MAX_FREQ, from);
    const double edge = std::min(highest, std::max(lowest, ShiftFreq(from, dx)));
    bw = 2 * std::log2(m_bLeftDragged ? m_nFreq / edge : edge / m_nFreq);
  }
  const int step = BandwidthStepOf(bw);
  if (step == GetBandwidthStep())
    return FALSE;
  ApplyBandwidthStep(step);
  return TRUE;
}

// A cut filter whose pointer is back on the press column gets the press frequency back:
// TRUE or FALSE as that changed it, -1 while the pointer is elsewhere.
int CFilter::RestoreAtPress(CPoint point) {
  if (point.x != m_ptPress.x)
    return -1;
  if (m_nFreq == m_nPressFreq)
    return FALSE;
  SetFreq(m_nPressFreq, TRUE);
  return TRUE;
}

int CFilter::DragX(CPoint point) const {
  return std::min(m_nGraphWidth, static_cast<int>(point.x - m_ptGrab.x - kLeft));
}

// Stores a dragged cut-off frequency; the high-pass stays at or below the low-pass and
// the low-pass at or above the high-pass (nLimit is the other filter's frequency).
BOOL CFilter::SetCutoffFromDrag(int nFreq, int nLimit, BOOL bTweeter) {
  if (m_nKind == EQ_KIND_HIGH_PASS) {
    if (nFreq > nLimit)
      nFreq = bTweeter && nFreq == EQ_MAX_FREQ ? EQ_MAX_FREQ : nLimit;
    SetFreq(nFreq, TRUE);
    return TRUE;
  }
  if (m_nKind == EQ_KIND_LOW_PASS) {
    SetFreq(std::max(nFreq, nLimit), TRUE);  // a low-pass at 20 kHz draws flat by itself
    return TRUE;
  }
  return FALSE;
}

BOOL CFilter::DragCutoff(CPoint point, int nLimit) {
  if (!HasGraph())
    return FALSE;
  if (const int back = RestoreAtPress(point); back >= 0)
    return back;
  switch (m_nChannelKind) {
  case 9:
    return DragCutoffClamped(point, nLimit);
  case 10:
    return DragCutoffNoFloor(point, nLimit);
  case 11:
    return DragCutoffTweeter(point, nLimit);
  default:
    return DragCutoffDefault(point, nLimit);
  }
}

BOOL CFilter::DragCutoffDefault(CPoint point, int nLimit) {
  if (!HasGraph())
    return FALSE;
  if (const int back = RestoreAtPress(point); back >= 0)
    return back;
  int x = DragX(point);
  if (x <= 0) {
    x = 0;
    if (m_nKind == EQ_KIND_HIGH_PASS) {
      SetFreq(EQ_MIN_FREQ, TRUE);  // at its end stop: out of circuit, flat curve
      return TRUE;
    }
  }
  int f = GraphXToFreq(x, m_nGraphWidth);
  if (f == m_nFreq)
    return FALSE;
  return SetCutoffFromDrag(f, nLimit, FALSE);
}

BOOL CFilter::DragCutoffClamped(CPoint point, int nLimit) {
  if (!HasGraph())
    return FALSE;
  int x = DragX(point);
  if (x <= 0) {
    x = 0;
    if (m_nKind == EQ_KIND_HIGH_PASS) {
      SetFreq(EQ_MIN_FREQ, TRUE);
      return TRUE;
    }
  }
  int f = std::min(EQ_MAX_FREQ, std::max(EQ_MIN_FREQ, GraphXToFreq(x, m_nGraphWidth)));
  if (f == m_nFreq)
    return FALSE;
  return SetCutoffFromDrag(f, nLimit, FALSE);
}

BOOL CFilter::DragCutoffNoFloor(CPoint point, int nLimit) {
  if (!HasGraph())
    return FALSE;
  int f = GraphXToFreq(DragX(point), m_nGraphWidth);
  if (f == m_nFreq)
    return FALSE;
  f = std::min(EQ_MAX_FREQ, std::max(EQ_MIN_FREQ, f));
  return SetCutoffFromDrag(f, nLimit, FALSE);
}

BOOL CFilter::DragCutoffTweeter(CPoint point, int nLimit) {
  if (!HasGraph())
    return FALSE;
  int f = GraphXToFreq(DragX(point), m_nGraphWidth);
  if (f == m_nFreq)
    return FALSE;
  f = std::min(EQ_MAX_FREQ, std::max(EQ_MIN_FREQ, f));
  return SetCutoffFromDrag(f, nLimit, TRUE);
}

BOOL CFilter::DragCutoffMax100(CPoint point, int nLimit) {
  return DragCutoffDefault(point, m_nKind == EQ_KIND_HIGH_PASS ? std::min(nLimit, 100) : nLimit);
}

BOOL CFilter::DragCutoffMax1000(CPoint point, int nLimit) {
  if (m_nKind == EQ_KIND_HIGH_PASS)
    return DragCutoffDefault(point, std::min(nLimit, 1000));
  return DragCutoffDefault(point, std::max(nLimit, 5000));
}
