// The program's own message dialog (template 115). Every message box of the program
// comes here through the application's message-box hook; the time-out code closes it
// by itself after the given time and may choose its caption (MessageBoxRules.h).
#pragma once
#include "framework/win/Afx.h"

class CMessageBox : public CDialog {
public:
  enum { IDD = 115 };

  explicit CMessageBox(CWnd *pParent);
  CMessageBox(const char *pszText, UINT nType, const char *pszCaption, int nTimeoutCode);

  void SetMessage(const char *pszText, UINT nType, UINT nUnused, int nTimeoutCode);
  // The button id the box closed with (also after a time-out).
  int GetAnswer() const { return m_nAnswer; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange *pDX) override;
  void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

private:
  void SetButtonTexts();
  void ArrangeButtons();
  void CenterButton(CButton &button);

  CButton m_btnCancel;
  CButton m_btnOk;
  CStatic m_stcText;
  CString m_strText;
  UINT m_nType;
  int m_nTimeoutCode;
  CString m_strCaption;
  int m_nAnswer;
};
