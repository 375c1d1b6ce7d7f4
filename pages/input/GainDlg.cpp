/*
 * Keeps the slider, the level edit and its spin on one level and passes changes to the parent
 * window. A slider move goes through the spin, which can refuse the value, while a change in the
 * edit or spin is copied to the slider; both then post the new level. SetValue sets the controls
 * without posting, so the owner can load a level without getting it back as a change. The mute
 * button bypasses the parent and writes the system block, and keyboard steps out of the strip go
 * through m_pView, which may be null.
 */
#include "pages/input/GainDlg.h"

#include <cstring>

#include "controls/PageHost.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "framework/win/DC.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "controls/SharedGdi.h"
#include "model/PrivateMessages.h"
#include "pages/output/OutputPageIds.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CGainDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMoved)
  ON_CONTROL(0, IDC_GAIN_LEVEL, OnLevelCommand)
  ON_CONTROL(0, IDC_GAIN_LEVEL_SPIN, OnLevelCommand)
  ON_BN_EVERY_CLICK(IDC_GAIN_DOWN, OnStepDown)
  ON_BN_EVERY_CLICK(IDC_GAIN_UP, OnStepUp)
  ON_BN_EVERY_CLICK(IDC_GAIN_MUTE, OnMute)
  ON_MESSAGE(WM_COMBOXBTN_SELCHANGE, OnComboSelChange)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_EDIT_COMMIT, OnEditCommit)
END_MESSAGE_MAP()

namespace {
// Index into g_SysBlock.system_data; OnMute stores 1 there when sound is on and 0 when it is
// muted.
const int kMasterOnByte = 6;
}

// The step buttons are made hidden and disabled, and nothing shows them.
CGainDlg::CGainDlg(CWnd *pParent) : CDialog(IDD, pParent) { MakeButtonsWhenShown({IDC_GAIN_DOWN, IDC_GAIN_UP}); }

CGainDlg::~CGainDlg() = default;

void CGainDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GAIN_DOWN, m_btnDown);
  DDX_Control(pDX, IDC_GAIN_UP, m_btnUp);
  DDX_Control(pDX, IDC_GAIN_MUTE, m_btnMute);
  DDX_Control(pDX, IDC_GAIN_LEVEL, m_editLevel);
  DDX_Control(pDX, IDC_GAIN_LEVEL_SPIN, m_spinLevel);
  DDX_Control(pDX, IDC_GAIN_SLIDER, m_sliderLevel);
  DDX_Control(pDX, IDC_GAIN_CHOICE, m_cmbChoice);
}

BOOL CGainDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the members to their controls; the settings
  // below need real windows behind them.
  CDialog::OnInitDialog();
  m_editLevel.SetScale(1.0);
  m_editLevel.SetOffset(60.0);
  m_editLevel.SetDisplayType(NUMTYPE_LEVEL_DB_OFF, "");  // before the range: the spin takes its step rule from it
  m_spinLevel.SetBuddy(&m_editLevel);
  m_spinLevel.SetRange(0, GAIN_LEVEL_MAX);
  m_editLevel.SetFont(&g_fontArial14);
  m_editLevel.SetLinkedSlider(&m_sliderLevel);
  m_sliderLevel.SetRange(0, GAIN_LEVEL_MAX, FALSE);
  m_sliderLevel.SetMargin(3, 3, 2, 3);
  m_sliderLevel.SetVertical(FALSE);
  m_sliderLevel.SetValueMode(33);  // laid out across: the value grows to the right
  m_sliderLevel.SetLinkedEdit(&m_editLevel);
  m_btnMute.SetBitmaps(1007, 1006, 1008, 1008, 1008, 1008);
  m_cmbChoice.CreateDropList(this, IDC_GAIN_CHOICE);
  m_cmbChoice.EnableMoveNotify(TRUE);
  m_btnUp.SetBitmaps(1208, 1209, 1209);
  m_btnDown.SetBitmaps(1211, 1212, 1212);
  return TRUE;
}

