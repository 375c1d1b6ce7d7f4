/*
 * Lets the user pick one of three link types and, for the serial one, a COM port. The radio index
 * is the link type minus one, a shift that OnInitDialog and OnOK make in opposite directions.
 * Filling the list and changing its selection both keep m_strPort equal to the selected entry, and
 * OnOK hands the link type to the shared link state.
 */
#include "legacy/ConnectDlg.h"

#include "controls/SharedGdi.h"
#include "model/Globals.h"
#include "res/resource.h"

namespace {
// Shares its index with kRadioCn, so buttons and captions must be reordered together.
const int kRadioIds[3] = {IDC_CONNECT_USB, IDC_CONNECT_WIFI, IDC_CONNECT_COM};
const char *const kRadioCn[3] = {"使用USB连接到设备", "使用WIFI无线连接到设备", "使用COM连接到设备"};
}  // namespace

BEGIN_MESSAGE_MAP(CConnectDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDC_CONNECT_USB, OnRadio)
  ON_BN_CLICKED(IDC_CONNECT_WIFI, OnRadio)
  ON_BN_CLICKED(IDC_CONNECT_COM, OnRadio)
  ON_CBN_SELCHANGE(IDC_CONNECT_PORT, OnPortChange)
END_MESSAGE_MAP()

CConnectDlg::CConnectDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CConnectDlg::~CConnectDlg() = default;

void CConnectDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 3; ++i)
    DDX_Control(pDX, kRadioIds[i], m_radio[i]);
  DDX_Control(pDX, IDC_CONNECT_PORT, m_cmbPort);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Radio(pDX, IDC_CONNECT_USB, m_nLink);
}

BOOL CConnectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 3; ++i) {
    m_radio[i].SetTextColor(RGB(0, 0, 0));
    if (g_bChinese) m_radio[i].SetWindowText(kRadioCn[i]);
  }
  if (g_bChinese) {
    m_btnOK.SetWindowText("联机");
    SetWindowText("联机");
  }
  // Type 3 checks radio 2. The base OnInitDialog has already run the data exchange with the old
  // value, hence the second UpdateData below.
  m_nLink = g_nLinkType - 1;
  if (g_nLinkType == KTV_LINK_USB || g_nLinkType == KTV_LINK_NET)
    m_cmbPort.EnableWindow(FALSE);
  else if (g_nLinkType == KTV_LINK_SERIAL)
    m_cmbPort.EnableWindow(TRUE);
  FillPortList();
  UpdateData(FALSE);
  return TRUE;
}

HBRUSH CConnectDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // Only the dialog's own background gets the shared brush; controls keep the one the base class
  // returned.
  if (nCtlColor == CTLCOLOR_DLG && pWnd && pWnd->GetSafeHwnd() == m_hWnd)
    return static_cast<HBRUSH>(g_brushDlg.GetSafeHandle());
  return hbr;
}

// The item that begins with the prefix, searched as the list box does: from the item
// after item 1, wrapping round. An empty prefix names no port.
int CConnectDlg::FindPortItem(const CString &strPrefix) const {
  const int n = m_cmbPort.GetCount();
  if (strPrefix.IsEmpty() || n <= 0) return -1;
  for (int k = 0; k < n; ++k) {
    // Five items are tried in the order 2, 3, 4, 0, 1; the modulo also keeps a list of one or two
    // items in range.
    const int i = (2 + k) % n;
    CString strItem;
    m_cmbPort.GetLBText(i, strItem);
    if (strItem.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0) return i;
  }
  return -1;
}

void CConnectDlg::FillPortList() {
  COM_PORT_LIST ports;
  if (m_fnEnumPorts)
    m_fnEnumPorts(ports);
  else
    EnumSerialPorts(ports, FALSE);
  m_cmbPort.ResetContent();
  for (int i = 0; i < ports.GetSize(); ++i)
    if (!ports[i].strPortName.IsEmpty()) m_cmbPort.AddString(ports[i].strPortName);
  // Without ports the placeholder becomes a real entry, and GetPortName returns it.
  if (m_cmbPort.GetCount() == 0) {
    m_cmbPort.AddString("NULL");
    m_strPort = "NULL";
    m_cmbPort.SetCurSel(0);
    return;
  }
  // The port chosen earlier is preferred, then the first named USB port, then the first entry. The
  // two fallbacks overwrite m_strPort.
  int nSel = FindPortItem(m_strPort);
  if (nSel < 0) {
    for (int i = 0; i < ports.GetSize() && nSel < 0; ++i)
      if (ports[i].bUsb && !ports[i].strPortName.IsEmpty()) {
        m_strPort = ports[i].strPortName;
        nSel = FindPortItem(m_strPort);
      }
  }
  if (nSel < 0) {
    nSel = 0;
    m_cmbPort.GetLBText(0, m_strPort);
  }
  m_cmbPort.SetCurSel(nSel);
}

void CConnectDlg::OnRadio() {
  UpdateData(TRUE);
  m_cmbPort.EnableWindow(m_nLink == 2 ? TRUE : FALSE);
}

void CConnectDlg::OnPortChange() {
  const int nSel = m_cmbPort.GetCurSel();
  if (nSel >= 0) m_cmbPort.GetLBText(nSel, m_strPort);
}

void CConnectDlg::OnOK() {
  UpdateData(TRUE);
  // Compared before ChooseLinkType, while g_nLinkType still holds the previous type: type 1 with
  // radio 0 checked counts as the same.
  g_bLinkTypeSame = (g_nLinkType == m_nLink + 1) ? 1 : 0;
  LinkState().ChooseLinkType(m_nLink + 1);
  EndDialog(IDOK);
}
