// The advanced settings dialog (template 675): the device's network address and port, the
// Wi-Fi module's factory defaults, the input noise threshold, the EQ curves of the auxiliary
// display and the limiter of each output with a channel list and a limiter graph. While its
// window exists g_pAdvDlg points to it, and the view keeps it up to date through it.
#pragma once
#include "controls/BitButton.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "framework/win/Afx.h"
#include "legacy/Adv_ComBox.h"
#include "legacy/ListCtrlCl.h"

class CKTV_Data;
class CKTV_OutData;
class CPageHost;

class CAdv_Seting : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 675 };
  // The numeric fields: an edit with its (hidden) spin each.
  enum Field { NOISE, THRESHOLD, THRESHOLD_VOLTS, ATTACK, RELEASE, MIX_START, MIX_ATTENUATION, MIX_RELEASE,
               SYSTEM_BYTE2, FIELD_COUNT };
  // The list has a row for every output the link marks and speaker names are kept for.
  static const int CHANNEL_ROWS = 12;
  // The release field shows the limiter's release code plus 50, as the system dialog does,
  // so that the factory code 20 lies within the field's 50..5000.
  static const int RELEASE_FIELD_OFFSET = 50;

  explicit CAdv_Seting(CWnd *pParent = nullptr);
  ~CAdv_Seting() override;

  // Set by the owner before the dialog is shown.
  CPageHost *m_pView = nullptr;
  CKTV_Data *m_pData = nullptr;

  int m_nPort = 10;             // the port field's value (data exchange)
  int m_nCurChannel = 0;        // the selected output (list row)
  CKTV_OutData *m_pCurOut = nullptr;
  CString m_strLink, m_strEdit, m_strDescription;

  // What the view calls while g_pAdvDlg is set.
  void RefreshAll();
  void UpdateSourceButton();
  void EnableFactoryButton(BOOL bEnable);
  void ShowNetSettings();

  void SelectChannel(int n);
  void SelectSource(int nMode);
  void ShowSourceMenu();
  void ApplySourceMenuTexts();
  void ShowSourceName();
  void ApplySkins();
  void LoadValues();
  void FillSpeakerNames();
  void EnableByScene();

  CNumEdit &Edit(Field f) { return m_Edit[f]; }
  CNumSpin &Spin(Field f) { return m_Spin[f]; }
  CListCtrlCl &List() { return m_List; }

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnDestroy();
  void OnSourceCommand() { ShowSourceMenu(); }
  void OnMixStart();
  void OnMixAttenuation();
  void OnMixRelease();
  void OnSystemByte2();
  void OnNoiseThreshold();
  void OnPortChange();
  void OnPortKillFocus();
  void OnApplyNetwork();
  void OnWifiDefaults();
  void OnLineSet();
  void OnThreshold();
  void OnThresholdVolts();
  void OnAttack();
  void OnRelease();
  void OnListClick(NMHDR *pNMHDR, LRESULT *pResult);
  void OnAddressChanged(NMHDR *pNMHDR, LRESULT *pResult);
  void OnUpdateSource(CCmdUI *pCmdUI);
  LRESULT OnSliderMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlMouseMove(WPARAM wParam, LPARAM lParam);

 private:
  void InitFields();
  void InitList();
  void ApplyLanguageTexts();
  void ClearLinkMarks();
  void ShowLinkMarks();
  void MarkLinkedOutputs(int nChannel);
  void SelectRow(int nRow);
  void LoadChannelLimiter();
  void SetAddressText(const CString &strAddr);
  CString GetAddressText() const;
  void SetLimitHighlights(BOOL bThreshold, BOOL bVolts);
  void SetPortText(int nPort);
  void FocusEntry(int nIndex);

  CBitmap m_bmpEn, m_bmpCn;
  CMenu m_SourceMenu;
  CWnd m_Address;  // 2739, the system's IP address control
  CNumEdit m_edtPort;
  CBitButton m_btnApply, m_btnDefaults, m_btnLineSet, m_btnQuit, m_btnSource;
  CListCtrlCl m_List;
  CCOM_EXT_LIMStatic m_Graph;
  CNumEdit m_Edit[FIELD_COUNT];
  CNumSpin m_Spin[FIELD_COUNT];
  CAdv_ComBox m_cmbSource;
  CFontStatic m_stcDescription;
};

// The dialog, set while its window exists.
extern CAdv_Seting *g_pAdvDlg;