// ---- what the owner sets ---------------------------------------------------------------

void CGainDlg::SetBackBitmap(UINT nId) {
  // The object must be emptied before it takes another bitmap. The repaint is requested only once
  // the window exists, so the owner may also choose the bitmap before creating the strip.
  m_bmpBack.DeleteObject();
  m_bmpBack.LoadSharedBitmap(nId);
  if (m_hWnd)
    Invalidate(FALSE);
}

void CGainDlg::SetComboBitmaps(UINT nNormal, UINT nPressed) { m_cmbChoice.SetBitmaps(nNormal, nPressed); }
void CGainDlg::AddComboString(const char *pszText) { m_cmbChoice.AddString(pszText); }
void CGainDlg::SetComboSel(int nIndex) { m_cmbChoice.SetCurSel(nIndex); }
int CGainDlg::GetComboSel() const { return m_cmbChoice.GetCurSel(); }
void CGainDlg::ResetComboList() { m_cmbChoice.ResetContent(); }

void CGainDlg::SetSliderChannelBitmaps(UINT nNormal, UINT nActive, BOOL bTransparent, COLORREF clrKey, int x,
                                       int y) {
  m_sliderLevel.SetBitmapChannel(nNormal, nActive, bTransparent, clrKey, x, y);
}

void CGainDlg::SetSliderThumbBitmaps(UINT nNormal, UINT nActive, BOOL bTransparent, COLORREF clrKey, int x,
                                     int y) {
  m_sliderLevel.SetBitmapThumb(nNormal, nActive, bTransparent, clrKey, x, y);
}

// Only the slider's range changes; the spin's range and the limits in Step stay at
// 0..GAIN_LEVEL_MAX.
void CGainDlg::SetSliderRange(int nMin, int nMax, BOOL bRedraw) { m_sliderLevel.SetRange(nMin, nMax, bRedraw); }

// No report, and no question: the spin reads the edit's value when asked.
void CGainDlg::SetValue(int nValue) {
  m_sliderLevel.SetPos(nValue);
  m_editLevel.SetValue(nValue);
}

int CGainDlg::GetSliderPos() const { return m_sliderLevel.GetPos(); }

// ---- level changes ---------------------------------------------------------------------

void CGainDlg::PostLevel(int nLevel) {
  // The level is posted, not sent, so the parent handles it after the current handler has
  // returned. The strip's own control id goes along to tell the parent which child is reporting.
  if (CWnd *pParent = GetParent())
    pParent->PostMessage(WM_GAIN_STRIP_CHANGED, GetDlgCtrlID(), nLevel);
}

// bFocusEdit is TRUE only when a drag has ended; while the thumb is still moving the focus stays
// where it is.
void CGainDlg::ApplySlider(BOOL bFocusEdit) {
  const int v = m_sliderLevel.GetPos();
  // A refused value is reported to the view and never posted to the parent.
  if (!m_spinLevel.SetPos(v)) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    return;
  }
  if (bFocusEdit)
    m_editLevel.SetFocus();
  PostLevel(v);
}

LRESULT CGainDlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) == IDC_GAIN_SLIDER)
    ApplySlider(FALSE);
  return 0;
}

LRESULT CGainDlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) == IDC_GAIN_SLIDER)
    ApplySlider(TRUE);
  return 0;
}

// Shared by the edit and the spin: the level is read through the spin in both cases, then the
// slider follows without causing another report.
void CGainDlg::OnLevelCommand() {
  const int v = m_spinLevel.GetPos();
  m_sliderLevel.SetPos(v);
  PostLevel(v);
}

