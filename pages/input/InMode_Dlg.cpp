/*
 * Draws a panel picture with source buttons over it and reports clicks to m_pOwner. One table ties
 * each button to its control id, its source and its pictures, and its row number is also the index
 * into m_btn. The AUX sources have separate buttons for each sub-mode, so the checks and the
 * visibility depend on g_nCurSource and g_nSubMode, which the bar reads but does not change.
 * Painting relies on the parent: it hands over its background through CaptureBackground, and
 * OnPaint lays the panel picture on top.
 */
#include "pages/input/InMode_Dlg.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "controls/ResourceBitmap.h"
#include "pages/input/DialogScale.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/Globals.h"
#include "pages/input/InputPageRules.h"
#include "res/resource.h"

namespace {

// Member order, its id, the source it stands for and its pictures (0: no Chinese set).
struct MODE_BUTTON {
  int nId;
  int nSource;
  int nImage[3];
  int nChinese[3];
  int nChecked;
};

// Several rows can share a source: the three AUX1 buttons all stand for source 3, one for each
// sub-mode. Adding a row means raising IN_MODE_BUTTONS, which also sizes m_btn.
const MODE_BUTTON kButtons[IN_MODE_BUTTONS] = {
    {IDC_MODE_PHONE, 2, {688, 689, 690}, {4454, 4455, 4456}, 690},
    {IDC_MODE_AUX1_M2, 3, {670, 671, 672}, {4445, 4446, 4447}, 672},
    {IDC_MODE_AUX2_M2, 4, {710, 711, 712}, {0, 0, 0}, 712},
    {IDC_MODE_AUX1_M1, 3, {667, 668, 669}, {4439, 4440, 4441}, 669},
    {IDC_MODE_AUX2_M1, 4, {700, 701, 702}, {4442, 4443, 4444}, 702},
    {IDC_MODE_AUX3_M1, 5, {703, 704, 705}, {0, 0, 0}, 705},
    {IDC_MODE_AUX1_M0, 3, {655, 656, 657}, {4430, 4431, 4432}, 657},
    {IDC_MODE_AUX2_M0, 4, {658, 659, 660}, {4433, 4434, 4435}, 660},
    {IDC_MODE_AUX3_M0, 5, {661, 662, 663}, {4436, 4437, 4438}, 663},
    {IDC_MODE_SPDIF, 0, {673, 674, 675}, {4448, 4449, 4450}, 675},
    {IDC_MODE_HILEVEL, 1, {676, 677, 678}, {4451, 4452, 4453}, 678},
};

// The AUX buttons of each mode, cleared together; shown by ShowAuxModeButtons.
const int kAuxButtons[3][3] = {{IDC_MODE_AUX1_M0, IDC_MODE_AUX2_M0, IDC_MODE_AUX3_M0},
                               {IDC_MODE_AUX1_M1, IDC_MODE_AUX2_M1, IDC_MODE_AUX3_M1},
                               {IDC_MODE_AUX1_M2, IDC_MODE_AUX2_M2, 0}};

// Returns the position in both kButtons and m_btn, or -1 for an id that is not on the bar.
int IndexOf(int nId) {
  for (int i = 0; i < IN_MODE_BUTTONS; ++i)
    if (kButtons[i].nId == nId)
      return i;
  return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInMode_Dlg, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND_RANGE(IDC_MODE_HILEVEL, IDC_MODE_PHONE, OnSourceButton)
END_MESSAGE_MAP()

CInMode_Dlg::CInMode_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

// The bar owns the picture loaded in OnInitDialog. It is a GDI+ object, so it has to be deleted
// before GDI+ is shut down.
CInMode_Dlg::~CInMode_Dlg() { delete m_pBackImage; }

void CInMode_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < IN_MODE_BUTTONS; ++i)
    DDX_Control(pDX, kButtons[i].nId, m_btn[i]);
}

BOOL CInMode_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The factors are pixels per dialog unit: 601 by 112 units are laid out on 860 by 175 pixels.
  ScaleDialogToPixels(this, 860.0 / 601, 175.0 / 112);
  // The window takes the size of the picture; if the picture cannot be loaded, the template's size
  // stays and OnPaint leaves the picture out.
  if (LoadResourceBitmap(654, "png", &m_pBackImage) && m_pBackImage) {
    m_nBackHeight = static_cast<int>(m_pBackImage->GetHeight());
    m_nBackWidth = static_cast<int>(m_pBackImage->GetWidth());
    SetWindowPos(nullptr, 0, 0, m_nBackWidth, m_nBackHeight, SWP_NOMOVE | SWP_NOZORDER);
  }
  // Creating the bar runs this line, so an owner assigned earlier would be lost. The page sets
  // m_pOwner after Create for that reason.
  m_pOwner = nullptr;
  LoadButtonImages();
  return TRUE;
}

void CInMode_Dlg::LoadButtonImages() {
  for (int i = 0; i < IN_MODE_BUTTONS; ++i) {
    const MODE_BUTTON &b = kButtons[i];
    m_btn[i].LoadPngImages(b.nImage[0], b.nImage[1], b.nImage[2]);
    // A first id of 0 marks a button without a Chinese set; it keeps the pictures loaded just
    // above.
    if (b.nChinese[0])
      m_btn[i].LoadSixPngImages(b.nChinese[0], b.nChinese[1], b.nChinese[2], b.nChinese[2], b.nChinese[2],
                                b.nChinese[2]);
    m_btn[i].LoadCheckedPngImages(b.nChecked, b.nChecked, b.nChecked);
  }
}

