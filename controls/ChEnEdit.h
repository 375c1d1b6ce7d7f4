// CChEnEdit: the mixed Chinese and English name field. It keeps double-byte characters at
// even byte positions of the device's name field by putting a space before one that would
// start at an odd position.
#pragma once
#include "framework/win/Edit.h"

class CChEnEdit : public CEdit {
  DECLARE_MESSAGE_MAP()

 public:
  CChEnEdit() = default;
  ~CChEnEdit() override;

  void EnableDbcsAlign(BOOL bEnable) { m_bAlign = bEnable; }

 protected:
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKillFocus(CWnd *pNewWnd);

 private:
  int CaretLineBytes() const;

  BOOL m_bAlign = TRUE;
};
