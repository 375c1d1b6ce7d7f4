// The main view: the cloud share window behind the upload button.
#include "app/MVR512View.h"

void CMVR512View::OnCloudButton() {
  m_CloudDlg.m_pView = this;
  m_CloudDlg.m_pParentWnd = this;
  m_CloudDlg.m_fnLoadSettings = [this] { LoadUserSettings(); };
  m_CloudDlg.m_fnSaveSettings = [this] { SaveUserSettings(); };
  m_CloudDlg.m_strPresetPattern = m_szDataFilter[2];
  m_CloudDlg.DoModal();
}