void CGainDlg::Step(int nDelta) {
  // Starts from the slider's position and stops at the ends: a step of +1 from 66 stays at 66, and
  // that level is posted again.
  int v = m_sliderLevel.GetPos() + nDelta;
  if (v < 0)
    v = 0;
  if (v > GAIN_LEVEL_MAX)
    v = GAIN_LEVEL_MAX;
  m_nStepValue = v;
  if (!m_spinLevel.SetPos(v)) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    return;
  }
  // The slider moves only after the spin has accepted the value, so a refusal leaves it at the old
  // level.
  m_sliderLevel.SetPos(v);
  PostLevel(v);
}

void CGainDlg::OnStepDown() { Step(-1); }
void CGainDlg::OnStepUp() { Step(+1); }

void CGainDlg::OnMute() {
  // A checked button means muted. Clicking while checked therefore writes 1 (on) and clears the
  // check; clicking while unchecked writes 0 and sets it.
  const BOOL bWasChecked = m_btnMute.GetCheck();
  g_SysBlock.system_data[kMasterOnByte] = bWasChecked ? 1 : 0;
  if (m_pView)
    m_pView->MarkSystemDataDirty(TRUE);
  m_btnMute.SetCheck(!bWasChecked);
}

LRESULT CGainDlg::OnComboSelChange(WPARAM, LPARAM lParam) {
  // The parent receives the selection one higher than it arrives here, so 0 is passed on as 1.
  if (CWnd *pParent = GetParent())
    pParent->PostMessage(WM_CHOICE_STRIP_CHANGED, GetDlgCtrlID(), lParam + 1);
  return 0;
}

// ---- painting and keys -------------------------------------------------------------------

BOOL CGainDlg::OnEraseBkgnd(CDC *) { return TRUE; }

void CGainDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack);
}

BOOL CGainDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    CWnd *pFocus = CWnd::GetFocus();
    const bool bEdit = CEdit::IsEditWindow(pFocus);
    // 0 stands for a focus outside any edit, so the Enter case below cannot mistake another
    // control for the level field.
    const WPARAM nId = bEdit ? static_cast<WPARAM>(pFocus->GetDlgCtrlID()) : 0;
    switch (pMsg->wParam) {
      case VK_RETURN:
        // Enter applies a typed level even where the focus cannot move on.
        if (nId == IDC_GAIN_LEVEL && m_editLevel.IsModified()) {
          // Must come before OnLevelCommand, which does not look at the text but reads the level
          // through the spin.
          m_editLevel.GetValue();
          OnLevelCommand();
        }
        PostEditNavigate(*this, VK_RIGHT);
        // FALSE lets the key still be dispatched to the focused control, while leaving early keeps
        // the base class's dialog key handling away from it.
        return FALSE;
      case VK_TAB:
      case VK_RIGHT:
      case VK_LEFT:
        PostEditNavigate(*this, pMsg->wParam);
        return FALSE;
      case VK_ESCAPE:
        // Takes the focus out of the edit and swallows the key, so Escape goes no further.
        SetFocus();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// Left goes back to the view's source level; Right and Enter on to the output page's level.
LRESULT CGainDlg::OnEditNavigate(WPARAM, LPARAM lParam) {
  if (!m_pView)
    return 0;
  // 37 and 39 are the VK_LEFT and VK_RIGHT codes; other values move nothing.
  if (lParam == 37)
    FocusViewItem(m_pView->HostWnd(), IDC_VIEW_SOURCE_LEVEL);
  else if (lParam == 39)
    FocusViewItem(&m_pView->OutputPageWnd(), IDC_LEVEL);
  return 0;
}

LRESULT CGainDlg::OnEditCommit(WPARAM, LPARAM) {
  if (m_pView)
    FocusViewItem(&m_pView->OutputPageWnd(), IDC_LEVEL);
  return 0;
}

// An id that pOwner does not have is ignored and the focus stays put.
void CGainDlg::FocusViewItem(CWnd *pOwner, int nId) {
  if (CWnd *pTarget = pOwner->GetDlgItem(nId))
    pTarget->SetFocus();
}
