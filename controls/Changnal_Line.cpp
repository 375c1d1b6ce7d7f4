/*
 * Runs a strip of toggle buttons from one table, s_Toggles, which ties a control id to an output
 * index and its pictures. The same rows bind the buttons, give them their bitmaps and turn a
 * click's id into an output. ToggleCurve then flips that output's flag in the shared g_bCurveShow
 * and brings the button and the owner page into line with it.
 */
#include "controls/Changnal_Line.h"

#include "controls/CurveOwnerPage.h"
#include "controls/ModelLink.h"
#include "controls/PaintSkinBitmap.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "res/resource.h"

// Outputs 6 and 7 take their checked pictures out of order (987 shows CH6, 986 CH7).
const CChangnal_Line::ToggleRow CChangnal_Line::s_Toggles[12] = {
    {2839, 0, 969, 970, 971},    {2840, 1, 972, 973, 974},    {2819, 2, 975, 976, 977},
    {2820, 3, 978, 979, 980},    {2821, 4, 981, 982, 983},    {2822, 5, 984, 985, 987},
    {2823, 6, 988, 989, 986},    {2824, 7, 990, 991, 992},    {2825, 8, 1193, 1194, 1195},
    {2826, 9, 1196, 1197, 1198}, {2827, 10, 1199, 1200, 1201}, {2828, 11, 1202, 1203, 1204},
};

BEGIN_MESSAGE_MAP(CChangnal_Line, CDialog)
  ON_WM_PAINT()
  ON_BN_EVERY_CLICK_RANGE(IDC_CURVE_TOGGLE_FIRST, IDC_CURVE_TOGGLE_LAST, OnToggleCurve)
END_MESSAGE_MAP()

CChangnal_Line::CChangnal_Line(CWnd *pParent) : CDialog(IDD_CHANNEL_LINE, pParent) {}

CChangnal_Line::~CChangnal_Line() = default;

void CChangnal_Line::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  // Toggle counts its slots backwards: output 0 lands in m_btnToggle[11], output 11 in
  // m_btnToggle[0].
  for (const ToggleRow &t : s_Toggles) DDX_Control(pDX, t.nCtrlId, Toggle(t.nOutput));
}

BOOL CChangnal_Line::OnInitDialog() {
  m_bmpBack.LoadBitmap(IDB_CHANNEL_LINE_BACK);
  // The base call binds the button objects through DoDataExchange, so their bitmaps have to be set
  // after it.
  CDialog::OnInitDialog();
  for (const ToggleRow &t : s_Toggles)
    Toggle(t.nOutput).SetBitmaps(t.nNormal, t.nHover, t.nChecked, t.nChecked, t.nChecked, t.nChecked);
  return TRUE;
}

// The dialog manager would turn Enter into a click of the template's default toggle
// (output 1) and Escape into a cancel; neither key changes the strip.
BOOL CChangnal_Line::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CChangnal_Line::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack);
}

void CChangnal_Line::OnToggleCurve(UINT nID) {
  // The ids do not follow the output order (2839 is output 0, 2819 is output 2), so the output is
  // looked up, not computed.
  for (const ToggleRow &t : s_Toggles)
    if (static_cast<int>(nID) == t.nCtrlId) ToggleCurve(t.nOutput);
}

void CChangnal_Line::ToggleCurve(int nOutput) {
  CBitButton &b = Toggle(nOutput);
  g_bCurveShow[nOutput] = b.GetCheck() ? 0 : 1;
  b.SetCheck(g_bCurveShow[nOutput]);
  // Toggling the current output itself changes its flag and button but asks for no reload.
  if (g_nCurOut != nOutput && m_pOwnerPage) m_pOwnerPage->LoadCurrentOutput();
}
