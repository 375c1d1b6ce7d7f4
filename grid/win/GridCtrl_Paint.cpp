// Painting the grid, repainting single cells, the scroll bars and scrolling.
#include "grid/win/GridCtrl.h"

#include "controls/MemDC.h"
#include "framework/win/ClientDC.h"
#include "framework/win/PaintDC.h"
#include "framework/win/Pen.h"

void CGridCtrl::OnPaint() {
  CPaintDC dc(this);
  if (m_offscreenPaint) {
    CMemDC memDC(&dc, nullptr, FALSE, CMemDC::Surface::Section);
    OnDraw(&memDC);
  } else {
    OnDraw(&dc);
  }
}

// Claims the erasing is done, so Windows does not fill the window first and make it flicker.
// FillBackground paints the whole clip area instead.
BOOL CGridCtrl::OnEraseBkgnd(CDC *) { return TRUE; }

// Paints from back to front: background, corner, row headings, column headings, cells, then grid
// lines. The lines have to come last, because DrawCell's fill covers the pixels they use.
void CGridCtrl::OnDraw(CDC *pDC) {
  CRect clip;
  if (pDC->GetClipBox(clip) == ERROR) return;
  FillBackground(pDC);
  const int fixedH = GetFixedRowsHeight(), fixedW = GetFixedColumnsWidth();
  const GRID_CELL_ID top = GetFirstScrolledCell();
  CRect covered;
  const GRID_CELL_RANGE visible = GetVisibleScrollableRange(&covered);

  // Corner cells, always.
  CRect rect(0, -1, 0, -1);
  for (int r = 0; r < m_fixedRowCount; ++r) {
    // Edges are inclusive, so each row starts one past the last. From bottom = -1, a height of 20
    // gives 0 to 19 and the next row starts at 20.
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + GetRowHeight(r) - 1;
    rect.right = -1;
    for (int c = 0; c < m_fixedColumnCount; ++c) {
      rect.left = rect.right + 1;
      rect.right = rect.left + GetColumnWidth(c) - 1;
      DrawFixedCell(pDC, r, c, rect);
    }
  }
  // The other cells: rows and columns that meet the clip box.
  auto drawBlock = [&](int r0, int r1, int y0, int c0, int c1, int x0, bool fixed) {
    // Draws rows r0 to r1 and columns c0 to c1 with the first cell at (x0, y0). An end before its
    // start, as with c1 = -1 when there are no fixed columns, draws nothing.
    CRect cell(0, y0 - 1, 0, y0 - 1);
    for (int r = r0; r <= r1; ++r) {
      cell.top = cell.bottom + 1;
      cell.bottom = cell.top + GetRowHeight(r) - 1;
      // Rows below the clip box end the loop. Rows above it are only skipped, because their
      // heights are still needed to place the rows after them; columns work the same way.
      if (cell.top > clip.bottom) break;
      if (cell.bottom < clip.top) continue;
      cell.right = x0 - 1;
      for (int c = c0; c <= c1; ++c) {
        cell.left = cell.right + 1;
        cell.right = cell.left + GetColumnWidth(c) - 1;
        if (cell.left > clip.right) break;
        if (cell.right < clip.left) continue;
        if (fixed) DrawFixedCell(pDC, r, c, cell);
        else DrawCell(pDC, r, c, cell);
      }
    }
  };
  // The row headings follow the vertical scroll position and the column headings the horizontal
  // one; the cells follow both.
  drawBlock(top.row, visible.maxRow, fixedH, 0, m_fixedColumnCount - 1, 0, true);
  drawBlock(0, m_fixedRowCount - 1, 0, top.col, visible.maxCol, fixedW, true);
  drawBlock(top.row, visible.maxRow, fixedH, top.col, visible.maxCol, fixedW, false);
  DrawGridLines(pDC, top, visible, covered);
}

void CGridCtrl::DrawGridLines(CDC *pDC, const GRID_CELL_ID &top, const GRID_CELL_RANGE &visible,
                              const CRect &covered) {
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 0, m_gridLineColour)) return;
  CPen *old = pDC->SelectObject(&pen);
  const int fixedH = GetFixedRowsHeight(), fixedW = GetFixedColumnsWidth();
  // Mode 1 draws horizontal lines, 2 vertical lines and 3 both.
  if (m_gridLines == 2 || m_gridLines == 3) {
    int x = fixedW;
    for (int c = top.col; c <= visible.maxCol && c < m_columnCount; ++c) {
      x += GetColumnWidth(c);
      // The line takes the last pixel of the column. With 40 pixels of fixed columns and a first
      // column of 80, x is 120 and the line is at 119, the right edge that OnDraw gave the cell.
      pDC->MoveTo(x - 1, fixedH);
      pDC->LineTo(x - 1, covered.bottom);
    }
  }
  if (m_gridLines == 1 || m_gridLines == 3) {
    int y = fixedH;
    for (int r = top.row; r <= visible.maxRow && r < m_rowCount; ++r) {
      y += GetRowHeight(r);
      pDC->MoveTo(fixedW, y - 1);
      pDC->LineTo(covered.right, y - 1);
    }
  }
  pDC->SelectObject(old);
  pDC->SelectStockObject(NULL_PEN);
}

