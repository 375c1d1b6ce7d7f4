// The firmware update dialog (template 270): the image file, the Update and Cancel
// buttons, the status line and the progress bar of the transfer. Update lists the links
// (the USB processors found and the network) and starts on the one chosen; when it
// cannot be opened at once, the poll thread asks every 500 ms for another attempt.
//
// The dialog is also where the workers' status texts and progress land: both are handed
// to its window without waiting for it.
#pragma once
#include <memory>
#include <mutex>

#include "app/ViewControls.h"
#include "controls/SxGroupBox.h"
#include "framework/win/Afx.h"
#include "framework/win/ComboBox.h"
#include "framework/win/Edit.h"
#include "framework/win/Menu.h"
#include "link/ProgressTarget.h"
#include "link/StatusTextTarget.h"

class CMessageBox;
class CUpData_Thread;

class CUpgradeDlg : public CDialog, public CStatusTextTarget, public CProgressTarget {
public:
  enum { IDD = 270 };
  explicit CUpgradeDlg(CWnd *pParent = nullptr);
  ~CUpgradeDlg() override;

  BOOL PreTranslateMessage(MSG *pMsg) override;
  // CStatusTextTarget and CProgressTarget: any thread.
  void SetStatusText(const char *pszUtf8) override;
  int GetPos() override;
  int GetUpper() override;
  void SetPos(int nPos) override;

  void FillComPorts();
  BOOL StartUsbUpdate(const char *pszPath);
  BOOL StartNetUpdate();
  CUpData_Thread *GetPollThread() const { return m_pPollThread; }
  // The dialog closed a link or ran an update or a poll: the link the user left is gone.
  BOOL TookLink() const { return m_bTookLink; }
  // The transfer has ended, done or failed: a quit question still up no longer applies
  // and is withdrawn, before the user is told how it ended.
  static void TransferEnded();

protected:
  BOOL OnInitDialog() override;
  // Every way to cancel the dialog takes its own path: the question during a transfer,
  // the link's cancel, the poll's end.
  void OnCancel() override;
  BOOL EndForOwnerClose() override;
  void DoDataExchange(CDataExchange *pDX) override;
  void OnUpdate();
  void OnBrowse();
  void OnCancelUpdate();
  void OnClose();
  void OnDestroy();
  void OnUsbItem(UINT nID);
  void OnFirstUsbItem();
  void OnNetworkItem();
  LRESULT OnPollTry(WPARAM wParam, LPARAM lParam);
  LRESULT OnPollResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

private:
  void ApplyTexts();
  void ShowLinkPopup(int nUsb, BOOL bNet, const CRect &rcButton);
  void ResetProgress();
  BOOL AskQuit();
  void PrepareQuestion();
  void DropQuestion();
  void WithdrawQuestion();
  void Close();
  void TakeLink();

  CComboBox m_cmbPorts;          // 1898
  CButton m_btnCancel;           // 1891
  CSxGroupBox m_grpFile;         // 1889
  CSxGroupBox m_grpInterface;    // 1890
  CTransparentStatic m_stcInterface;  // 1887
  CTransparentStatic m_stcTip;   // 1886
  CGradientProgressCtrl m_prgUpgrade;  // 1414
  CTransparentStatic m_stcFile;  // 1878
  CEdit m_edtPath;               // 1882
  CButton m_btnUpdate;           // 1881
  CButton m_btnBrowse;           // 1883
  CButton m_rdoUsb;              // 1798
  CButton m_rdoWifi;             // 1880
  CButton m_rdoCom;              // 1888
  int m_bOpenResult = 0;
  BOOL m_bTookLink = FALSE;
  CString m_strPortName;
  CUpData_Thread *m_pPollThread = nullptr;
  CMenu m_LinkMenu;
  static CUpgradeDlg *s_pAsking;  // the dialog whose quit question is up
  int m_nAsking = 0;              // quit questions up (a close of the main window asks again)
  BOOL m_bQuestionWithdrawn = FALSE;
  std::unique_ptr<CMessageBox> m_pQuestion;  // the quit question, made while the transfer runs

  std::mutex m_TextLock;         // the status text a worker handed over
  CString m_strPendingText;
  BOOL m_bTextPosted = FALSE;    // a message for it waits
};

// The upgrade dialog's bar and tip, set while it is open.
extern CGradientProgressCtrl *g_pUpgradeProgress;
extern CWnd *m_pCurHexUpTip;
