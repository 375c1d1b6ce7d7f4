/*
 * Shows one output's phase settings on a skinned dialog: the polarity through a button's faces,
 * and on two sliders the limit attack and release values, which the output page presents as phase
 * angle and phase frequency. OnInitDialog prepares the controls, Refresh copies the output's
 * values into them, and OnPaint draws background and title. Nothing here writes back to the
 * output, so Refresh has to run again after its values change.
 */
#include "pages/output/PhaseSettingDlg.h"

#include "controls/PaintSkinBitmap.h"
#include "controls/SharedGdi.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"

namespace {

const int kPhaseButton = 2819;
const int kAttackSlider = 2850;
const int kReleaseSlider = 2854;
const UINT kBackCn = 1173, kBackEn = 1174;
const UINT kAttackChannel = 1205, kAttackThumb = 1177;
const UINT kReleaseChannel = 1175, kReleaseThumb = 1206;
const UINT kPhaseFacesCn = 4380, kPhaseFacesEn = 4370;
const int kValueMode = 34;
const int kAttackMax = 180, kReleaseMax = 19980;
const COLORREF kTitleInk = RGB(41, 41, 41);
const CPoint kTitleAt(280, 40);

}  // namespace

BEGIN_MESSAGE_MAP(CPhaseSettingDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMessage)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMessage)
END_MESSAGE_MAP()

CPhaseSettingDlg::CPhaseSettingDlg(CWnd *pParent) : CDialog(IDD, pParent) {
  m_bmpBackCn.LoadBitmap(kBackCn);
  m_bmpBackEn.LoadBitmap(kBackEn);
}

CPhaseSettingDlg::~CPhaseSettingDlg() = default;

void CPhaseSettingDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kReleaseSlider, m_sldRelease);
  DDX_Control(pDX, kAttackSlider, m_sldAttack);
  DDX_Control(pDX, kPhaseButton, m_btnPhase);
}

BOOL CPhaseSettingDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the sliders and the button to their windows;
  // the setup below needs them attached.
  CDialog::OnInitDialog();
  for (CBitmapSlider *p : {&m_sldAttack, &m_sldRelease}) {
    p->SetVertical(FALSE);  // before the channels, which are fitted along the axis
    p->EnableMoveNotify(TRUE);
  }
  m_sldAttack.SetBitmapChannel(kAttackChannel);
  m_sldAttack.SetBitmapThumb(kAttackThumb, 0, TRUE);
  m_sldAttack.SetRange(0, kAttackMax);
  m_sldAttack.SetValueMode(kValueMode);
  m_sldAttack.SetMargin(27, 61, 25, 0);
  m_sldRelease.SetBitmapChannel(kReleaseChannel);
  m_sldRelease.SetBitmapThumb(kReleaseThumb);
  m_sldRelease.SetRange(0, kReleaseMax);
  m_sldRelease.SetValueMode(kValueMode);
  m_sldRelease.SetMargin(27, 61, 28, 0);
  SetWindowText(g_bChinese ? "相位设置" : "Sets of Phase");
  SetPhaseButtonBitmaps();
  return TRUE;
}

// Inverted: the checked faces stand as normal and hover; normal: the plain faces.
void CPhaseSettingDlg::SetPhaseButtonBitmaps() {
  // With Chinese texts b is 4380: an inverted output gets 4383, 4384 and 4380, while a normal one,
  // or a null m_pOutput, gets 4380, 4381 and 4383.
  const UINT b = g_bChinese ? kPhaseFacesCn : kPhaseFacesEn;
  if (m_pOutput && m_pOutput->GetPhase())
    m_btnPhase.SetBitmaps(b + 3, b + 4, b);
  else
    m_btnPhase.SetBitmaps(b, b + 1, b + 3);
}

// Without an output the button falls back to the plain faces and the sliders keep their positions.
void CPhaseSettingDlg::Refresh() {
  SetPhaseButtonBitmaps();
  if (!m_pOutput)
    return;
  m_sldAttack.SetPos(m_pOutput->GetLimitAttack());
  m_sldRelease.SetPos(m_pOutput->GetLimitRelease());
}

void CPhaseSettingDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, g_bChinese ? m_bmpBackCn : m_bmpBackEn);
  CString strTitle;
  strTitle.Format("CH%d  ", m_nOutput + 1);
  strTitle += m_strSpeakerName;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kTitleInk);
  CFont *pOldFont = dc.SelectObject(&g_fontArial16Bold);
  dc.TextOut(kTitleAt.x, kTitleAt.y, strTitle);
  dc.SelectObject(pOldFont);
}

LRESULT CPhaseSettingDlg::OnSliderMessage(WPARAM, LPARAM) { return 1; }

BOOL CPhaseSettingDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    // Returning FALSE without the base call keeps the key from the dialog's default handling,
    // where Enter and Escape would trigger OK and Cancel; the focus goes to the dialog itself.
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
