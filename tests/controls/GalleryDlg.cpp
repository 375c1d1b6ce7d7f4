/*
 * Hosts the skinned controls in one dialog and records the private messages they send, so that
 * tests can drive them and read back what was reported. OnInitDialog attaches the controls and
 * then calls Configure, which puts looks, ranges and states to known values. ApplyLanguage is a
 * separate step that sets the texts and the connect button's faces. Reports pass through OnReport
 * into m_reports, and Reports picks out those of one message.
 */
#include "tests/controls/GalleryDlg.h"

#include "model/PrivateMessages.h"
#include "controls/ModelLink.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataExchange.h"
#include "tests/controls/GalleryIds.h"

// The five private messages share one handler, which tells them apart by the current message's id.
BEGIN_MESSAGE_MAP(CGalleryDlg, CDialog)
  ON_MESSAGE(WM_SLIDER_MOVING, OnReport)
  ON_MESSAGE(WM_SLIDER_MOVED, OnReport)
  ON_MESSAGE(WM_BITBTN_MOUSE, OnReport)
  ON_MESSAGE(WM_BITBTN_RCLICK, OnReport)
  ON_MESSAGE(WM_CTRL_MOUSEMOVE, OnReport)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGalleryDlg::CGalleryDlg() : CDialog(IDD_GALLERY) {}

void CGalleryDlg::DoDataExchange(CDataExchange *pDX) {
  DDX_Control(pDX, IDC_GAL_SKIN, m_btnSkin);
  DDX_Control(pDX, IDC_GAL_CONNECT, m_btnConnect);
  DDX_Control(pDX, IDC_GAL_BADGE, m_btnBadge);
  DDX_Control(pDX, IDC_GAL_SLOT, m_btnSlot);
  DDX_Control(pDX, IDC_GAL_OTHER, m_btnOther);
  DDX_Control(pDX, IDC_GAL_VSLIDER, m_sliderV);
  DDX_Control(pDX, IDC_GAL_HSLIDER, m_sliderH);
  DDX_Control(pDX, IDC_GAL_FONTSTATIC, m_fontStatic);
  DDX_Control(pDX, IDC_GAL_TRANSSTATIC, m_transStatic);
  DDX_Control(pDX, IDC_GAL_LINK, m_link);
  DDX_Control(pDX, IDC_GAL_LAMP, m_lamp);
  DDX_Control(pDX, IDC_GAL_MUTE, m_mute);
  DDX_Control(pDX, IDC_GAL_PROGRESS, m_progress);
  DDX_Control(pDX, IDC_GAL_PROGRESS_PCT, m_progressPct);
}

BOOL CGalleryDlg::OnInitDialog() {
  // The base call must come first: it runs the data exchange that attaches the members to their
  // windows, and Configure works on those windows.
  CDialog::OnInitDialog();
  Configure();
  return TRUE;
}

