/*
 * Takes the click without calling Default() and sends the parent a command.
 */
#include "legacy/Adv_ComBox.h"

BEGIN_MESSAGE_MAP(CAdv_ComBox, CComboBox)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CAdv_ComBox::OnLButtonDown(UINT, CPoint) {
  if (CWnd *pParent = GetParent()) pParent->SendMessage(WM_COMMAND, SOURCE_MENU_COMMAND, 0);
}
