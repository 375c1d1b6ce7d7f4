// Shared types of the grid: cell identifiers and ranges, the item descriptor, the cell
// state bits, the mouse modes and the notification codes. Portable: the model and its
// tests build without windows, so the few Win32 numbers the model needs live here.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"

#include <algorithm>

#ifdef _WIN32
typedef LOGFONTW GRID_LOGFONT;
#else
// The host build keeps the same members, so a cell carries its font in both builds.
struct GRID_LOGFONT {
  LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
      lfPitchAndFamily;
  wchar_t lfFaceName[32];
};
#endif

struct GRID_CELL_ID {
  int row = -1;
  int col = -1;
  GRID_CELL_ID() = default;
  GRID_CELL_ID(int nRow, int nCol) : row(nRow), col(nCol) {}
  bool operator==(const GRID_CELL_ID &o) const { return row == o.row && col == o.col; }
  bool operator!=(const GRID_CELL_ID &o) const { return !(*this == o); }
};

struct GRID_CELL_RANGE {
  int minRow = -1;
  int minCol = -1;
  int maxRow = -1;
  int maxCol = -1;
  GRID_CELL_RANGE() = default;
  GRID_CELL_RANGE(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}
  GRID_CELL_ID GetTopLeft() const { return GRID_CELL_ID(minRow, minCol); }
  int Count() const { return (maxRow - minRow + 1) * (maxCol - minCol + 1); }
  bool Contains(int row, int col) const {
    return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
  }
  GRID_CELL_RANGE Intersect(const GRID_CELL_RANGE &o) const {
    return GRID_CELL_RANGE(std::max(minRow, o.minRow), std::max(minCol, o.minCol),
                           std::min(maxRow, o.maxRow), std::min(maxCol, o.maxCol));
  }
  bool operator==(const GRID_CELL_RANGE &o) const {
    return minRow == o.minRow && minCol == o.minCol && maxRow == o.maxRow && maxCol == o.maxCol;
  }
};

// Cell state bits.
constexpr UINT GRID_CELL_FOCUSED = 0x01;
constexpr UINT GRID_CELL_SELECTED = 0x02;
constexpr UINT GRID_CELL_DROP_HIGHLIGHT = 0x04;
constexpr UINT GRID_CELL_READ_ONLY = 0x08;
constexpr UINT GRID_CELL_MODIFIED = 0x20;

// GRID_ITEM mask bits.
constexpr UINT GRID_MASK_TEXT = 0x01;
constexpr UINT GRID_MASK_IMAGE = 0x02;
constexpr UINT GRID_MASK_PARAM = 0x04;
constexpr UINT GRID_MASK_STATE = 0x08;
constexpr UINT GRID_MASK_BKCOLOUR = 0x10;
constexpr UINT GRID_MASK_FGCOLOUR = 0x20;
constexpr UINT GRID_MASK_FORMAT = 0x40;
constexpr UINT GRID_MASK_FONT = 0x80;

// FindNextCell direction bits.
constexpr UINT GRID_NEXT_ABOVE = 0x100;
constexpr UINT GRID_NEXT_BELOW = 0x200;
constexpr UINT GRID_NEXT_LEFT = 0x400;
constexpr UINT GRID_NEXT_RIGHT = 0x800;

constexpr COLORREF GRID_CLR_DEFAULT = 0xFF000000;

struct GRID_ITEM {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT state = 0;
  UINT format = 0;
  CString text;
  int image = -1;
  COLORREF backColour = GRID_CLR_DEFAULT;
  COLORREF textColour = GRID_CLR_DEFAULT;
  LPARAM lParam = 0;
  GRID_LOGFONT font{};
};

enum GridMouseMode {
  GridMouseIdle = 0,
  GridMouseSelectAll = 1,
  GridMouseSelectColumns = 2,
  GridMouseSelectRows = 3,
  GridMouseSelectCells = 4,
  GridMouseOverRowEdge = 6,
  GridMouseSizingRow = 7,
  GridMouseOverColumnEdge = 8,
  GridMouseSizingColumn = 9,
  GridMousePendingEdit = 10,
  GridMousePendingDrag = 11,
  GridMouseDragging = 12
};

// Codes the grid sends its owner (the list-view notification numbers).
constexpr int GRID_NM_DBLCLK = -3;
constexpr int GRID_LVN_ITEMCHANGING = -100;
constexpr int GRID_LVN_ITEMCHANGED = -101;
constexpr int GRID_LVN_DELETEITEM = -103;
constexpr int GRID_LVN_BEGINLABELEDIT = -105;
constexpr int GRID_LVN_ENDLABELEDIT = -106;
constexpr int GRID_LVN_BEGINDRAG = -109;

// The in-place editors carry this control id.
constexpr UINT GRID_EDITOR_ID = 8;

// Win32 numbers the portable half needs: virtual keys, scroll bars and codes, text flags.
namespace GridKey {
constexpr UINT LButton = 0x01, Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
               Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24,
               Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E;
}
namespace GridScroll {
constexpr int Horz = 0, Vert = 1;
constexpr UINT LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, ThumbPosition = 4, ThumbTrack = 5,
               Top = 6, Bottom = 7;
}
namespace GridText {
constexpr UINT Left = 0x0, Center = 0x1, Right = 0x2, VCenter = 0x4, SingleLine = 0x20,
               EndEllipsis = 0x8000;
constexpr DWORD EditCenter = 0x1, EditRight = 0x2;
}
