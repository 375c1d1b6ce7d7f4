// The view's menu buttons and the commands of their popups. As the popups' commands
// come as menu commands, each does its work in its enable test, which runs once when
// the command arrives.
#include "app/MVR512View.h"

#include "app/VersionDlg.h"
#include "framework/win/CmdUI.h"

void CMVR512View::OnSystemMenuButton() {
  CMenu *pPopup = m_SystemMenu.GetSubMenu(0);
  if (!pPopup)
    return;
  CRect rc;
  m_btnSystemMenu.GetWindowRect(&rc);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

void CMVR512View::OnUpdateLanguage(CCmdUI *) {
  ToggleLanguage(TRUE);
}

void CMVR512View::OnUpdateVersion(CCmdUI *) {
  CVersionDlg dlg;
  dlg.DoModal();
}
