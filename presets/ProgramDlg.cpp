/*
 * Lists the stored presets in a grid and loads, saves or deletes the one chosen. The mode decides
 * the title, the button's text and the action of the button and of a double click, while the popup
 * commands and the Delete key act whatever the mode is. Each action first records its row in the
 * cell kept for it (m_cellLoad, m_cellSaveAs or m_cellDelete), checks the row and copies it to
 * m_nPreset. The work itself is done by m_pView, and the grid is then brought in line with the
 * result.
 */
#include "presets/ProgramDlg.h"

#include "controls/PageHost.h"
#include "controls/SharedGdi.h"
#include "framework/win/CmdUI.h"
#include "framework/win/DataExchange.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/PrivateMessages.h"
#include "presets/SaveDlg.h"
#include "res/resource.h"

CProgramDlg *g_pProgramDlg = nullptr;

namespace {

// One mode's texts in both languages and the message that a double click posts to run it.
struct ModeText {
  const char *pszTitleEn, *pszTitleCn, *pszActionEn, *pszActionCn;
  UINT nRequest;
};

// Indexed by the mode.
const ModeText kModes[] = {
    {"Load Machine Preset", "加载 机器预置场景", "Load", "加载", WM_PRESET_LOAD_REQUEST},
    {"Save As Machine Preset", "另存为 机器预置场景", "Save", "保存", WM_PRESET_SAVE_AS_REQUEST},
    {"Delete Machine Preset", "删除 机器预置场景", "Delete", "删除", WM_PRESET_DELETE_REQUEST},
};

// One heading row and one row for each preset, so that a row number is also the preset number.
const int kRows = KTV_PRESET_COUNT + 1;
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// Takes the preset number from 1 up; the stored images are counted from 0.
CString StoredName(int nPreset) { return FixedToString(g_PresetImage[nPreset - 1].szName, KTV_NAME_SIZE); }

}  // namespace

BEGIN_MESSAGE_MAP(CProgramDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDC_PROGRAM_ACTION, OnAction)
  ON_NOTIFY(GRID_LVN_ENDLABELEDIT, IDC_PROGRAM_GRID, OnGridEndEdit)
  ON_NOTIFY(GRID_NM_DBLCLK, IDC_PROGRAM_GRID, OnGridDblClick)
  ON_NOTIFY(GRID_LVN_DELETEITEM, IDC_PROGRAM_GRID, OnGridDeleteKey)
  ON_MESSAGE(WM_PRESET_SAVE_AS_REQUEST, OnSaveAsRequest)
  ON_MESSAGE(WM_PRESET_LOAD_REQUEST, OnLoadRequest)
  ON_MESSAGE(WM_PRESET_DELETE_REQUEST, OnDeleteRequest)
  ON_UPDATE_COMMAND_UI(ID_MACHINE_PRESET_SAVE_AS, OnUpdateSaveAs)
  ON_UPDATE_COMMAND_UI(ID_MACHINE_PRESET_LOAD, OnUpdateLoad)
  ON_UPDATE_COMMAND_UI(ID_MACHINE_PRESET_DELETE, OnUpdateDelete)
END_MESSAGE_MAP()

CProgramDlg::CProgramDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CProgramDlg::~CProgramDlg() = default;

void CProgramDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_btnQuit);
  DDX_Control(pDX, IDC_PROGRAM_ACTION, m_btnAction);
  DDX_GridControl(pDX, IDC_PROGRAM_GRID, m_Grid);
}

BOOL CProgramDlg::OnInitDialog() {
  // The base call attaches the grid and the buttons, which the set-up below needs.
  CDialog::OnInitDialog();
  m_nPreset = 1;
  SetupGrid();
  FillPresetNames();
  // The global pointer is set last, when the grid is already filled.
  g_pProgramDlg = this;
  return TRUE;
}

void CProgramDlg::SetupGrid() { InitGrid(); }

void CProgramDlg::InitGrid() {
  m_Grid.SetRowCount(kRows);
  m_Grid.SetFixedRowCount(1);
  m_Grid.SetColumnCount(2);
  m_Grid.SetFixedColumnCount(1);
  m_Grid.SetColumnWidth(1, 262);
  m_Grid.AllowRowResize(FALSE);
  m_Grid.SetOneRowSelection(TRUE);
  m_Grid.AllowEditing(FALSE);
  // The heading row gets the same format as the rest: centred, on one line, with an ellipsis where
  // a name is too long.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 2; ++c) {
      GRID_ITEM item;
      item.row = r;
      item.col = c;
      item.mask = GRID_MASK_TEXT | GRID_MASK_FORMAT;
      item.format = kCellFormat;
      m_Grid.SetItem(&item);
    }
  }
  m_Grid.SetItemText(0, 0, "No.");
  m_Grid.SetItemText(0, 1, "Name");
  // Selects the whole first preset row, from column 0 to the last column.
  m_Grid.SetSelectedRange(1, 0, 1, m_Grid.GetColumnCount() - 1, FALSE);
  m_Grid.EnsureVisible(1, 0);
  m_Grid.SetGridLineColour(0xFF9933);
  m_Grid.SetFont(&g_fontArial16);
  // The fit comes after the font and the column width, since it works from the sizes they leave.
  FitGrid();
}

