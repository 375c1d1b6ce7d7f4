// CEnTabCtrl: the program's tab look: flat tabs with colour, gradient, icons and
// ellipsised text, switched by look flags that every instance shares (g_dwTabLook).
#pragma once
#include "controls/BaseTabCtrl.h"
#include "controls/logic/TabLook.h"
#include "framework/win/Font.h"

class CDC;

// Shortens the text in place with an end ellipsis to fit the width; returns the extent.
CSize FitTabText(CString &strText, CDC *pDC, int nWidth);

class CEnTabCtrl : public CBaseTabCtrl {
 public:
  CEnTabCtrl();
  ~CEnTabCtrl() override;

  static void EnableCustomLook(BOOL bEnable, DWORD dwLook);

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void DrawMainBorder(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void DrawItemBorder(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  COLORREF GetTabColor(BOOL bSelected) override;
  COLORREF GetTabTextColor(BOOL bSelected) override;

  int GetLastDrawn() const { return m_nLastDrawn; }

 private:
  TabColorContext Context() const;

  int m_nLastDrawn = TAB_PLAIN_INDEX;
  CFont m_Font;
};
