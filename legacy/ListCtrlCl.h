// A report list that draws its rows itself: a column, a row or one cell may carry its
// own background and text colour, rows have a set height, the header paints a gradient,
// dividers cannot be dragged and most navigation keys do nothing.
#pragma once
#include "controls/HeaderCtrlCl.h"
#include "framework/win/ListCtrl.h"

#include <vector>

class CListCtrlCl : public CListCtrl {
  DECLARE_DYNAMIC(CListCtrlCl)
  DECLARE_MESSAGE_MAP()

 public:
  struct ColorEntry {
    int nRow;
    int nColumn;
    COLORREF clr;
  };

  CListCtrlCl() = default;
  ~CListCtrlCl() override;

  int InsertColumn(int nCol, const char *lpszHeading, int nFormat, int nWidth, int nSubItem);
  BOOL ClearColumnHeadings();
  void SetRowHeight(int nHeight);
  BOOL SetTextColor(COLORREF clr);
  void SetColumnBkColor(int nColumn, COLORREF clr);
  void SetItemBkColor(int nColumn, int nRow, COLORREF clr);
  // One more cell background, keeping the others (SetItemBkColor keeps only its own).
  void AddItemBkColor(int nColumn, int nRow, COLORREF clr);
  void SetRowBkColor(int nRow, COLORREF clr);
  void SetColumnTextColor(int nColumn, COLORREF clr);
  void SetItemTextColor(int nColumn, int nRow, COLORREF clr);
  void SetRowTextColor(int nRow, COLORREF clr);
  BOOL LookupColumnBkColor(int nColumn, COLORREF &clr) const;
  BOOL LookupColumnTextColor(int nColumn, COLORREF &clr) const;
  BOOL LookupItemBkColor(int nColumn, int nRow, COLORREF &clr) const;
  BOOL LookupItemTextColor(int nColumn, int nRow, COLORREF &clr) const;
  void SetHeaderBkGradient(int r, int g, int b, int nStep);
  void SetHeaderHeightFactor(float fFactor);
  void SetHeaderTextColor(COLORREF clr);

  CHeaderCtrlCl m_Header;
  int m_nRowHeight = 0;
  COLORREF m_clrText = 0;

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;

 protected:
  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  int HeaderItemCount() const;
  static BOOL Lookup(const std::vector<ColorEntry> &list, int nColumn, int nRow, bool bCell, COLORREF &clr);
  std::vector<ColorEntry> m_ColumnBk, m_ItemBk, m_ColumnText, m_ItemText;
};
