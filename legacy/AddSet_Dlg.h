// The quick-settings panel (template 874): connection, language, recalling the stored
// presets from its mode page, and an "Advanced" button behind the settings password.
// After OK, m_bSettingsUnlocked says that the password was accepted.
#pragma once
#include "controls/BitButton.h"
#include "framework/win/Afx.h"
#include "res/resource.h"

class CPageHost;

class CAddSet_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 874 };
  static const int FIRST_BUTTON = IDC_QUICK_CONNECT, BUTTON_COUNT = 17;
  explicit CAddSet_Dlg(CWnd *pParent = nullptr);
  ~CAddSet_Dlg() override;

  CPageHost *m_pView = nullptr;  // set by the owner before the panel runs
  int m_bSettingsUnlocked = 0;
  int m_nCurPreset = 0;            // 0..9: mode button 2822 + m_nCurPreset is checked
  int m_nPage = 0;                 // 0 main page, otherwise the mode page

  void RecallPreset(int nPreset);
  void ShowPage();
  void ApplySkins();
  CBitButton &Button(int nId) { return m_btn[nId - FIRST_BUTTON]; }

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnConnection();
  void OnMinimizeButton();
  void OnCloseButton();
  void OnMode(UINT nID);
  void OnAdvanced();
  void OnModeSelection();
  void OnReturn();
  void OnLanguage();
  LRESULT OnPresetReceived(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkFailed(WPARAM wParam, LPARAM lParam);

 private:
  void SetLanguageSkins();
  void UncheckCurrentMode() { Button(2822 + m_nCurPreset).SetCheck(FALSE); }
  CBitButton m_btn[BUTTON_COUNT];  // 2819..2835
  CBitmap m_bmpModeCn, m_bmpModeEn, m_bmpMain;
};
