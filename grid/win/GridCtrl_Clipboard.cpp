// The clipboard commands, dragging the selection out, and the grid's side of a drop.
#include "grid/win/GridCtrl.h"

#include "framework/TextConv.h"
#include "framework/win/CmdUI.h"
#include "grid/win/GridDataSource.h"

#include <string>

namespace {
// Asks through QueryGetData, which renders nothing, so it can be repeated on each OnDragOver. A
// null object offers no text, and only text in global memory counts, the one medium ReadFormat
// reads.
bool OffersText(IDataObject *pData) {
  if (!pData) return false;
  FORMATETC f{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  if (pData->QueryGetData(&f) == S_OK) return true;
  f.cfFormat = CF_TEXT;
  return pData->QueryGetData(&f) == S_OK;
}

// Ctrl asks for a copy, anything else for a move. The effect matters to the source too:
// StartDragging cuts the selection when a move comes back.
DROPEFFECT CopyOrMove(DWORD keyState) { return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }

// The text of one format; the block's size bounds the read, whatever it holds.
bool ReadFormat(IDataObject *pData, CLIPFORMAT format, CString &text) {
  FORMATETC f{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (pData->GetData(&f, &medium) != S_OK) return false;
  bool ok = false;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
    const SIZE_T size = ::GlobalSize(medium.hGlobal);
    if (const void *p = ::GlobalLock(medium.hGlobal)) {
      if (format == CF_UNICODETEXT) {
        // The text ends at the first null or at the end of the block: 10 bytes without a null give
        // 10 / 2 = 5 characters.
        const wchar_t *w = static_cast<const wchar_t *>(p);
        size_t n = 0;
        while (n < size / sizeof(wchar_t) && w[n]) ++n;
        text = WideToUtf8(w, n);
      } else {
        const char *a = static_cast<const char *>(p);
        size_t n = 0;
        while (n < size && a[n]) ++n;
        // CF_TEXT is in the ANSI code page, so it passes through UTF-16 to reach UTF-8. The first
        // call only measures. For an empty string it returns 0, the second call is skipped, and
        // the result is empty text that still counts as read.
        const int wn = ::MultiByteToWideChar(CP_ACP, 0, a, static_cast<int>(n), nullptr, 0);
        std::wstring wide(static_cast<size_t>(wn > 0 ? wn : 0), L'\0');
        if (wn > 0) ::MultiByteToWideChar(CP_ACP, 0, a, static_cast<int>(n), &wide[0], wn);
        text = WideToUtf8(wide);
      }
      ::GlobalUnlock(medium.hGlobal);
      ok = true;
    }
  }
  ::ReleaseStgMedium(&medium);
  return ok;
}
}  // namespace

BOOL CGridCtrl::ReadDataText(IDataObject *pDataObject, CString &text) {
  if (!pDataObject) return FALSE;
  return ReadFormat(pDataObject, CF_UNICODETEXT, text) || ReadFormat(pDataObject, CF_TEXT, text);
}

// StartDragging casts the result to CGridDataSource to get at its drop source, so an override has
// to return an object of that class or of one derived from it.
IDataObject *CGridCtrl::CopyTextFromGrid() {
  CString text;
  if (!BuildClipboardText(text)) return nullptr;
  return new CGridDataSource(text);
}

BOOL CGridCtrl::PasteTextToGrid(GRID_CELL_ID start, IDataObject *pDataObject) {
  // Nothing is fetched from the source unless the start cell exists, can be edited and some text
  // is on offer.
  if (!IsValidCell(start) || !IsCellEditable(start) || !OffersText(pDataObject)) return FALSE;
  CString text;
  if (!ReadDataText(pDataObject, text)) return FALSE;
  return PasteText(start, text);
}

BOOL CGridCtrl::PutOnClipboard(const CString &text) {
  if (!::OpenClipboard(m_hWnd)) return FALSE;
  ::EmptyClipboard();
  // The clipboard has been emptied by now, so a failure from here on leaves it empty. Once
  // SetClipboardData succeeds the system owns the block; only a refused block is still ours to
  // free.
  HGLOBAL block = CGridDataSource::MakeTextBlock(text, CF_UNICODETEXT);
  const BOOL put = block && ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (block && !put) ::GlobalFree(block);
  ::CloseClipboard();
  return put;
}

void CGridCtrl::OnEditCopy() {
  CString text;
  if (BuildClipboardText(text)) PutOnClipboard(text);
}

void CGridCtrl::OnEditCut() {
  if (!m_editable) return;
  CString text;
  // The cells are cut last, once the clipboard has taken the text. If another program holds the
  // clipboard open, they stay as they are.
  if (BuildClipboardText(text) && PutOnClipboard(text)) CutSelectedText();
}

void CGridCtrl::OnEditPaste() {
  if (!m_editable) return;
  // Without a valid focus cell the paste starts at the first scrolled cell.
  GRID_CELL_ID start = IsValidCell(m_focusCell) ? m_focusCell : GetFirstScrolledCell();
  if (!IsValidCell(start)) return;
  IDataObject *data = nullptr;
  if (FAILED(::OleGetClipboard(&data)) || !data) return;
  PasteTextToGrid(start, data);
  // OleGetClipboard handed over a reference, which is given back whether or not the paste worked.
  data->Release();
}

void CGridCtrl::OnEditSelectAll() { SelectEveryCell(); }

void CGridCtrl::OnUpdateEditCopy(CCmdUI *pCmdUI) {
  const GRID_CELL_RANGE bounds = GetSelectionBounds();
  pCmdUI->Enable(IsValidRange(bounds) && bounds.Count() > 0);
}

void CGridCtrl::OnUpdateEditCut(CCmdUI *pCmdUI) {
  const GRID_CELL_RANGE bounds = GetSelectionBounds();
  pCmdUI->Enable(m_editable && IsValidRange(bounds) && bounds.Count() > 0);
}

void CGridCtrl::OnUpdateEditPaste(CCmdUI *pCmdUI) {
  pCmdUI->Enable(IsValidCell(m_focusCell) && IsCellEditable(m_focusCell) &&
                 (::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT)));
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI *pCmdUI) { pCmdUI->Enable(m_selectionEnabled); }