// The rows keep the height of the dialog's font and the number column its width, at which
// the heading and six rows overrun the template's grid and the names run past its right
// edge: each row takes at most an equal share of the height and the number column what the
// names leave, so that everything shows whole and no scroll bar is left.
void CProgramDlg::FitGrid() {
  CRect rc;
  m_Grid.GetClientRect(&rc);
  const DWORD dwStyle = m_Grid.GetStyle();
  // A visible scroll bar has already been taken off the client area. Its size is added back,
  // because the bars are hidden below.
  if (dwStyle & WS_VSCROLL) rc.right += ::GetSystemMetrics(SM_CXVSCROLL);
  if (dwStyle & WS_HSCROLL) rc.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
  // With seven rows in a height of 175 each may take 25 pixels; lower rows keep their height.
  const int nShare = rc.Height() / kRows;
  for (int r = 0; r < kRows; ++r)
    if (m_Grid.GetRowHeight(r) > nShare) m_Grid.SetRowHeight(r, nShare);
  // In a width of 300 the 262 of the name column leave 38 for the numbers.
  const int nNumber = rc.Width() - m_Grid.GetColumnWidth(1);
  if (m_Grid.GetColumnWidth(0) > nNumber) m_Grid.SetColumnWidth(0, nNumber);
  // The grid measures its ranges only while a whole column shows, which a bar set up for
  // the old sizes prevents: it goes first.
  ::ShowScrollBar(m_Grid.GetSafeHwnd(), SB_BOTH, FALSE);
  m_Grid.UpdateScrollBars();
}

void CProgramDlg::FillPresetNames() {
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
    m_strName = StoredName(p);
    m_Grid.SetItemText(p, 1, m_strName);
    CString strNumber;
    strNumber.Format("%d", p);
    m_Grid.SetItemText(p, 0, strNumber);
  }
  // The focus starts on preset 1, so the action button has a row to work on before the user picks
  // one.
  m_Grid.SetFocusCell(1, 1);
  ApplyModeTexts();
  Invalidate(TRUE);
}

void CProgramDlg::ApplyModeTexts() {
  m_Grid.AllowEditing(FALSE);
  // A mode outside the table is treated as loading, the same choice that ModeCell and RunMode
  // make.
  const ModeText &t = kModes[m_nMode >= 0 && m_nMode <= MODE_DELETE ? m_nMode : MODE_LOAD];
  SetWindowText(g_bChinese ? t.pszTitleCn : t.pszTitleEn);
  m_btnAction.SetWindowText(g_bChinese ? t.pszActionCn : t.pszActionEn);
  m_Grid.SetItemText(0, 0, g_bChinese ? "序号" : "No.");
  m_Grid.SetItemText(0, 1, g_bChinese ? "场景名" : "Preset");
  m_btnQuit.SetWindowText(g_bChinese ? "退出" : "Quit");
}

// Returns a reference, so that OnAction and OnGridDblClick can store the chosen cell through it.
GRID_CELL_ID &CProgramDlg::ModeCell() {
  if (m_nMode == MODE_SAVE_AS)
    return m_cellSaveAs;
  return m_nMode == MODE_DELETE ? m_cellDelete : m_cellLoad;
}

GRID_CELL_ID CProgramDlg::NotifiedCell(const NMHDR *pNotify) {
  // The grid sends its notifications with a GRID_NOTIFY, which begins with the plain header, so
  // the pointer can be cast back to reach the row and column.
  const GRID_NOTIFY *p = reinterpret_cast<const GRID_NOTIFY *>(pNotify);
  return GRID_CELL_ID(p->row, p->col);
}

// The mode's action on the row of the mode's cell.
void CProgramDlg::RunMode() {
  const int nRow = ModeCell().row;
  if (!IsValidRow(nRow))
    return;
  // m_nPreset must be set before SaveAs, which takes its target from there; the other two actions
  // get the row as an argument.
  m_nPreset = nRow;
  if (m_nMode == MODE_SAVE_AS)
    SaveAs();
  else if (m_nMode == MODE_DELETE)
    DeletePreset(nRow);
  else
    LoadPreset(nRow);
}

void CProgramDlg::OnAction() {
  // The button works on the focused cell, recorded first because RunMode reads the row from the
  // mode's cell.
  ModeCell() = m_Grid.GetFocusCell();
  RunMode();
}

