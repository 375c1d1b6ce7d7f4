/*
 * Runs a strip of three exclusive buttons and reports a click to the parent window. SetChoice
 * stores a button's state in m_nChoice and picks the matching images, and start-up, SetChoices and
 * clicks all go through it. States set by code through SetChoices are shown without a notice; a
 * click in OnChoice posts one.
 */
#include "pages/output/DelayDlg.h"

#include "controls/PaintSkinBitmap.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/Globals.h"
#include "model/PrivateMessages.h"
#include "res/resource.h"

namespace {

const int kChoiceId = IDC_DELAYDLG_CHOICE;  // then 2820, 2821

struct Skin6 {
  UINT n[6];
};
const Skin6 kResetCn = {{1166, 1167, 1168, 0, 0, 0}}, kResetEn = {{1169, 1170, 1171, 0, 0, 0}};
const Skin6 kLockCn = {{1146, 1150, 1156, 1160, 1161, 1146}}, kLockEn = {{1157, 1158, 1159, 1162, 1163, 1157}};
const Skin6 kLinkCn = {{1138, 1139, 1140, 1140, 1141, 1138}}, kLinkEn = {{1142, 1143, 1144, 1144, 1145, 1142}};

void Apply(CBitButton &b, const Skin6 &s) { b.SetBitmaps(s.n[0], s.n[1], s.n[2], s.n[3], s.n[4], s.n[5]); }

}  // namespace

BEGIN_MESSAGE_MAP(CDelayDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_BN_EVERY_CLICK_RANGE(kChoiceId, kChoiceId + 2, OnChoice)
  ON_BN_CLICKED(IDC_DELAYDLG_RESET, OnInert)
  ON_BN_CLICKED(IDC_DELAYDLG_LOCK, OnInert)
  ON_BN_CLICKED(IDC_DELAYDLG_LINK, OnInert)
END_MESSAGE_MAP()

CDelayDlg::CDelayDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CDelayDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DELAYDLG_RESET, m_btnReset);
  DDX_Control(pDX, IDC_DELAYDLG_LINK, m_btnLink);
  DDX_Control(pDX, IDC_DELAYDLG_LOCK, m_btnLock);
  for (int k = 0; k < 3; ++k)
    DDX_Control(pDX, kChoiceId + k, m_btnChoice[k]);
}

BOOL CDelayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // States may have been set before the window existed; applying them again gives the buttons
  // their images.
  for (int k = 1; k <= 3; ++k)
    SetChoice(k, m_nChoice[k - 1]);
  // Drops bitmaps kept from an earlier window, so that the same object can be created again.
  m_bmpBackCn.DeleteObject();
  m_bmpBackEn.DeleteObject();
  m_bmpBackCn.LoadBitmap(873);
  m_bmpBackEn.LoadBitmap(1005);
  SkinOtherButtons();
  return TRUE;
}

void CDelayDlg::SetChoice(int k, int nState) {
  if (k < 1 || k > 3)
    return;
  m_nChoice[k - 1] = nState;
  // Each button has three consecutive images and base is the last. Chinese button 2 has base 4332
  // + 3 = 4335: off it uses 4333, 4334, 4335, on it uses 4335, 4335, 4333.
  const UINT base = (g_bChinese ? 4332u : 4322u) + 3u * static_cast<UINT>(k - 1);
  if (nState)
    m_btnChoice[k - 1].SetBitmaps(base, base, base - 2);
  else
    m_btnChoice[k - 1].SetBitmaps(base - 2, base - 1, base);
}

void CDelayDlg::SetChoices(int a, int b, int c) {
  SetChoice(1, a);
  SetChoice(2, b);
  SetChoice(3, c);
  SkinOtherButtons();
  if (m_hWnd)
    Invalidate(FALSE);
}

void CDelayDlg::SkinOtherButtons() {
  Apply(m_btnReset, g_bChinese ? kResetCn : kResetEn);
  Apply(m_btnLock, g_bChinese ? kLockCn : kLockEn);
  Apply(m_btnLink, g_bChinese ? kLinkCn : kLinkEn);
}

void CDelayDlg::OnChoice(UINT nID) {
  const int k = static_cast<int>(nID) - kChoiceId + 1;
  if (k < 1 || k > 3)
    return;
  SetChoice(k, 1);
  // The clicked button is set first and stays on when clicked again; the others in state 1 are
  // switched off.
  for (int j = 1; j <= 3; ++j) {
    if (j != k && m_nChoice[j - 1] == 1)
      SetChoice(j, 0);
  }
  // Posted, so the parent handles it after this handler has returned; wParam is the strip's own
  // control id, which tells several strips apart.
  if (CWnd *pParent = GetParent())
    pParent->PostMessage(WM_CHOICE_STRIP_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), k);
}

void CDelayDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, g_bChinese ? m_bmpBackCn : m_bmpBackEn);
}

BOOL CDelayDlg::PreTranslateMessage(MSG *pMsg) {
  // Both keys are consumed here and the focus goes to the strip itself, away from the button that
  // had it.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
    SetFocus();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
