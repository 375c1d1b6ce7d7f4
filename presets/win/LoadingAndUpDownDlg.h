// CLoadingAndUpDownDlg: the cloud share window. A skinned popup with a close button and a
// tab control holding two pages in one place: the login page and the upload page. The
// upload page shows when a login has succeeded in this run of the program.
#pragma once
#include "controls/BitButton.h"
#include "controls/EnTabCtrl.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Dialog.h"
#include "presets/win/LoadingDlg.h"
#include "presets/win/UpDownDataDlg.h"

#include <functional>

class CPageHost;

class CLoadingAndUpDownDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 1355 };
  explicit CLoadingAndUpDownDlg(CWnd *pParent = nullptr);
  ~CLoadingAndUpDownDlg() override;

  CPageHost *m_pView = nullptr;  // the owning view, written before each opening
  // The view's user settings, reloaded by the login page and saved after a login.
  std::function<void()> m_fnLoadSettings;
  std::function<void()> m_fnSaveSettings;
  // The initial name of the preset-file dialog (the view's preset pattern).
  CString m_strPresetPattern;
  CEnTabCtrl m_tab;       // 2936
  CBitButton m_btnClose;  // 2773
  CBitmap m_bmpBack;      // 1332
  CLoadingDlg m_dlgLogin;
  CUpDownDataDlg m_dlgUpload;

  // Resets the upload page's catalogue and ends the window (close button, Cancel, a
  // successful submission).
  void CloseWindow();
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  void OnPaint();
  void OnCloseButton();
  // Enter and Escape must not close it: its close button does.
  void OnOK() override {}
  void OnCancel() override {}
};
