// The parameter-value list (template 102): the parameters of every channel as a report
// list, printed page by page and exported as a workbook table through ODBC.
#pragma once
#include "framework/StringArray.h"
#include "framework/win/Afx.h"
#include "framework/win/ListCtrl.h"
#include "legacy/ParameterTable.h"

class CKTV_Data;

class CDataViewDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 102 };
  explicit CDataViewDlg(CWnd *pParent = nullptr);
  ~CDataViewDlg() override;

  void FillValues();
  void OnPrintList();
  void OnExportExcel();
  void ExportListToWorkbook(CListCtrl &list, const CString &strTable);
  static CString FindExcelDriver();
  BOOL ChooseExportFile(CString &strFile);
  static BOOL CreateFoldersOnPath(const CString &strPath, BOOL bIsFile);

  CButton m_btnExport;  // 1369
  CButton m_btnPrint;   // 1366
  CListCtrl m_List;     // 1367
  CStringArray m_strRowLabel;
  CKTV_Data *m_pData = nullptr;
  CString m_strPrint, m_strExport;
  CStringArray m_strLabelSource;
  CString m_strHeading[ParameterTable::COLUMN_COUNT];

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
};
