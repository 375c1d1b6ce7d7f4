// Mouse editing of the response graph: picking an element by its handle, dragging a
// band, its width handles or a cut filter (the element turns the pointer into values),
// the cursor, and the reports to the owner on the 200 ms tick.
#include "controls/FStatic.h"

#include "model/PrivateMessages.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"

namespace {
BOOL IsCutFilter(const CFilter *p) {
  return p->GetKind() == EQ_KIND_HIGH_PASS || p->GetKind() == EQ_KIND_LOW_PASS;
}
}  // namespace

void CFStatic::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  // Capture keeps the move and button-up messages coming while the pointer is outside the window,
  // so a drag can go on there.
  SetCapture();
  if (m_nMode >= FSTATIC_MODE_EFFECT && m_nMode <= FSTATIC_MODE_OUTPUT) BeginHandleDrag(point);
  m_bMouseReleased = FALSE;
  Default();
}

void CFStatic::OnMouseMove(UINT, CPoint point) {
  if (m_nMode >= FSTATIC_MODE_EFFECT && m_nMode <= FSTATIC_MODE_OUTPUT && (g_nEditMode == 1 || g_nEditMode == 2))
    TrackPointer(point);
  Default();
}

void CFStatic::OnLButtonUp(UINT, CPoint) {
  ::ReleaseCapture();
  m_bMouseReleased = TRUE;
  StartReports();
  if (m_nMode >= FSTATIC_MODE_EFFECT && m_nMode <= FSTATIC_MODE_OUTPUT) EndHandleDrag();
  Default();
}

