// Chooses how the program reaches the processor: USB, Wi-Fi or a COM port (template
// 144). After OK, g_nLinkType and g_bLinkTypeSame hold the choice and GetPortName the
// chosen COM port; the owner connects.
#pragma once
#include "controls/ButtonRadio.h"
#include "framework/win/Afx.h"
#include "link/win/EnumSerialPorts.h"

#include <functional>

class CConnectDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 144 };
  explicit CConnectDlg(CWnd *pParent = nullptr);
  ~CConnectDlg() override;

  CString GetPortName() const { return m_strPort; }

  int m_nLink = 0;     // checked radio: 0 USB, 1 network, 2 serial
  CString m_strPort;   // the chosen COM port's name
  // The ports offered; the system's by default (tests give their own).
  std::function<void(COM_PORT_LIST &)> m_fnEnumPorts;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void OnRadio();
  void OnPortChange();

 private:
  void FillPortList();
  int FindPortItem(const CString &strPrefix) const;
  CButtonRadio m_radio[3];  // 1798, 1799, 1888
  CComboBox m_cmbPort;      // 1896
  CButton m_btnOK;
};
