/*
 * Words the two radio buttons and the caption for the pair selected by m_nPair. Every click on a
 * radio copies the checked one into m_nApplyFrom, so the member follows the screen while the
 * dialog is open.
 */
#include "legacy/CH_Link_Dlg.h"
#include "res/resource.h"

namespace {
struct PairTexts {
  const char *pszFirst, *pszSecond, *pszTitle;
};
// The texts as the dialog has always shown them, trailing blanks included.
const PairTexts kPairs[] = {
    {"CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
    {"CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
    {"CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
};
}  // namespace

BEGIN_MESSAGE_MAP(CCH_Link_Dlg, CDialog)
  ON_BN_CLICKED(IDC_CHLINK_FIRST, OnRadio)
  ON_BN_CLICKED(IDC_CHLINK_SECOND, OnRadio)
END_MESSAGE_MAP()

CCH_Link_Dlg::CCH_Link_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CCH_Link_Dlg::~CCH_Link_Dlg() = default;

void CCH_Link_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CHLINK_FIRST, m_nApplyFrom);
}

BOOL CCH_Link_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The texts are chosen once, as the window opens, so m_nPair has to be set before that. An index
  // outside the table leaves the template's own texts.
  if (m_nPair >= 0 && m_nPair < static_cast<int>(sizeof(kPairs) / sizeof(kPairs[0]))) {
    SetDlgItemText(IDC_CHLINK_FIRST, kPairs[m_nPair].pszFirst);
    SetDlgItemText(IDC_CHLINK_SECOND, kPairs[m_nPair].pszSecond);
    SetWindowText(kPairs[m_nPair].pszTitle);
  }
  return TRUE;
}

void CCH_Link_Dlg::OnRadio() { UpdateData(TRUE); }
