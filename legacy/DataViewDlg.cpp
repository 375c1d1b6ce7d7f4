#include "legacy/DataViewDlg.h"

#include "controls/ShellGlobals.h"
#include "framework/TextConv.h"
#include "framework/win/DBException.h"
#include "framework/win/Database.h"
#include "legacy/ListCtrlPrint.h"
#include "legacy/ParameterTable.h"
#include "legacy/WorkbookSql.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "res/resource.h"

#include <windows.h>
#include <odbcinst.h>

#include <cwchar>
#include <string>

BEGIN_MESSAGE_MAP(CDataViewDlg, CDialog)
  ON_BN_CLICKED(IDC_DATAVIEW_PRINT, OnPrintList)
  ON_BN_CLICKED(IDC_DATAVIEW_EXPORT, OnExportExcel)
END_MESSAGE_MAP()

CDataViewDlg::CDataViewDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CDataViewDlg::~CDataViewDlg() = default;

void CDataViewDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DATAVIEW_EXPORT, m_btnExport);
  DDX_Control(pDX, IDC_DATAVIEW_PRINT, m_btnPrint);
  DDX_Control(pDX, IDC_DATAVIEW_LIST, m_List);
}

BOOL CDataViewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_strPrint = g_bChinese ? "打印" : "Print";
  m_strExport = g_bChinese ? "导出Excel" : "Export Excel";
  ParameterTable::LabelSource(g_bChinese, m_strLabelSource);
  for (int i = 0; i < ParameterTable::COLUMN_COUNT; ++i) m_strHeading[i] = ParameterTable::Heading(g_bChinese, i);
  SetWindowText(g_bChinese ? "参数值显示" : "Report");
  m_btnPrint.SetWindowText(m_strPrint);
  m_btnExport.SetWindowText(m_strExport);
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_List.SetBkColor(RGB(0xF7, 0xF7, 0xFF));
  m_List.SetTextBkColor(RGB(0xF7, 0xF7, 0xFF));
  m_List.SetTextColor(RGB(0, 0, 255));
  m_strRowLabel.Copy(m_strLabelSource);
  // The list is filled as the dialog opens, so that it shows, prints and exports values.
  FillValues();
  return TRUE;
}

void CDataViewDlg::FillValues() {
  m_List.DeleteAllItems();
  while (m_List.SendMessage(LVM_DELETECOLUMN, 0)) {
  }
  for (int c = 0; c < ParameterTable::COLUMN_COUNT; ++c)
    m_List.InsertColumn(c, m_strHeading[c], LVCFMT_CENTER, ParameterTable::ColumnWidth(c), -1);
  for (int r = 0; r < ParameterTable::ROW_COUNT && r < m_strRowLabel.GetSize(); ++r)
    m_List.InsertItem(r, m_strRowLabel[r]);
  if (!m_pData) return;
  ParameterTable::FillValues(*m_pData, [this](int nRow, int nColumn, const CString &s) {
    m_List.SetItemText(nRow, nColumn, s);
  });
}

