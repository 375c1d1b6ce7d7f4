// The machine-preset manager (template 170): the names of the processor's six stored
// presets in a grid, and one action by mode on a row: load it, save the current data
// into it under a new name, or delete its name. The device work goes through the view.
#pragma once
#include "framework/win/Afx.h"
#include "grid/win/ComboGridCtrl.h"

class CPageHost;
class CCmdUI;

class CProgramDlg : public CDialog {
 public:
  enum { IDD = 170 };
  enum { MODE_LOAD = 0, MODE_SAVE_AS = 1, MODE_DELETE = 2 };
  explicit CProgramDlg(CWnd *pParent = nullptr);
  ~CProgramDlg() override;

  CPageHost *m_pView = nullptr;
  int m_nMode = MODE_LOAD;

  BOOL PreTranslateMessage(MSG *pMsg) override;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void OnAction();
  void OnGridEndEdit(NMHDR *pNotify, LRESULT *pResult);
  void OnGridDblClick(NMHDR *pNotify, LRESULT *pResult);
  void OnGridDeleteKey(NMHDR *pNotify, LRESULT *pResult);
  LRESULT OnSaveAsRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoadRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteRequest(WPARAM wParam, LPARAM lParam);
  void OnUpdateSaveAs(CCmdUI *pCmdUI);
  void OnUpdateLoad(CCmdUI *pCmdUI);
  void OnUpdateDelete(CCmdUI *pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void SetupGrid();
  void InitGrid();
  void FitGrid();
  void FillPresetNames();
  void ApplyModeTexts();
  GRID_CELL_ID &ModeCell();
  void RunMode();
  void SaveAs();
  void LoadPreset(int nPreset);
  void DeletePreset(int nPreset);
  void StorePresetName();
  static bool IsValidRow(int nRow) { return nRow >= 1 && nRow <= 6; }
  static GRID_CELL_ID NotifiedCell(const NMHDR *pNotify);

  CButton m_btnQuit;
  CButton m_btnAction;
  CComboGridCtrl m_Grid;
  int m_nPreset = 1;
  CString m_strName;
  GRID_CELL_ID m_cellSaveAs;
  GRID_CELL_ID m_cellLoad;
  GRID_CELL_ID m_cellDelete;
};

// The dialog, set while it is open.
extern CProgramDlg *g_pProgramDlg;
