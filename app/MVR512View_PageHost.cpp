// What the pages ask of the view: the application's link tables and the progress dialog.
#include "app/MVR512View.h"

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "model/Globals.h"

namespace {

// The tables stay with the application object; none while no application runs.
CMVR512App *App() { return dynamic_cast<CMVR512App *>(AfxGetApp()); }

}  // namespace

BOOL CMVR512View::IsProgressShown() const {
  return g_pDisplayDlg && g_pDisplayDlg->GetSafeHwnd() && g_pDisplayDlg->IsWindowVisible();
}

int *CMVR512View::LinkTable(int nTable) {
  CMVR512App *pApp = App();
  if (!pApp)
    return nullptr;
  switch (nTable) {
  case 1:
    return pApp->m_nLinkTable1;
  case 2:
    return pApp->m_nLinkTable2;
  case 3:
    return pApp->m_nLinkTable3;
  case 4:
    return pApp->m_nLinkTable4;
  default:
    return nullptr;
  }
}

OutLinkState *CMVR512View::OutLinkStates() {
  CMVR512App *pApp = App();
  return pApp ? pApp->m_OutLinkState : nullptr;
}

int CMVR512View::FindFreeLinkSlot() const {
  const CMVR512App *pApp = App();
  return pApp ? pApp->FindFreeLinkSlot() : 0;
}
