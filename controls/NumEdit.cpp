#include "controls/NumEdit.h"

#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/DbcsInput.h"
#include "framework/TextConv.h"
#include "model/Globals.h"

namespace {
const COLORREF kHighlight = RGB(137, 172, 209);
}

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocusReflect)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNumEdit::CNumEdit() : m_crHighlight(kHighlight) { m_brHighlight.CreateSolidBrush(kHighlight); }

CNumEdit::~CNumEdit() { m_brHighlight.DeleteObject(); }

NumEditValue CNumEdit::Snapshot() const {
  NumEditValue v;
  v.nValue = m_nValue;
  v.nType = m_nType;
  v.nMin = m_nMin;
  v.nMax = m_nMax;
  v.dScale = m_dScale;
  v.dOffset = m_dOffset;
  v.nTemperature = m_nTemperature;
  v.strUnit = m_strUnit.str();
  return v;
}

void CNumEdit::Store(const NumEditValue &v) { m_nValue = v.nValue; }

void CNumEdit::SetRange(int nMin, int nMax) {
  m_nMin = nMin;
  m_nMax = nMax;
  m_nValue = nMin;
}

void CNumEdit::SetValue(int nValue) {
  if (nValue < m_nMin || nValue > m_nMax) return;
  m_nValue = nValue;
  UpdateText();
}

// The owner asks: it hears the code it reads, so no notice; the text shows the code.
int CNumEdit::GetValue() {
  if (m_bModified && m_hWnd) TakeText();
  return m_nValue;
}

int CNumEdit::GetDelayValue() {
  switch (m_nType) {
    case NUMTYPE_DELAY_MS:
    case NUMTYPE_DELAY_CM:
    case NUMTYPE_DELAY_INCH:
    case NUMTYPE_DELAY_MS60:
      if (m_hWnd) CommitText();
      break;
    default:
      break;
  }
  return m_nValue;
}

// Every path that reads typed text converts it by the same rule, stores what it gives and
// shows the stored code: the screen never keeps a text the code does not say.
NumCommitResult CNumEdit::TakeText() {
  NumEditValue v = Snapshot();
  const NumCommitResult r = NumEditCommit(v, GetWindowText().str(), m_bModified != FALSE);
  if (r == NUMCOMMIT_NONE) return r;
  Store(v);
  m_bModified = FALSE;
  UpdateText();
  return r;
}

// The commit: the owner hears of a stored text once, and of any change of the code.
void CNumEdit::CommitText() {
  const int nBefore = m_nValue;
  const BOOL bTyped = m_bModified;
  if (TakeText() == NUMCOMMIT_STORED && (bTyped || m_nValue != nBefore)) NotifyOwner(this);
}

void CNumEdit::SetDisplayType(int nType, const char *pszUnit) {
  m_nType = nType;
  m_strUnit = pszUnit ? pszUnit : "";
  UpdateText();
}

void CNumEdit::SetTemperature(int nTemperature) {
  m_nTemperature = nTemperature;
  UpdateText();
}

void CNumEdit::StepBy(int nDelta) {
  long long v = (long long)m_nValue + nDelta;
  if (v > m_nMax) v = m_nMax;
  if (v < m_nMin) v = m_nMin;
  m_nValue = (int)v;
  UpdateText();
  NotifyOwner(this);
}

void CNumEdit::SetHighlight(BOOL bOn) {
  if (bOn == m_bHighlight) return;
  m_bHighlight = bOn;
  RepaintParentUnder();
}

void CNumEdit::UpdateLanguage() {
  if (!m_hWnd) return;
  if (m_nType == NUMTYPE_DELAY_MS || m_nType == NUMTYPE_DELAY_CM || m_nType == NUMTYPE_DELAY_INCH) {
    UpdateText();
    return;
  }
  SetWindowText(NumEditSwapOffWord(GetWindowText().str(), g_bChinese != 0).c_str());
}

void CNumEdit::CreateStepButton(int nID) {
  CRect rc;
  GetClientRect(&rc);
  m_StepButton.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, nID);
  m_StepButton.ShowWindow(SW_HIDE);
  m_StepButton.SetFont(GetFont());
  m_bStepButton = TRUE;
}

void CNumEdit::SetStepSpin(int nNumber, CNumSpin *pSpin) {
  if (m_bStepButton) m_StepButton.SetTarget(nNumber, pSpin);
}

CString CNumEdit::GetWindowText() const {
  if (!m_hWnd || !m_pfnSuper) return CEdit::GetWindowText();
  const int n = static_cast<int>(::CallWindowProcW(m_pfnSuper, m_hWnd, WM_GETTEXTLENGTH, 0, 0));
  std::vector<wchar_t> buf(static_cast<size_t>(n > 0 ? n : 0) + 2, L'\0');
  const int got = static_cast<int>(::CallWindowProcW(m_pfnSuper, m_hWnd, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                                                     reinterpret_cast<LPARAM>(buf.data())));
  return WideToUtf8(buf.data(), static_cast<size_t>(got > 0 ? got : 0));
}