// ---- drag and drop -------------------------------------------------------------------------

void CGridCtrl::StartDragging() {
  if (!m_dragDropEnabled) return;
  IDataObject *source = CopyTextFromGrid();
  if (!source) return;
  NotifyParent(GetSelectionBounds().minRow, GetSelectionBounds().minCol, GRID_LVN_BEGINDRAG);
  m_mouseMode = GridMouseDragging;
  // DoDragDrop wants two interfaces of one object. IDataObject and IDropSource are unrelated
  // types, so the cast goes by way of the class that implements both.
  IDropSource *dropSource = static_cast<CGridDataSource *>(source);
  DWORD effect = DROPEFFECT_NONE;
  // Does not return until the drop or the cancel, so this grid's own OnDragOver and OnDrop may run
  // inside the call.
  const HRESULT hr = ::DoDragDrop(source, dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
  if (hr == DRAGDROP_S_DROP && (effect & DROPEFFECT_MOVE)) CutSelectedText();
  // A drop on this same grid has already set the mode to idle in OnDrop.
  if (m_mouseMode == GridMouseDragging) m_mouseMode = GridMouseIdle;
  source->Release();
}

DROPEFFECT CGridCtrl::OnDragEnter(IDataObject *pDataObject, DWORD keyState, CPoint point) {
  if (!m_dragDropEnabled || !OffersText(pDataObject)) return DROPEFFECT_NONE;
  m_dragOverCell = CellAtPoint(point, FALSE);
  if (!IsValidCell(m_dragOverCell) || !IsCellEditable(m_dragOverCell)) return DROPEFFECT_NONE;
  // OR-ing the flag in keeps the cell's other state bits, and OnDragLeave masks out just this one.
  SetItemState(m_dragOverCell.row, m_dragOverCell.col,
               GetItemState(m_dragOverCell.row, m_dragOverCell.col) | GRID_CELL_DROP_HIGHLIGHT);
  RepaintCell(m_dragOverCell.row, m_dragOverCell.col);
  return CopyOrMove(keyState);
}

DROPEFFECT CGridCtrl::OnDragOver(IDataObject *pDataObject, DWORD keyState, CPoint point) {
  if (!m_dragDropEnabled || !m_editable || !OffersText(pDataObject)) return DROPEFFECT_NONE;
  const GRID_CELL_ID cell = CellAtPoint(point, FALSE);
  if (!IsValidCell(cell)) {
    OnDragLeave();
    m_dragOverCell = GRID_CELL_ID();
    return DROPEFFECT_NONE;
  }
  if (!IsCellEditable(cell)) return DROPEFFECT_NONE;
  // Only a change of cell moves the highlight, so a pointer resting in one cell causes no
  // repainting.
  if (cell != m_dragOverCell) {
    if (IsValidCell(m_dragOverCell)) {
      SetItemState(m_dragOverCell.row, m_dragOverCell.col,
                   GetItemState(m_dragOverCell.row, m_dragOverCell.col) & ~GRID_CELL_DROP_HIGHLIGHT);
      RepaintCell(m_dragOverCell.row, m_dragOverCell.col);
    }
    m_dragOverCell = cell;
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GRID_CELL_DROP_HIGHLIGHT);
    RepaintCell(cell.row, cell.col);
  }
  return CopyOrMove(keyState);
}

// Takes the highlight off but leaves m_dragOverCell set, because OnDrop still pastes there after
// calling this. OnDragOver resets the cell itself when the pointer is over none.
void CGridCtrl::OnDragLeave() {
  if (!IsValidCell(m_dragOverCell)) return;
  SetItemState(m_dragOverCell.row, m_dragOverCell.col,
               GetItemState(m_dragOverCell.row, m_dragOverCell.col) & ~GRID_CELL_DROP_HIGHLIGHT);
  RepaintCell(m_dragOverCell.row, m_dragOverCell.col);
}

BOOL CGridCtrl::OnDrop(IDataObject *pDataObject, DROPEFFECT, CPoint) {
  // The target is the cell last recorded while dragging over the grid; the drop point is not
  // looked at.
  if (!m_dragDropEnabled || !IsValidCell(m_dragOverCell) || !IsCellEditable(m_dragOverCell)) return FALSE;
  m_mouseMode = GridMouseIdle;
  OnDragLeave();
  return PasteTextToGrid(m_dragOverCell, pDataObject);
}
