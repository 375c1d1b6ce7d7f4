/*
 * Limits chosen columns to a list of texts. SetItemText and SetItem ask Accepts before they write,
 * so a refused text leaves the cell unchanged, while SelectColumnOption writes directly because
 * its text comes from the list itself. Editing opens a drop-down list if the column has options
 * and the inherited edit control if not.
 */
#include "grid/win/ComboGridCtrl.h"

#include "grid/win/InPlaceList.h"

BEGIN_MESSAGE_MAP(CComboGridCtrl, CGridCtrl)
END_MESSAGE_MAP()

BOOL CComboGridCtrl::SetColumnOptions(int col, const std::vector<CString> &options) {
  if (col < m_fixedColumnCount) return FALSE;
  m_columnOptions.Add(col, options);
  return TRUE;
}

BOOL CComboGridCtrl::SelectColumnOption(int row, int col, int option) {
  const std::vector<CString> *options = m_columnOptions.OptionsOf(col);
  if (!options || option < 0 || option >= static_cast<int>(options->size())) return FALSE;
  return CGridCtrl::SetItemText(row, col, (*options)[static_cast<size_t>(option)]);
}

// Headings and columns without options take any text.
BOOL CComboGridCtrl::Accepts(int row, int col, const CString &text) const {
  return row < m_fixedRowCount || m_columnOptions.Allows(col, text);
}

BOOL CComboGridCtrl::SetItemText(int row, int col, const char *text) {
  if (!Accepts(row, col, text)) return FALSE;
  return CGridCtrl::SetItemText(row, col, text);
}

BOOL CComboGridCtrl::SetItem(GRID_ITEM *pItem) {
  if (!pItem || !GetCell(pItem->row, pItem->col)) return FALSE;
  // The check applies only if the mask includes the text; colours or state can be set whatever the
  // text field holds.
  if ((pItem->mask & GRID_MASK_TEXT) && !Accepts(pItem->row, pItem->col, pItem->text)) return FALSE;
  return CGridModel::SetItem(pItem);
}

void CComboGridCtrl::CreateInPlaceEditControl(const CRect &rect, DWORD style, UINT nID, int row, int col,
                                              const char *text, UINT nFirstKey) {
  const std::vector<CString> *options = m_columnOptions.OptionsOf(col);
  if (!options) {
    CGridCtrl::CreateInPlaceEditControl(rect, style, nID, row, col, text, nFirstKey);
    return;
  }
  CInPlaceList *list = new CInPlaceList(this, rect, m_listStyle, nID, row, col, *options, GetItemText(row, col), nFirstKey);
  // Deleted here only when creation failed; a list that was created must outlive this call.
  if (!list->IsCreated()) delete list;
}
