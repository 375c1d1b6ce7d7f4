// Asks whose data a pair of neighbouring channels takes over when they are linked
// (template 370). The owner sets m_nPair and reads m_nApplyFrom after OK.
#pragma once
#include "framework/win/Afx.h"

class CCH_Link_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 370 };
  explicit CCH_Link_Dlg(CWnd *pParent = nullptr);
  ~CCH_Link_Dlg() override;

  int m_nApplyFrom = 0;  // 0: the first channel of the pair, 1: the second
  int m_nPair = 0;       // 0: CH1/CH2, 1: CH3/CH4, 2: CH5/CH6

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnRadio();
};
