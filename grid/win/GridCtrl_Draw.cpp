// Drawing one cell (fixed or normal), the size a cell needs, and the focus cell's drag image.
#include "grid/win/GridCtrl.h"

#include "framework/win/Bitmap.h"
#include "framework/win/ClientDC.h"
#include "framework/win/Pen.h"

#include <commctrl.h>

namespace {
// Draws the cell's image (when there is one) at the left and moves the text past it.
void DrawImage(CDC *pDC, HIMAGELIST images, int image, int margin, CRect &rect) {
  // Without an image list or a valid index the rectangle stays as it is and the text starts at its
  // left. A 16-pixel image with a margin of 3 moves the text 19 pixels to the right.
  int cx = 0, cy = 0;
  if (!images || image < 0 || !ImageList_GetIconSize(images, &cx, &cy)) return;
  ImageList_Draw(images, image, pDC->GetSafeHdc(), rect.left, rect.top, ILD_NORMAL);
  rect.left += cx + margin;
}

COLORREF OrDefault(COLORREF colour, COLORREF fallback) { return colour == GRID_CLR_DEFAULT ? fallback : colour; }
}  // namespace

BOOL CGridCtrl::DrawFixedCell(CDC *pDC, int row, int col, CRect rect, BOOL) {
  if (!m_redrawEnabled) return FALSE;
  GRID_ITEM item;
  item.row = row;
  item.col = col;
  item.mask = 0x73;
  if (!GetItem(&item)) return FALSE;
  // On paper the heading gets no background fill, only its edges, image and text.
  if (!pDC->IsPrinting()) pDC->FillSolidRect(rect, OrDefault(item.backColour, m_fixedBackColour));
  pDC->SetTextColor(OrDefault(item.textColour, m_fixedTextColour));
  // The saved state brings back the previous font in RestoreDC, so the local font is out of the
  // context before it is deleted below.
  const int saved = pDC->SaveDC();
  CFont font;
  font.CreateFontIndirect(GetItemFont(row, col));
  pDC->SelectObject(&font);
  // Headings in the focus cell's row or column are drawn pressed in, which points the user to the
  // focus from both sides.
  const bool sunken = IsValidCell(m_focusCell) && (m_focusCell.row == row || m_focusCell.col == col);
  if (sunken) {
    // The cell's right and bottom are its last pixels, while DrawEdge treats them as just outside,
    // hence the 1 added to each.
    CRect edge(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    ::DrawEdge(pDC->GetSafeHdc(), edge, BDR_SUNKENINNER, BF_RECT);
  } else {
    CPen light, dark;
    light.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHILIGHT));
    dark.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
    // Light lines at the top and left and dark ones at the right and bottom make the heading look
    // raised. The old pen goes back before the two pens leave their scope.
    CPen *old = pDC->SelectObject(&light);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(&dark);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(old);
  }
  rect.DeflateRect(1, 1);
  pDC->SetBkMode(TRANSPARENT);
  rect.DeflateRect(m_margin, 0);
  DrawImage(pDC, m_imageList, item.image, m_margin, rect);
  pDC->DrawText(item.text, rect, item.format);
  pDC->RestoreDC(saved);
  font.DeleteObject();
  return TRUE;
}

// The focus look wins over the selection look, so a cell that is both gets its normal colours and
// a frame. A drop highlight adds a frame to either. Printing leaves out all three.
BOOL CGridCtrl::DrawCell(CDC *pDC, int row, int col, CRect rect, BOOL) {
  if (!m_redrawEnabled) return FALSE;
  GRID_ITEM item;
  item.row = row;
  item.col = col;
  item.mask = 0x7B;
  if (!GetItem(&item)) return FALSE;
  const COLORREF back = OrDefault(item.backColour, m_textBackColour);
  const COLORREF text = OrDefault(item.textColour, m_textColour);
  const int saved = pDC->SaveDC();
  pDC->SetBkMode(TRANSPARENT);
  // A column 80 pixels wide at x = 0 has rect.right = 79. Fills exclude the right edge, so they
  // need 80 to cover the last pixel, which is also where the grid line goes.
  const CRect widened(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  // The hollow brush keeps Rectangle from painting over the fill. Rectangle leaves out its right
  // and bottom edges, so for a cell from 0 to 79 the frame ends at 78, just inside the grid line.
  auto frame = [&](const CRect &r) {
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Rectangle(r.left, r.top, r.right, r.bottom);
  };
  const bool printing = pDC->IsPrinting() != FALSE;
  if ((item.state & GRID_CELL_FOCUSED) && !printing) {
    pDC->FillSolidRect(widened, back);
    frame(rect);
    pDC->SetTextColor(text);
    rect.DeflateRect(1, 1);
  } else if ((item.state & GRID_CELL_SELECTED) && !printing) {
    pDC->FillSolidRect(widened, ::GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    pDC->FillSolidRect(widened, back);
    pDC->SetTextColor(text);
  }
  if ((item.state & GRID_CELL_DROP_HIGHLIGHT) && !printing) frame(rect);
  CFont font;
  font.CreateFontIndirect(GetItemFont(row, col));
  pDC->SelectObject(&font);
  rect.DeflateRect(m_margin, 0);
  DrawImage(pDC, m_imageList, item.image, m_margin, rect);
  pDC->DrawText(item.text, rect, item.format);
  pDC->RestoreDC(saved);
  font.DeleteObject();
  return TRUE;
}

CSize CGridCtrl::GetCellExtent(int row, int col, CDC *pDC) const {
  // Works on a copy, since headings are measured at weight 600 and the cell's own font must not
  // change.
  LOGFONTW lf = *GetItemFont(row, col);
  if (IsFixedCell(row, col)) lf.lfWeight = 600;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont *old = pDC->SelectObject(&font);
  CSize size = pDC->GetTextExtent(GetItemText(row, col));
  pDC->SelectObject(old);
  // Text of 50 by 13 with a margin of 3 needs 62 by 19. An image of 16 by 16 then widens that to
  // 78, and the height stays at the larger value, 19.
  size.cx += 4 * m_margin;
  size.cy += 2 * m_margin;
  int cx = 0, cy = 0;
  const int image = GetItemImage(row, col);
  if (m_imageList && image >= 0 && ImageList_GetIconSize(m_imageList, &cx, &cy))
    return CSize(size.cx + cx, std::max<LONG>(size.cy, cy));
  return size;
}

// The caller owns the returned list and destroys it. Null comes back without a window or when the
// focus cell has no bounds.
HIMAGELIST CGridCtrl::CreateDragImage(CPoint *pHotSpot) {
  CRect bounds;
  if (!m_hWnd || !GetCellBounds(m_focusCell, bounds)) return nullptr;
  CClientDC dc(this);
  const int width = bounds.Width(), height = bounds.Height();
  HIMAGELIST list = ImageList_Create(width, height, ILC_MASK | ILC_COLOR24, 1, 1);
  if (!list) return nullptr;
  CDC memDC;
  CBitmap bitmap;
  if (!memDC.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, width, height)) {
    ImageList_Destroy(list);
    return nullptr;
  }
  CBitmap *old = memDC.SelectObject(&bitmap);
  DrawCell(&memDC, m_focusCell.row, m_focusCell.col, CRect(0, 0, width, height));
  // The bitmap has to leave the memory context before the image list can read it. Pixels in the
  // cell background colour become transparent, and the hot spot is the image's lower right corner.
  memDC.SelectObject(old);
  ImageList_AddMasked(list, static_cast<HBITMAP>(bitmap.m_hObject), m_textBackColour);
  if (pHotSpot) *pHotSpot = CPoint(width, height);
  return list;
}
