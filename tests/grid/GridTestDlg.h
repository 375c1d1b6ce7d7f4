// The grid test dialog: binds its two grids from the template and records what they
// tell it (notifications and commands).
#pragma once

#include "framework/win/Dialog.h"
#include "grid/win/ComboGridCtrl.h"

#include <vector>

struct GridReport {
  UINT message;  // WM_NOTIFY or WM_COMMAND
  UINT id;       // control or command id
  int code;      // notification code (WM_COMMAND: the high word)
  int row, col;  // the cell of a grid notification
};

class CGridTestDlg : public CDialog {
 public:
  CGridTestDlg();

  CComboGridCtrl m_presetGrid;
  CGridCtrl m_editGrid;
  std::vector<GridReport> m_reports;

  // The machine-preset manager's set-up of its grid, with these names and headings.
  void SetUpPresetGrid(const char *const names[6], const char *numberHeading, const char *nameHeading);
  // An editable grid of rows x cols with one fixed row and column, drag and drop on.
  void SetUpEditGrid(int rows, int cols);
  int CountReports(UINT message, int code) const;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CFont m_font;
};
