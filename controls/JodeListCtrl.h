// CJodeListCtrl: a list control whose mouse handlers swallow the clicks and moves;
// it keeps three colours that nothing reads.
#pragma once
#include "framework/win/ListCtrl.h"

class CJodeListCtrl : public CListCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  CJodeListCtrl() = default;
  ~CJodeListCtrl() override = default;
  void Refresh() {}

  DWORD m_clrText = 0xFF000000;
  DWORD m_clrBack = 0xFF000000;
  DWORD m_clrSelect = 0xFF000000;

 protected:
  void OnLButtonDown(UINT, CPoint) {}
  void OnLButtonDblClk(UINT, CPoint) {}
  void OnMouseMove(UINT, CPoint) {}
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
};
