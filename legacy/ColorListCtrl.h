// A report list whose cells can have their own text and background colours (painted in
// its custom draw) and whose column dividers cannot be dragged.
#pragma once
#include "framework/Array.h"
#include "framework/win/ListCtrl.h"

struct CELL_COLOR {
  int nRow = -1;
  int nColumn = -1;
  COLORREF clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF clrBack = ::GetSysColor(COLOR_WINDOW);
};

class CColorListCtrl : public CListCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  CColorListCtrl() = default;
  ~CColorListCtrl() override;

  void SetCellColor(int nRow, int nColumn, COLORREF clrText, COLORREF clrBack);
  void SetRowColor(int nRow, COLORREF clrText, COLORREF clrBack);
  void ClearColors();
  BOOL DeleteAllItems();
  BOOL DeleteItem(int nRow);
  // The colours a cell is painted in (the last record naming it wins).
  void CellColors(int nRow, int nColumn, COLORREF &clrText, COLORREF &clrBack) const;
  int GetColorCount() const { return static_cast<int>(m_Colors.GetSize()); }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
  void OnCustomDraw(NMHDR *pNMHDR, LRESULT *pResult);

 private:
  void RepaintNow();
  CArray<CELL_COLOR, const CELL_COLOR &> m_Colors;
};
