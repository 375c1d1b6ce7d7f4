// CInPlaceListEdit: the edit field of a drop-down cell editor. It hands the keys that end
// an edit to its list and ends the edit when it loses the focus.
#pragma once

#include "framework/win/Edit.h"

class CInPlaceList;

class CInPlaceListEdit : public CEdit {
  DECLARE_MESSAGE_MAP()

 public:
  explicit CInPlaceListEdit(CInPlaceList *pList) : m_pList(pList) {}
  ~CInPlaceListEdit() override = default;
  BOOL PreTranslateMessage(MSG *pMsg) override;

 protected:
  void OnKillFocus(CWnd *pNewWnd);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  CInPlaceList *m_pList;
};
