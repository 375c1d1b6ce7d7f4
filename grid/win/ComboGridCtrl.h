// CComboGridCtrl: a grid in which chosen columns carry a list of allowed texts. A cell of
// such a column edits through a drop-down list, and a text that is not one of the
// column's options is refused for its normal cells.
#pragma once

#include "grid/GridColumnOptions.h"
#include "grid/win/GridCtrl.h"

class CComboGridCtrl : public CGridCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  CComboGridCtrl() : CGridCtrl(0, 0, 0, 0) {}
  ~CComboGridCtrl() override = default;

  BOOL SetColumnOptions(int col, const std::vector<CString> &options);
  int FindColumnOptions(int col) const { return m_columnOptions.Find(col); }
  BOOL SelectColumnOption(int row, int col, int option);
  void SetListStyle(DWORD style) { m_listStyle = style; }

  using CGridModel::SetItem;
  BOOL SetItemText(int row, int col, const char *text) override;
  virtual BOOL SetItem(GRID_ITEM *pItem);
  void CreateInPlaceEditControl(const CRect &rect, DWORD style, UINT nID, int row, int col, const char *text,
                                UINT nFirstKey) override;

 private:
  BOOL Accepts(int row, int col, const CString &text) const;

  CGridColumnOptions m_columnOptions;
  DWORD m_listStyle = CBS_DROPDOWN;
};