BOOL CDataViewDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  const NMHDR *pHdr = reinterpret_cast<const NMHDR *>(lParam);
  if (pHdr && (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW)) {
    if (pResult) *pResult = 1;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDataViewDlg::OnExportExcel() {
  if (g_nEditMode == 1 || g_nEditMode == 2) ExportListToWorkbook(m_List, "LB410");
}

CString CDataViewDlg::FindExcelDriver() {
  wchar_t szBuf[2000] = {};
  WORD cbOut = 0;
  if (!SQLGetInstalledDriversW(szBuf, 2000, &cbOut)) return CString();
  // The names as UTF-8, each still ending with its zero.
  std::string list;
  for (const wchar_t *p = szBuf; *p && p < szBuf + 2000; p += wcslen(p) + 1)
    list += std::string(WideToUtf8(p).GetString()) + '\0';
  list += '\0';
  return WorkbookSql::FindDriverIn(list.data(), static_cast<int>(list.size()));
}

BOOL CDataViewDlg::CreateFoldersOnPath(const CString &strPath, BOOL bIsFile) {
  for (int i = strPath.Find('\\', 1); i > 0; i = strPath.Find('\\', i + 1))
    ::CreateDirectoryW(Utf8ToWide(strPath.Left(i)).c_str(), nullptr);
  if (!bIsFile) ::CreateDirectoryW(Utf8ToWide(strPath).c_str(), nullptr);
  return ::GetFileAttributesW(Utf8ToWide(strPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

BOOL CDataViewDlg::ChooseExportFile(CString &strFile) {
  const CString strInitial = CString(g_szStartDir) + "\\MusicFile\\LB410";
  // A save dialog for a new workbook: the file need not exist yet.
  CFileDialog dlg(FALSE, nullptr, strInitial, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "Excel(*.xls)|*.xls||", this);
  const std::wstring title = Utf8ToWide(g_bChinese ? "导出" : "Load");
  dlg.m_ofn.lpstrTitle = title.c_str();
  dlg.m_ofn.nFilterIndex = 1;
  if (dlg.DoModal() != IDOK) return FALSE;
  strFile = dlg.GetPathName();
  // An existing file stays until a complete export replaces it.
  CreateFoldersOnPath(strFile, TRUE);
  return TRUE;
}

namespace {

void ShowExportFailure() {
  AfxMessageBox(g_bChinese ? "导出失败，原文件未改变!" : "Export failed! The file was not changed.");
}

BOOL WriteTable(CDatabase &db, CListCtrl &list, const CString &strTable) {
  CStringArray names;
  CString strHeading;
  for (int c = 0; list.GetColumnHeading(c, strHeading); ++c) {
    // A column without a heading still needs a name in the table.
    if (strHeading.IsEmpty()) strHeading.Format("Column%d", c + 1);
    names.Add(strHeading);
  }
  try {
    db.ExecuteSQL(WorkbookSql::CreateTable(strTable, names));
    for (int r = 0; r < list.GetItemCount(); ++r) {
      CStringArray values;
      for (int c = 0; c < names.GetSize(); ++c) values.Add(list.GetItemText(r, c));
      db.ExecuteSQL(WorkbookSql::InsertRow(strTable, names, values));
    }
  } catch (const CDBException &) {
    return FALSE;
  }
  return TRUE;
}

// Writes the table into strPart; TRUE when the driver took every statement.
BOOL ExportInto(const CString &strDriver, const CString &strPart, CListCtrl &list, const CString &strTable) {
  CDatabase db;
  if (!db.OpenEx(WorkbookSql::ConnectText(strDriver, strPart), CDatabase::noOdbcDialog)) {
    db.Close();
    return FALSE;
  }
  const BOOL bWritten = WriteTable(db, list, strTable);
  db.Close();
  return bWritten;
}

}  // namespace

void CDataViewDlg::ExportListToWorkbook(CListCtrl &list, const CString &strTable) {
  if (list.GetItemCount() <= 0) return;
  const CString strDriver = FindExcelDriver();
  if (strDriver.IsEmpty()) return;
  CString strFile;
  if (!ChooseExportFile(strFile)) return;
  // The export goes to a file beside the chosen one, which it replaces only when complete:
  // a failure leaves an existing workbook as it was.
  const std::wstring part = Utf8ToWide(WorkbookSql::PartFileFor(strFile));
  ::DeleteFileW(part.c_str());  // left over from an export that was cut short
  BOOL bDone = ::GetFileAttributesW(part.c_str()) == INVALID_FILE_ATTRIBUTES &&
               ExportInto(strDriver, WorkbookSql::PartFileFor(strFile), list, strTable);
  bDone = bDone && ::MoveFileExW(part.c_str(), Utf8ToWide(strFile).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (bDone) return;
  ::DeleteFileW(part.c_str());
  ShowExportFailure();
}

void CDataViewDlg::OnPrintList() {
  CListCtrlPrint *pJob = new CListCtrlPrint;
  pJob->m_pList = &m_List;
  pJob->m_strHeader = "Parameter report\r\n";
  pJob->m_strFooter = "End of report\r\n";
  pJob->m_strPageFormat = "Page %d of %d";
  // Nineteen columns in the 8-point row font fit across a page only on its long side.
  pJob->m_nOrientation = DMORIENT_LANDSCAPE;
  pJob->DoPrint();
  delete pJob;
}
