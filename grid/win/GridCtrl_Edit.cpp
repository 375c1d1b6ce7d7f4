// The grid's in-place editor.
#include "grid/win/GridCtrl.h"

#include "grid/win/InPlaceEdit.h"

void CGridCtrl::CreateInPlaceEditControl(const CRect &rect, DWORD style, UINT nID, int row, int col, const char *text,
                                         UINT nFirstKey) {
  CInPlaceEdit *editor = new CInPlaceEdit(this, rect, style, nID, row, col, text, nFirstKey);
  if (!editor->IsCreated()) delete editor;  // no window: it would never close itself
}
