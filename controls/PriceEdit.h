// CPriceEdit: the price field of the preset upload page: digits, one decimal point and a
// leading minus sign.
#pragma once
#include "framework/win/Edit.h"

class CPriceEdit : public CEdit {
  DECLARE_MESSAGE_MAP()

 public:
  CPriceEdit() = default;
  ~CPriceEdit() override;

 protected:
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
};
