// CSN_Edit: an edit whose Ctrl+A, Ctrl+C and Ctrl+V select all, copy everything and paste.
#pragma once
#include "framework/win/Edit.h"

class CSN_Edit : public CEdit {
 public:
  CSN_Edit() = default;
  ~CSN_Edit() override;

  BOOL PreTranslateMessage(MSG *pMsg) override;
};
