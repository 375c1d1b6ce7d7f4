// Asks which of four link groups a channel joins (template 964). The owner sets the
// four enable flags; m_nGroup is the answer (0: none, after Cancel).
#pragma once
#include "controls/TransparentStatic.h"
#include "framework/win/Afx.h"

class CChangeGroupNum : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 964 };
  explicit CChangeGroupNum(CWnd *pParent = nullptr);
  ~CChangeGroupNum() override;

  int m_nGroup = 0;
  int m_bEnableGroup1 = 0, m_bEnableGroup2 = 0, m_bEnableGroup3 = 0, m_bEnableGroup4 = 0;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnGroup1();
  void OnGroup2();
  void OnGroup3();

 private:
  void Choose(int nGroup);
  CButton m_btnGroup[4];  // 2819, 2820, 2821, 1
  CTransparentStatic m_stcPrompt;
};
