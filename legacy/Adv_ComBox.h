// The source box of the advanced settings dialog: a combo box whose list never opens; a
// click on it asks the parent for the source menu (command 2729) instead.
#pragma once
#include "framework/win/ComboBox.h"

class CAdv_ComBox : public CComboBox {
  DECLARE_MESSAGE_MAP()

 public:
  static const int SOURCE_MENU_COMMAND = 2729;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point);
};