// Fills the clip box piece by piece: fixed columns, heading rows, scrolled cells, then the empty
// space beyond the last column and below the last row. Each piece is filled only if the clip box
// reaches it.
void CGridCtrl::FillBackground(CDC *pDC) {
  CRect clip;
  if (pDC->GetClipBox(clip) == ERROR) return;
  CRect covered;
  GetVisibleScrollableRange(&covered);
  const int fixedH = GetFixedRowsHeight(), fixedW = GetFixedColumnsWidth();
  if (clip.left < fixedW && clip.top < covered.bottom)
    pDC->FillSolidRect(CRect(clip.left, clip.top, fixedW, covered.bottom), m_fixedBackColour);
  if (clip.top < fixedH && clip.right > fixedW && clip.left < covered.right)
    pDC->FillSolidRect(CRect(fixedW - 1, clip.top, covered.right, fixedH), m_fixedBackColour);
  CRect overlap;
  if (overlap.IntersectRect(clip, covered))
    pDC->FillSolidRect(CRect(std::max<LONG>(fixedW, overlap.left), std::max<LONG>(fixedH, overlap.top), overlap.right,
                             overlap.bottom),
                       m_textBackColour);
  if (covered.right < clip.right)
    pDC->FillSolidRect(CRect(covered.right, clip.top, clip.right, clip.bottom), m_backColour);
  // Stops at covered.right, because the strip filled just above already runs the full height of
  // the clip box.
  if (covered.bottom < clip.bottom && clip.left < covered.right)
    pDC->FillSolidRect(CRect(clip.left, covered.bottom, covered.right, clip.bottom), m_backColour);
}

// Paints at once instead of waiting for WM_PAINT. A caller's context is used and left alone;
// without one, a context is made here and deleted at the end. FALSE means the cell was not painted
// now, for instance because it is scrolled out of sight.
BOOL CGridCtrl::RepaintCell(int row, int col, CDC *pDC) {
  CRect rect;
  if (!m_redrawEnabled || !IsCellVisible(row, col) || !GetCellBounds(row, col, rect)) return FALSE;
  CClientDC *own = nullptr;
  if (!pDC) {
    own = new CClientDC(this);
    pDC = own->GetSafeHdc() ? own : nullptr;
  }
  if (!pDC) {
    delete own;
    // With no context to draw on, the cell is left to the next WM_PAINT. The rectangle is widened
    // by 1 to take in the inclusive right and bottom edges.
    InvalidateRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), TRUE);
    return FALSE;
  }
  BOOL result;
  if (IsFixedCell(row, col)) {
    result = DrawFixedCell(pDC, row, col, rect, TRUE);
  } else {
    result = DrawCell(pDC, row, col, rect, TRUE);
    // DrawCell has just filled over the grid lines at the cell's right and bottom, so they are
    // drawn again. LineTo leaves out its end point, hence the 1 added to reach the corner.
    CPen pen;
    if (pen.CreatePen(PS_SOLID, 0, m_gridLineColour)) {
      CPen *old = pDC->SelectObject(&pen);
      if (m_gridLines == 1 || m_gridLines == 3) {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
      }
      if (m_gridLines == 2 || m_gridLines == 3) {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom + 1);
      }
      pDC->SelectObject(old);
    }
  }
  delete own;
  return result;
}

BOOL CGridCtrl::RepaintRow(int row) {
  CClientDC dc(this);
  BOOL all = TRUE;
  // The call stands before "&& all" so that a cell that fails does not stop the rest from being
  // painted. One cell out of sight is enough to make the result FALSE. All cells share one
  // context.
  for (int c = 0; c < m_columnCount; ++c) all = RepaintCell(row, c, &dc) && all;
  return all;
}

BOOL CGridCtrl::RepaintColumn(int col) {
  CClientDC dc(this);
  BOOL all = TRUE;
  for (int r = 0; r < m_rowCount; ++r) all = RepaintCell(r, col, &dc) && all;
  return all;
}

void CGridCtrl::EnableRedraw(BOOL bAllow, BOOL bResetScrollBars) {
  CString trace;
  trace.Format("%s: Setting redraw to %s\n", GetRuntimeClass()->m_lpszClassName, bAllow ? "TRUE" : "FALSE");
  ::OutputDebugStringA(trace);
  // Only the change from off to on repaints the window, to make up for what was not drawn
  // meanwhile.
  if (bAllow && !m_redrawEnabled && m_hWnd) Invalidate(TRUE);
  m_redrawEnabled = bAllow;
  // Comes after the flag is set, since UpdateScrollBars returns at once while redraw is off.
  if (bResetScrollBars) UpdateScrollBars();
}

BOOL CGridCtrl::GetCellTextBounds(int row, int col, CRect &rect) const {
  GRID_ITEM item;
  item.row = row;
  item.col = col;
  item.mask = GRID_MASK_IMAGE;
  if (!GetItem(&item) || !GetCellBounds(row, col, rect)) return FALSE;
  int cx = 0, cy = 0;
  // Shifts the left edge by the same amount as DrawImage, so the bounds begin after the image.
  if (m_imageList && item.image >= 0 && ImageList_GetIconSize(m_imageList, &cx, &cy)) rect.left += cx + m_margin;
  return TRUE;
}

