// The dialogs that no menu or button of the program opens: their openers on the view.
// Each runs its dialog modally and hands back what the dialog answered.
#include "app/MVR512View.h"

#include "legacy/AddSet_Dlg.h"
#include "legacy/Adv_Seting.h"
#include "legacy/CH_Link_Dlg.h"
#include "legacy/ChangeGroupNum.h"
#include "legacy/ConnectDlg.h"
#include "legacy/DataViewDlg.h"

void CMVR512View::ShowParameterList() {
  CDataViewDlg *pDlg = new CDataViewDlg(nullptr);
  pDlg->m_pData = m_pKtvData;
  pDlg->DoModal();
  delete pDlg;
}

INT_PTR CMVR512View::ShowConnectDialog() {
  CConnectDlg dlg(this);
  dlg.m_strPort = m_strComPort;
  dlg.m_fnEnumPorts = m_fnEnumComPorts;
  const INT_PTR nResult = dlg.DoModal();
  if (nResult == IDOK) m_strComPort = dlg.GetPortName();
  return nResult;
}

int CMVR512View::AskChannelLinkSource(int nPair) {
  CCH_Link_Dlg dlg(this);
  dlg.m_nPair = nPair;
  return dlg.DoModal() == IDOK ? dlg.m_nApplyFrom : -1;
}

int CMVR512View::AskLinkGroup(const BOOL bEnable[4]) {
  CChangeGroupNum dlg(this);
  dlg.m_bEnableGroup1 = bEnable[0];
  dlg.m_bEnableGroup2 = bEnable[1];
  dlg.m_bEnableGroup3 = bEnable[2];
  dlg.m_bEnableGroup4 = bEnable[3];
  dlg.DoModal();
  return dlg.m_nGroup;
}

BOOL CMVR512View::ShowQuickSettings() {
  CAddSet_Dlg dlg(this);
  dlg.m_pView = this;
  return dlg.DoModal() == IDOK && dlg.m_bSettingsUnlocked;
}

INT_PTR CMVR512View::ShowAdvancedSettings() {
  CAdv_Seting dlg(this);
  dlg.m_pView = this;
  dlg.m_pData = m_pKtvData;
  return dlg.DoModal();
}
