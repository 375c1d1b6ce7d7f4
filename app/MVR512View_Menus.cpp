// The view's menu buttons and the commands of their popups. As the popups' commands
// come as menu commands, each does its work in its enable test, which runs once when
// the command arrives (the popups open without asking for states).
#include "app/MVR512View.h"

#include "app/CurSYSDlg.h"
#include "app/InputNoise.h"
#include "controls/MessageBox.h"
#include "controls/ShellGlobals.h"
#include "app/VersionDlg.h"
#include "framework/TextConv.h"
#include "framework/win/CmdUI.h"

#include <shellapi.h>

namespace {

// Positions of "Load All Presets" and "Save All Presets" in the preset popup: offline
// they cannot be chosen but are drawn as usual.
const UINT kWholeDeviceItems[] = {3, 4};
const UINT kPresetItemCount = 5;

const char kNoHelpCn[] = "没有发现帮助文件!";
const char kNoHelpEn[] = "Not find help file!";
const char kHelpCaptionCn[] = "帮助";
const char kHelpCaptionEn[] = "Help";
const UINT kHelpBoxType = 6;

void TrackUnder(CMenu *pPopup, CWnd &button, CWnd *pOwner) {
  CRect rc;
  button.GetWindowRect(&rc);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, pOwner);
}

}  // namespace

void CMVR512View::OnPresetButton() {
  if (RefuseWhileLocked())
    return;
  CMenu *pPopup = m_PresetMenu.GetSubMenu(0);
  if (!pPopup)
    return;
  for (UINT i = 0; i < kPresetItemCount; ++i)
    pPopup->EnableMenuItem(i, MF_BYPOSITION | MF_ENABLED);
  if (!m_bConnected) {
    for (UINT nPos : kWholeDeviceItems)
      pPopup->EnableMenuItem(nPos, MF_BYPOSITION | MF_DISABLED);
  }
  TrackUnder(pPopup, m_btnPresetMenu, this);
}

void CMVR512View::OnSystemMenuButton() {
  if (CMenu *pPopup = m_SystemMenu.GetSubMenu(0))
    TrackUnder(pPopup, m_btnSystemMenu, this);
}

// Button 8803 is hidden; nothing shows it.
void CMVR512View::OnSystemButton() {
  CCurSYSDlg dlg(this);
  dlg.SetData(m_pKtvData);
  dlg.DoModal();
}

void CMVR512View::OnUpdateLanguage(CCmdUI *) {
  ToggleLanguage(TRUE);
}

void CMVR512View::OnUpdateVersion(CCmdUI *) {
  CVersionDlg dlg;
  dlg.DoModal();
}

void CMVR512View::OnUpdateMixParameters(CCmdUI *) {
  CInputNoise dlg(this);
  dlg.SetView(this);
  dlg.SetData(m_pKtvData);
  dlg.DoModal();
}

void CMVR512View::OnUpdateHelp(CCmdUI *) {
  const std::wstring strFile = Utf8ToWide(g_bChinese ? g_szHelpFileCn : g_szHelpFileEn);
  const HINSTANCE hResult = ::ShellExecuteW(nullptr, L"open", strFile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(hResult) > 32)
    return;
  CMessageBox box(g_bChinese ? kNoHelpCn : kNoHelpEn, kHelpBoxType, g_bChinese ? kHelpCaptionCn : kHelpCaptionEn, 0);
  box.DoModal();
}
