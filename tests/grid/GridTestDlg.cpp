/*
 * Binds two grid controls of a dialog template, fills them for the tests and records what they
 * report. The grids are bound in DoDataExchange, so the dialog is created first and a set-up
 * method called afterwards. Both message handlers store a record and then pass the message on to
 * CDialog, whose result they return unchanged. CountReports later searches those records.
 */
#include "tests/grid/GridTestDlg.h"

#include "framework/win/DataExchange.h"
#include "tests/grid/GridTestIds.h"

#include <string>

CGridTestDlg::CGridTestDlg() : CDialog(IDD_GRID_TEST) {
  // A negative height asks for characters 16 units high, without the internal leading. The font is
  // a member because both grids are given a pointer to it.
  m_font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

void CGridTestDlg::DoDataExchange(CDataExchange *pDX) {
  DDX_GridControl(pDX, IDC_GRID_PRESET, m_presetGrid);
  DDX_GridControl(pDX, IDC_GRID_EDIT, m_editGrid);
}

void CGridTestDlg::SetUpPresetGrid(const char *const names[6], const char *numberHeading, const char *nameHeading) {
  CComboGridCtrl &g = m_presetGrid;
  g.SetRowCount(7);
  g.SetFixedRowCount(1);
  g.SetColumnCount(2);
  g.SetFixedColumnCount(1);
  g.SetColumnWidth(1, 262);
  g.AllowRowResize(FALSE);
  g.SetOneRowSelection(TRUE);
  g.AllowEditing(FALSE);
  // This pass also writes each item's text, so it has to come before the headings, numbers and
  // names are filled in.
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 2; ++c) {
      GRID_ITEM item;
      item.row = r;
      item.col = c;
      item.mask = GRID_MASK_TEXT | GRID_MASK_FORMAT;
      item.format = 0x8025;
      g.SetItem(&item);
    }
  }
  g.SetItemText(0, 0, numberHeading);
  g.SetItemText(0, 1, nameHeading);
  g.SetSelectedRange(1, 0, 1, 1, FALSE);
  g.EnsureVisible(1, 0);
  g.SetGridLineColour(0xFF9933);
  g.SetFont(&m_font);
  // Row 0 is the heading, so row p shows names[p - 1]; the caller has to supply all six names.
  for (int p = 1; p <= 6; ++p) {
    g.SetItemText(p, 1, names[p - 1]);
    g.SetItemText(p, 0, std::to_string(p).c_str());
  }
  g.SetFocusCell(1, 1);
  g.AllowEditing(FALSE);
  g.Invalidate(TRUE);
}

void CGridTestDlg::SetUpEditGrid(int rows, int cols) {
  CGridCtrl &g = m_editGrid;
  g.SetFont(&m_font);
  g.SetRowCount(rows);
  g.SetColumnCount(cols);
  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(1);
  for (int r = 0; r < rows; ++r) g.SetRowHeight(r, 20);
  for (int c = 0; c < cols; ++c) g.SetColumnWidth(c, c == 0 ? 40 : 90);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) g.SetItemText(r, c, (std::to_string(r) + ":" + std::to_string(c)).c_str());
  g.EnableDragAndDrop(TRUE);
  // Comes last because the scroll ranges depend on the counts and sizes set above.
  g.UpdateScrollBars();
}

BOOL CGridTestDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  const NMHDR *hdr = reinterpret_cast<const NMHDR *>(lParam);
  // The sender is checked before the cast to GRID_NOTIFY, because other controls' notifications
  // need not carry a row and column.
  if (hdr->idFrom == IDC_GRID_PRESET || hdr->idFrom == IDC_GRID_EDIT) {
    const GRID_NOTIFY *n = reinterpret_cast<const GRID_NOTIFY *>(lParam);
    m_reports.push_back(GridReport{WM_NOTIFY, static_cast<UINT>(hdr->idFrom), static_cast<int>(hdr->code), n->row, n->col});
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGridTestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A command has no cell, which -1 marks in both fields.
  m_reports.push_back(GridReport{WM_COMMAND, LOWORD(wParam), HIWORD(wParam), -1, -1});
  return CDialog::OnCommand(wParam, lParam);
}

int CGridTestDlg::CountReports(UINT message, int code) const {
  int n = 0;
  // The condition adds 1 for a match and 0 otherwise.
  for (const GridReport &r : m_reports) n += r.message == message && r.code == code;
  return n;
}