void CProgramDlg::OnGridDblClick(NMHDR *pNotify, LRESULT *pResult) {
  ModeCell() = NotifiedCell(pNotify);
  // Posted and not called, so the action, which may open a dialog, starts after the grid has
  // finished with its own notification.
  PostMessage(kModes[m_nMode >= 0 && m_nMode <= MODE_DELETE ? m_nMode : MODE_LOAD].nRequest);
  *pResult = 0;
}

void CProgramDlg::OnGridEndEdit(NMHDR *pNotify, LRESULT *pResult) {
  // A finished label edit leads to a save whatever the mode is, again by a posted message.
  m_cellSaveAs = NotifiedCell(pNotify);
  PostMessage(WM_PRESET_SAVE_AS_REQUEST);
  *pResult = 0;
}

void CProgramDlg::OnGridDeleteKey(NMHDR *, LRESULT *pResult) {
  // This runs at once, without a message, and stores the cell because DeletePreset takes the row
  // to refresh from it.
  m_cellDelete = m_Grid.GetFocusCell();
  if (IsValidRow(m_cellDelete.row)) {
    m_nPreset = m_cellDelete.row;
    DeletePreset(m_cellDelete.row);
  }
  *pResult = 0;
}

LRESULT CProgramDlg::OnSaveAsRequest(WPARAM, LPARAM) {
  // The row is tested again here, as the message may come from a double click on any cell, the
  // heading included.
  if (IsValidRow(m_cellSaveAs.row)) {
    m_nPreset = m_cellSaveAs.row;
    SaveAs();
  }
  return 0;
}

LRESULT CProgramDlg::OnLoadRequest(WPARAM, LPARAM) {
  if (IsValidRow(m_cellLoad.row)) {
    m_nPreset = m_cellLoad.row;
    LoadPreset(m_cellLoad.row);
  }
  return 0;
}

LRESULT CProgramDlg::OnDeleteRequest(WPARAM, LPARAM) {
  if (IsValidRow(m_cellDelete.row)) {
    m_nPreset = m_cellDelete.row;
    DeletePreset(m_cellDelete.row);
  }
  return 0;
}

// The popup's commands act in their enable test, which runs once per chosen command.
void CProgramDlg::OnUpdateSaveAs(CCmdUI *) {
  // The cell under the right click is taken, not the focused one. The handler is called directly
  // with empty arguments, which it ignores.
  m_cellSaveAs = m_Grid.GetRightClickCell();
  OnSaveAsRequest(0, 0);
}

void CProgramDlg::OnUpdateLoad(CCmdUI *) {
  m_cellLoad = m_Grid.GetRightClickCell();
  OnLoadRequest(0, 0);
}

void CProgramDlg::OnUpdateDelete(CCmdUI *) {
  m_cellDelete = m_Grid.GetRightClickCell();
  OnDeleteRequest(0, 0);
}

void CProgramDlg::SaveAs() {
  CSaveDlg dlg(this);
  dlg.m_nPreset = m_nPreset;
  // Leaving the dialog any other way than by OK keeps both the stored name and the grid as they
  // are.
  if (dlg.DoModal() != IDOK)
    return;
  m_strName = dlg.m_strName;
  StorePresetName();
}

void CProgramDlg::StorePresetName() {
  // The row takes the new name only after the view has accepted it; a refusal leaves the grid
  // untouched.
  if (!m_pView || !m_pView->StoreMachinePreset(m_nPreset, m_strName, FALSE))
    return;
  if (m_cellSaveAs.row >= 0)
    m_Grid.SetItemText(m_cellSaveAs.row, 1, m_strName);
  m_Grid.Invalidate();
}

void CProgramDlg::LoadPreset(int nPreset) {
  if (m_pView)
    m_pView->LoadMachinePreset(nPreset);
}

void CProgramDlg::DeletePreset(int nPreset) {
  // The row recorded for the deletion is refreshed; the preset number stands in when none was
  // recorded.
  const int nRow = m_cellDelete.row >= 0 ? m_cellDelete.row : nPreset;
  // A refused deletion skips only the clearing of m_strName. The cell is rewritten from the stored
  // name in both cases.
  if (m_pView && m_pView->DeleteMachinePreset(nPreset))
    m_strName.Empty();
  // The Delete key emptied the cell before the question: it shows what is stored now.
  m_Grid.SetItemText(nRow, 1, StoredName(nPreset));
  m_Grid.Invalidate();
}

BOOL CProgramDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    // Enter and Esc neither act nor close; other keys go to the grid as they are.
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
      SetFocus();
      return TRUE;
    }
    // Returning FALSE without calling CDialog keeps its key navigation away from keys such as the
    // arrows and Delete, which the grid needs.
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

HBRUSH CProgramDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  // The base call comes first and its brush serves every control; only the dialog's own background
  // gets the shared brush, which stays owned by g_brushDlg.
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (nCtlColor == CTLCOLOR_DLG)
    return static_cast<HBRUSH>(g_brushDlg.GetSafeHandle());
  return hbr;
}