CBtnPng *CInMode_Dlg::Button(int nId) {
  const int i = IndexOf(nId);
  return i < 0 ? nullptr : &m_btn[i];
}

void CInMode_Dlg::SetCheckOf(int nId, BOOL bCheck) {
  if (CBtnPng *p = Button(nId))
    p->SetCheck(bCheck);
}

void CInMode_Dlg::ClearAllChecks() {
  SetCheckOf(IDC_MODE_SPDIF, FALSE);
  SetCheckOf(IDC_MODE_HILEVEL, FALSE);
  SetCheckOf(IDC_MODE_PHONE, FALSE);
  // With a sub-mode outside 0..2 there is no AUX row to index, so only the three fixed buttons are
  // cleared.
  if (g_nSubMode < 0 || g_nSubMode > 2)
    return;
  // The third row ends in 0, which is no button's id; SetCheckOf ignores it.
  for (int id : kAuxButtons[g_nSubMode])
    SetCheckOf(id, FALSE);
}

void CInMode_Dlg::CheckCurrentSource() {
  ClearAllChecks();
  SetCheckOf(ModeBarButton(g_nCurSource, g_nSubMode), TRUE);
}

void CInMode_Dlg::ClearCurrentCheck() { SetCheckOf(ModeBarButton(g_nCurSource, g_nSubMode), FALSE); }

void CInMode_Dlg::ShowAuxModeButtons() {
  // A negative id: hide that button.
  static const int kShown[3][6] = {
      {IDC_MODE_AUX1_M0, IDC_MODE_AUX2_M0, IDC_MODE_AUX3_M0, -IDC_MODE_AUX1_M1, -IDC_MODE_AUX2_M1, -IDC_MODE_AUX1_M2},
      {-IDC_MODE_AUX1_M0, -IDC_MODE_AUX2_M0, -IDC_MODE_AUX3_M0, IDC_MODE_AUX1_M1, IDC_MODE_AUX2_M1, -IDC_MODE_AUX1_M2},
      {-IDC_MODE_AUX1_M0, -IDC_MODE_AUX2_M0, -IDC_MODE_AUX3_M0, -IDC_MODE_AUX1_M1, -IDC_MODE_AUX2_M1, IDC_MODE_AUX1_M2}};
  if (g_nSubMode < 0 || g_nSubMode > 2)
    return;
  // In sub-mode 1, for example, the sign hides the three M0 buttons and AUX1_M2 and shows AUX1_M1
  // and AUX2_M1.
  for (int id : kShown[g_nSubMode]) {
    if (CBtnPng *p = Button(id < 0 ? -id : id))
      p->ShowWindow(id < 0 ? SW_HIDE : SW_SHOW);
  }
}

void CInMode_Dlg::ShowSpdifButton(int nCmdShow) { Button(IDC_MODE_SPDIF)->ShowWindow(nCmdShow); }

void CInMode_Dlg::ShowPhoneButton(int nCmdShow) { Button(IDC_MODE_PHONE)->ShowWindow(nCmdShow); }

void CInMode_Dlg::RepaintButtons() {
  for (int id : {IDC_MODE_HILEVEL, IDC_MODE_AUX1_M0, IDC_MODE_AUX2_M0, IDC_MODE_AUX3_M0, IDC_MODE_AUX1_M1,
                 IDC_MODE_AUX2_M1, IDC_MODE_AUX1_M2, IDC_MODE_SPDIF, IDC_MODE_PHONE})
    Button(id)->Refresh();
}

void CInMode_Dlg::OnSourceButton(UINT nId) {
  const int i = IndexOf(static_cast<int>(nId));
  if (i < 0)
    return;
  const int s = kButtons[i].nSource;
  // The check moves at once, but g_nCurSource is left to the owner. ClearCurrentCheck depends on
  // it still naming the old source. Clicking the current source leaves the checks alone yet is
  // still posted.
  if (g_nCurSource != s) {
    ClearCurrentCheck();
    m_btn[i].SetCheck(TRUE);
  }
  if (m_pOwner)
    m_pOwner->PostMessage(WM_INPUT_MODE_SELECTED, 0, s);
}

BOOL CInMode_Dlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
    // The focus goes to the bar itself, and the base class does not see the key, so its dialog
    // handling of Enter, Escape and Tab does not run.
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// Copies the part of the parent's surface that lies under the bar, so pParentDC must already hold
// the painted background.
void CInMode_Dlg::CaptureBackground(CDC *pParentDC) {
  CRect rcClient, rcWindow;
  GetClientRect(&rcClient);
  GetWindowRect(&rcWindow);
  GetParent()->ScreenToClient(&rcWindow);
  // The DC goes first because a bitmap cannot be deleted while it is still selected into one.
  if (m_dcBack.GetSafeHdc())
    m_dcBack.DeleteDC();
  m_bmpBack.DeleteObject();
  m_dcBack.CreateCompatibleDC(pParentDC);
  // Made from the parent's DC on purpose: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would lose the colours.
  m_bmpBack.CreateCompatibleBitmap(pParentDC, rcClient.Width(), rcClient.Height());
  m_dcBack.SelectObject(&m_bmpBack);
  m_dcBack.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), pParentDC, rcWindow.left, rcWindow.top, SRCCOPY);
}

void CInMode_Dlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The captured background goes down first so that it shows wherever the picture is transparent;
  // until the first capture this step is skipped.
  if (m_dcBack.GetSafeHdc())
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &m_dcBack, 0, 0, SRCCOPY);
  if (m_pBackImage) {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetPageUnit(Gdiplus::UnitPixel);
    g.DrawImage(m_pBackImage, 0, 0, m_nBackWidth, m_nBackHeight);
  }
}