// ---- scroll bars and scrolling ---------------------------------------------------------

void CGridCtrl::UpdateScrollBars() {
  if (!m_redrawEnabled || !m_hWnd) return;
  if (!ComputeScrollMaxima()) return;
  const CRect client = GetClientArea();
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_PAGE;
  // A page is the part that scrolls: a client width of 300 with 40 pixels of fixed columns gives
  // 260. The page sizes are set without redrawing; setting the ranges afterwards redraws the bars.
  si.nPage = static_cast<UINT>(client.Width() - GetFixedColumnsWidth());
  ::SetScrollInfo(m_hWnd, SB_HORZ, &si, FALSE);
  si.nPage = static_cast<UINT>(client.Height() - GetFixedRowsHeight());
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, FALSE);
  ::SetScrollRange(m_hWnd, SB_VERT, 0, m_vScrollMax, TRUE);
  ::SetScrollRange(m_hWnd, SB_HORZ, 0, m_hScrollMax, TRUE);
}

// The position in the message is ignored, as it holds just 16 bits; Scroll reads the full 32-bit
// track position from the scroll bar.
void CGridCtrl::OnHScroll(UINT nSBCode, UINT, CWnd *) { Scroll(GridScroll::Horz, nSBCode); }
void CGridCtrl::OnVScroll(UINT nSBCode, UINT, CWnd *) { Scroll(GridScroll::Vert, nSBCode); }

// One scroll step: the model says where to; a line step moves the pixels and repaints
// the uncovered strip, the others repaint the scrolled area.
void CGridCtrl::Scroll(int bar, UINT code) {
  if (::GetFocus() != m_hWnd) SetFocus();
  m_titleTip.Hide();
  const bool vert = bar == GridScroll::Vert;
  const int pos = GetScrollPosition(bar);
  const GRID_CELL_ID top = GetFirstScrolledCell();
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_TRACKPOS;
  ::GetScrollInfo(m_hWnd, vert ? SB_VERT : SB_HORZ, &si);
  const int target = ScrollTarget(bar, code, pos, si.nTrackPos);
  // Thumb codes go on even when the target equals the position; whether they repaint is decided
  // further down by the first scrolled cell.
  if (target == pos && code != GridScroll::ThumbPosition && code != GridScroll::ThumbTrack) return;
  SetScrollPosition(bar, target);
  // The position is read back, so the pixels move by what was really applied. Going from 100 to
  // 120 gives 20, and the contents shift by -20.
  const int moved = GetScrollPosition(bar) - pos;
  CRect area = GetClientArea();
  // Only the headings that stand still are left out: in a vertical scroll the row headings at the
  // left move along with their rows.
  if (vert) area.top = GetFixedRowsHeight();
  else area.left = GetFixedColumnsWidth();
  if (code == GridScroll::LineDown || code == GridScroll::LineUp) {
    if (moved == 0) return;
    if (vert) ::ScrollWindowEx(m_hWnd, 0, -moved, area, area, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    else ::ScrollWindowEx(m_hWnd, -moved, 0, area, area, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    return;
  }
  // While the thumb moves within one first cell, the picture does not change and nothing is
  // repainted.
  if ((code == GridScroll::ThumbPosition || code == GridScroll::ThumbTrack) && GetFirstScrolledCell() == top) return;
  if (code == GridScroll::Top || code == GridScroll::Bottom) area = GetClientArea();
  InvalidateRect(area, TRUE);
}

void CGridCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != 513) return;
  CPoint pt;
  // A timer message carries no useful pointer position, so the current one is fetched and
  // converted to client coordinates.
  if (!::GetCursorPos(&pt)) return;
  ScreenToClient(&pt);
  const CRect client = GetClientArea();
  const int fixedH = GetFixedRowsHeight(), fixedW = GetFixedColumnsWidth();
  // The key message is sent, not posted, so it has been handled before the cell under the edge
  // point is looked up and the selection is stretched to it.
  auto extend = [&](UINT key, CPoint at) {
    SendMessage(WM_KEYDOWN, key, 0);
    TrackSelection(CellAtPoint(at));
  };
  // The point is held to the client area: with a right edge of 300, a pointer at x = 350 counts as
  // 300. The vertical and horizontal tests are separate, so a pointer beyond a corner extends both
  // ways.
  if (pt.y > client.bottom)
    extend(VK_DOWN, CPoint(std::clamp<LONG>(pt.x, client.left, client.right), client.bottom));
  else if (pt.y < fixedH)
    extend(VK_UP, CPoint(std::clamp<LONG>(pt.x, client.left, client.right), fixedH + 1));
  if (pt.x > client.right)
    extend(VK_RIGHT, CPoint(client.right, std::clamp<LONG>(pt.y, client.top, client.bottom)));
  else if (pt.x < fixedW)
    extend(VK_LEFT, CPoint(fixedW + 1, std::clamp<LONG>(pt.y, client.top, client.bottom)));
}
