#include "controls/JodeListCtrl.h"

BEGIN_MESSAGE_MAP(CJodeListCtrl, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_CREATE()
END_MESSAGE_MAP()

// The list view sets itself up (its header among others) in its own WM_CREATE; a
// handler that skipped it would leave a list without columns.
int CJodeListCtrl::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