void CGalleryDlg::Configure() {
  // The connect button is left out because its faces depend on the language and come from
  // ApplyLanguage.
  for (CBitButton *b : {&m_btnSkin, &m_btnBadge, &m_btnSlot, &m_btnOther}) {
    // The size is set back because a button takes the size of its bitmap: a test that gave it the
    // 120 by 34 faces would leave it that large.
    b->SetWindowPos(nullptr, 0, 0, 96, 28, SWP_NOMOVE | SWP_NOZORDER);
    b->SetBitmaps(IDB_GAL_BTN_NORMAL, IDB_GAL_BTN_HOVER, IDB_GAL_BTN_PRESSED, IDB_GAL_BTN_CHK_NORMAL,
                  IDB_GAL_BTN_CHK_HOVER, IDB_GAL_BTN_CHK_PRESSED);
    b->SetDisabledBitmaps(IDB_GAL_BTN_DIS, IDB_GAL_BTN_DIS_CHK);
    b->SetHighlightBitmaps(IDB_GAL_BTN_HILITE, IDB_GAL_BTN_HILITE);
    b->SetTextColors(RGB(255, 255, 255), RGB(255, 230, 120), RGB(200, 200, 200), RGB(255, 255, 255),
                     RGB(255, 255, 255), RGB(255, 255, 255));
    b->SetFonts(&g_fontArial14, &g_fontArial14, &g_fontArial14);
  }
  m_sliderV.SetBitmapChannel(IDB_GAL_VCHANNEL, IDB_GAL_VCHANNEL_ACTIVE);
  m_sliderV.SetBitmapThumb(IDB_GAL_VTHUMB, IDB_GAL_VTHUMB_ACTIVE, TRUE, RGB(255, 0, 255));
  m_sliderV.SetDisabledThumbBitmap(IDB_GAL_VTHUMB_DISABLED);
  m_sliderV.SetMargin(1, 4, 1, 4);
  m_sliderV.SetRange(0, 240);
  m_sliderV.SetValueMode(10);
  m_sliderV.SetPos(200);
  m_sliderH.SetVertical(FALSE);
  m_sliderH.SetBitmapChannel(IDB_GAL_HCHANNEL);
  m_sliderH.SetBitmapThumb(IDB_GAL_HTHUMB, 0, TRUE, RGB(255, 0, 255));
  m_sliderH.SetMargin(4, 1, 4, 1);
  m_sliderH.SetRange(0, 100);
  m_sliderH.SetValueMode(33);
  m_sliderH.SetPos(30);
  m_fontStatic.SetFontStyle("", 16, RGB(0, 0, 128), 0x21);
  m_fontStatic.SetBackColor(RGB(230, 230, 230));
  m_transStatic.SetTextColor(RGB(120, 30, 30));
  m_link.SetFont(&g_fontArial14);
  m_link.StartFlash();
  m_lamp.RecalcLayout();
  m_lamp.SetLevel(0x55);
  m_progress.SetRange(0, 110);
  m_progressPct.SetRange(0, 110);
  m_progressPct.SetShowPercent(TRUE);
  // Undoes what a test may have left checked, highlighted or disabled. The connect button joins in
  // here, since these states do not depend on the language.
  for (CBitButton *b : {&m_btnSkin, &m_btnConnect, &m_btnBadge, &m_btnSlot, &m_btnOther}) {
    b->SetCheck(FALSE);
    b->SetHighlight(FALSE);
    b->EnableWindow(TRUE);
  }
  m_sliderV.Enable(TRUE);
  m_sliderH.Enable(TRUE);
  m_mute.SetState(TRUE);
  // Cleared last, so that anything the controls reported during the setup above is not counted in
  // a test.
  m_reports.clear();
}

void CGalleryDlg::ApplyLanguage(bool bChinese) {
  // This flag is global and outlives the call, so code outside the dialog that reads it sees the
  // new language too.
  g_bChinese = bChinese ? 1 : 0;
  m_btnConnect.SetBitmaps(bChinese ? IDB_GAL_CONNECT_CN : IDB_GAL_CONNECT_EN,
                          bChinese ? IDB_GAL_CONNECT_CN_HOVER : IDB_GAL_CONNECT_EN_HOVER,
                          bChinese ? IDB_GAL_CONNECT_CN : IDB_GAL_CONNECT_EN);
  m_btnSkin.SetWindowText(bChinese ? "皮肤按钮" : "Skin");
  m_btnBadge.SetWindowText(bChinese ? "徽章" : "Badge");
  m_btnSlot.SetWindowText(bChinese ? "预设 1" : "Slot 1");
  m_btnOther.SetWindowText(bChinese ? "其他" : "Other");
  m_fontStatic.SetText(bChinese ? "电平 -12 dB" : "Level -12 dB");
  m_transStatic.SetText(bChinese ? "透明标签" : "Transparent label");
  m_link.SetText(bChinese ? "未连接设备" : "Not connected devices");
  SetWindowText(bChinese ? "控件展示" : "Control gallery");
  Invalidate(TRUE);
}

// Gives copies in order of arrival, so a test can keep them while m_reports grows or is cleared.
std::vector<GalleryReport> CGalleryDlg::Reports(UINT message) const {
  std::vector<GalleryReport> out;
  for (const GalleryReport &r : m_reports)
    if (r.message == message) out.push_back(r);
  return out;
}

LRESULT CGalleryDlg::OnReport(WPARAM wParam, LPARAM lParam) {
  // The handler is passed only the two parameters, so the id is taken from the message being
  // handled. The tick is that of arrival; the badge test subtracts the time of its press from it
  // to check the delay.
  m_reports.push_back({GetCurrentMessage()->message, wParam, lParam, ::GetTickCount()});
  return 0;
}

HBRUSH CGalleryDlg::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // Counts every colour request, for the dialog itself as well as for its controls.
  ++m_nCtlColorCalls;
  // Only the dialog's own background gets the shared brush; controls keep what the base class
  // chose. The brush belongs to the global object, so none is created per call.
  if (nCtlColor == CTLCOLOR_DLG) return static_cast<HBRUSH>(g_brushDlg.GetSafeHandle());
  return hbr;
}
