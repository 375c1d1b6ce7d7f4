// The advanced settings panel (g_pAdvDlg), which the running program never creates: for
// now only the members the link code calls, behind its null-checked pointer.
#pragma once
#include "framework/win/Dialog.h"

class CAdv_Seting : public CDialog {
public:
  void EnableFactoryButton(BOOL) {}  // the panel's Wi-Fi factory-reset button
  void ShowNetSettings() {}          // g_strDevAddr and g_nNetPort in its fields
};