// Messages to an edit with a spin are dear under Wine (the spin's hook on its buddy asks
// the server twice a message): the text is read once and set only when it changes.
void CNumEdit::UpdateText() {
  if (!m_hWnd) return;
  const CString before = GetWindowText();
  CString shown = before;
  NumEditValue v = Snapshot();
  std::string text;
  if (NumEditFormat(v, g_bChinese != 0, text)) {
    Store(v);  // some types clamp the code while formatting
    shown = text.c_str();
    if (shown != before) SetWindowText(shown);
  }
  // A load shows mostly the same values again: unchanged texts cost no window round trip.
  if (m_bStepButton && m_StepButton.GetWindowText() != shown) m_StepButton.SetWindowText(shown);
}

BOOL CNumEdit::ShowWindow(int nCmdShow) {
  BOOL visible = IsWindowVisible();
  if (m_bShown && nCmdShow == SW_HIDE) {
    m_bShown = FALSE;
    return CEdit::ShowWindow(SW_HIDE);
  }
  if (!m_bShown && nCmdShow == SW_SHOW) {
    m_bShown = TRUE;
    return CEdit::ShowWindow(SW_SHOW);
  }
  if (m_bShown && !visible && nCmdShow == SW_SHOW) return CEdit::ShowWindow(SW_SHOW);
  if (!m_bShown && visible && nCmdShow == SW_HIDE) return CEdit::ShowWindow(SW_HIDE);
  return m_bShown;
}

BOOL CNumEdit::EnableWindow(BOOL bEnable) { return CEdit::EnableWindow(bEnable); }

BOOL CNumEdit::SetReadOnly(BOOL bReadOnly) {
  RepaintParentUnder();
  if (m_bStepButton) m_StepButton.ShowWindow(bReadOnly ? SW_SHOW : SW_HIDE);
  return CEdit::SetReadOnly(bReadOnly);
}

BOOL CNumEdit::PreTranslateMessage(MSG *pMsg) { return CEdit::PreTranslateMessage(pMsg); }

void CNumEdit::NotifyOwner(CWnd *pCtrl) {
  CWnd *pParent = pCtrl->GetParent();
  if (!pParent) return;
  WPARAM wParam = MAKEWPARAM(pCtrl->GetDlgCtrlID(), 0);
  LPARAM lParam = (LPARAM)LOWORD((DWORD_PTR)pCtrl->m_hWnd);
  pParent->SendMessage(WM_COMMAND, wParam, lParam);
}

void CNumEdit::RepaintParentUnder() {
  CWnd *pParent = GetParent();
  if (!pParent) return;
  CRect rc;
  GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  pParent->InvalidateRect(&rc, TRUE);
}

BOOL CNumEdit::IsReadOnlyStyle() const { return (GetStyle() & ES_READONLY) != 0; }

void CNumEdit::SetActiveLook(BOOL bActive) {
  m_bHighlight = bActive;
  RepaintParentUnder();
  if (m_pLinkedSlider) m_pLinkedSlider->SetActive(bActive);
}

// Every new text, typed or set by anyone: the edit is transparent, so the parent repaints
// under it first (an unchanged text repaints nothing).
void CNumEdit::OnUpdate() {
  if (GetModify()) m_bModified = TRUE;
  RepaintParentUnder();
}

void CNumEdit::OnSetFocusReflect() {
  SetActiveLook(TRUE);
  if (IsReadOnlyStyle()) {
    ::HideCaret(m_hWnd);
    if (m_bStepButton) m_StepButton.SetActive(TRUE);
  } else {
    SetSel(0, -1);
  }
}

HBRUSH CNumEdit::CtlColor(CDC *pDC, UINT /*nCtlColor*/) {
  pDC->SetTextColor(RGB(0, 0, 0));
  if (m_bHighlight) {
    pDC->SetBkColor(m_crHighlight);
    return static_cast<HBRUSH>(m_brHighlight.m_hObject);
  }
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CNumEdit::OnKillFocus(CWnd * /*pNewWnd*/) {
  Default();
  CommitText();
  if (m_bStepButton) m_StepButton.SetActive(FALSE);
  SetActiveLook(FALSE);
}

void CNumEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (IsDoubleByteInput(nChar)) return;
  RepaintParentUnder();
  Default();
}

void CNumEdit::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
  if (GetParent()) NotifyOwner(this);
  if (GetFocus() != this) {
    SetFocus();  // gaining the focus selects the whole text; the click places no caret
    return;
  }
  Default();
  if (IsReadOnlyStyle()) ::HideCaret(m_hWnd);
}

void CNumEdit::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The system pairs a click with one made just before on the same spot, even when the
  // focus left the field in between: to a field without the focus it is a first click.
  if (GetFocus() != this) {
    OnLButtonDown(nFlags, point);
    return;
  }
  Default();
  PostMessage(WM_SETFOCUS, 0, 0);
}

void CNumEdit::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  if (IsReadOnlyStyle()) {
    ::HideCaret(m_hWnd);
    return;
  }
  Default();
}
