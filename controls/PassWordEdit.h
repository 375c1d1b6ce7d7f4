// CPassWordEdit: the password field of the password dialog: letters and digits only.
#pragma once
#include "framework/win/Edit.h"

class CPassWordEdit : public CEdit {
  DECLARE_MESSAGE_MAP()

 public:
  CPassWordEdit() = default;
  ~CPassWordEdit() override;

 protected:
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
};