BOOL CFStatic::OnSetCursor(CWnd *, UINT, UINT) {
  HCURSOR cursor = nullptr;
  if (m_pSelBand && m_bHot) {
    if (m_pSelBand->IsLeftHot() || m_pSelBand->IsRightHot() || IsCutFilter(m_pSelBand))
      cursor = m_hWidthCursor;
    else if (m_pSelBand->IsFreqLocked())
      cursor = m_hGainCursor;
  }
  if (!cursor && m_bHot) cursor = m_hMoveCursor;
  ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

int CFStatic::PickableCount() const {
  const int n = m_pEQ->GetCount();
  return m_nMode == FSTATIC_MODE_MUSIC && n > FSTATIC_MUSIC_BANDS ? FSTATIC_MUSIC_BANDS : n;
}

// The hot flags come from earlier pointer moves, so a press starts a drag only on what tracking
// has found. The centre handle is tried first, then the width handles, which are dragged on
// peaking bands only.
void CFStatic::BeginHandleDrag(CPoint point) {
  if (!m_bHot || !m_pSelBand) return;
  CFilter *p = m_pSelBand;
  if (p->IsHandleHot()) {
    p->SetHandleDragged(TRUE);
    p->BeginDrag(point);
  } else if (p->GetKind() == EQ_KIND_PEAKING) {
    if (p->IsLeftHot()) {
      p->SetLeftDragged(TRUE);
      p->BeginBandwidthDrag(point);
    } else if (p->IsRightHot()) {
      p->SetRightDragged(TRUE);
      p->BeginBandwidthDrag(point);
    }
  }
}

// m_bLastDrag tells the caller whether this one step changed a value; m_bChanged gathers the
// changes of all steps until PostReports clears it.
void CFStatic::DragStep(BOOL bChanged) {
  m_bLastDrag = bChanged;
  if (bChanged) {
    m_bChanged = TRUE;
    StartReports();
  }
}

void CFStatic::TrackPointer(CPoint point) {
  if (!m_pEQ) return;
  BOOL hot = FALSE;
  // TrackCutFilter sets m_bHot itself, so this path returns before the assignment at the end,
  // which would put it back to FALSE.
  if (m_pSelBand && IsCutFilter(m_pSelBand)) {
    TrackCutFilter(point);
    return;
  }
  // The selected band is asked first and so keeps the pointer where handles overlap; the scan runs
  // when it does not claim the point.
  if (!m_pSelBand || !TrackBand(point, hot)) ScanHandles(point, hot);
  m_bHot = hot;
}

// The selected band's handle, then its width handles; FALSE sends the pointer to the scan.
BOOL CFStatic::TrackBand(CPoint point, BOOL &bHot) {
  CFilter *p = m_pSelBand;
  const BOOL inside = p->GetHandleRect().PtInRect(point);
  // A fast pointer can leave the handle between two messages; the drag flag keeps the band
  // following it.
  if (!inside && p->IsHandleDragged()) {
    DragStep(p->DragHandle(point));
    Redraw(-1);
    return TRUE;
  }
  if (inside) {
    p->SetHandleHot(TRUE);
    p->SetLeftHot(FALSE);
    p->SetRightHot(FALSE);
    if (p->IsHandleDragged()) {
      DragStep(p->DragHandle(point));
      if (m_bLastDrag) Redraw(-1);
    }
    // The drag may have moved the handle, so the point is tested against the rectangle as it is
    // now.
    bHot = p->GetHandleRect().PtInRect(point);
    return TRUE;
  }
  if (p->IsFreqLocked()) return FALSE;
  return TrackWidthHandle(point, TRUE, bHot) || TrackWidthHandle(point, FALSE, bHot);
}

BOOL CFStatic::TrackWidthHandle(CPoint point, BOOL bLeft, BOOL &bHot) {
  CFilter *p = m_pSelBand;
  const CRect &r = bLeft ? p->GetLeftWidthRect() : p->GetRightWidthRect();
  const BOOL dragged = bLeft ? p->IsLeftDragged() : p->IsRightDragged();
  const BOOL inside = r.PtInRect(point);
  if (!inside && !dragged) return FALSE;
  if (inside) {
    p->SetHandleHot(FALSE);
    p->SetLeftHot(bLeft);
    p->SetRightHot(!bLeft);
    if (bLeft)
      p->SetRightDragged(FALSE);
    else
      p->SetLeftDragged(FALSE);
  }
  if (dragged) {
    DragStep(p->DragBandwidth(point));
    if (m_bLastDrag) Redraw(-1);
  }
  if (inside) bHot = r.PtInRect(point);
  return TRUE;
}

void CFStatic::TrackCutFilter(CPoint point) {
  CFilter *p = m_pSelBand;
  const BOOL inside = p->GetHandleRect().PtInRect(point);
  // Unlike a band, a cut filter loses the selection as soon as the pointer is off its handle with
  // no drag going on; the next move can then scan for another element.
  if (!inside && !p->IsHandleDragged()) {
    m_pSelBand = nullptr;
    m_bHot = FALSE;
    return;
  }
  if (p->IsHandleDragged()) {
    // The other cut filter's frequency is the limit handed to the drag: with the low pass at 8000,
    // the high pass gets 8000. Without the other filter the limit is the end of the range, 20000
    // or 20.
    CFilter *pOther = p->GetKind() == EQ_KIND_HIGH_PASS ? m_pEQ->GetLowPass() : m_pEQ->GetHighPass();
    const int limit = pOther ? pOther->GetFreq() : (p->GetKind() == EQ_KIND_HIGH_PASS ? 20000 : 20);
    DragStep(p->DragCutoff(point, limit));
    Redraw(-1);
    if (m_bLastDrag) Redraw(-1);
  }
  m_bHot = TRUE;
}

void CFStatic::ScanHandles(CPoint point, BOOL &bHot) {
  const int n = PickableCount();
  for (int i = 0; i < n; ++i) {
    CFilter *p = m_pEQ->GetFilter(i);
    if (!p || !p->GetHandleRect().PtInRect(point)) continue;
    m_pSelBand = p;
    p->SetHandleHot(TRUE);
    bHot = TRUE;
    m_nEditItem = i;
    Redraw(-1);
    return;
  }
}

void CFStatic::EndHandleDrag() {
  CFilter *p = m_pSelBand;
  if (!p) return;
  // A hot centre handle clears all six flags; otherwise only a hot side is cleared. m_pSelBand is
  // kept, so the element stays highlighted after the release.
  if (p->IsHandleHot()) {
    p->SetHandleHot(FALSE);
    p->SetLeftHot(FALSE);
    p->SetRightHot(FALSE);
    p->SetHandleDragged(FALSE);
    p->SetLeftDragged(FALSE);
    p->SetRightDragged(FALSE);
    m_bHot = FALSE;
    return;
  }
  if (p->IsLeftHot()) {
    p->SetLeftHot(FALSE);
    p->SetLeftDragged(FALSE);
    m_bHot = FALSE;
  }
  if (p->IsRightHot()) {
    p->SetRightHot(FALSE);
    p->SetRightDragged(FALSE);
    m_bHot = FALSE;
  }
}

// Drag steps between two calls are merged into one message, which carries the element's index and
// the channel code but no value. Without a change a message still goes out after a release, until
// the next press clears m_bMouseReleased.
void CFStatic::PostReports() {
  if (!m_pOwner) return;
  if (m_bChanged) {
    m_bChanged = FALSE;
    m_pOwner->PostMessage(WM_EQGRAPH_CHANGE, static_cast<WPARAM>(m_nEditItem), static_cast<LPARAM>(m_nChannelCode));
  } else if (m_bMouseReleased) {
    m_pOwner->PostMessage(WM_EQGRAPH_CHANGE, static_cast<WPARAM>(m_nEditItem), static_cast<LPARAM>(m_nChannelCode));
  }
}
