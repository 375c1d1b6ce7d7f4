/*
 * Turns arrow clicks and key steps into a new device code, held in m_nPos within m_nMin..m_nMax,
 * and passes it to the buddy edit and the owner. OnDeltaPos and Step both work out the next code,
 * clamp it and set m_bChanged when it differs. While an arrow is held, the owner hears of changes
 * from OnTimer and OnLButtonUp; otherwise ApplyKeyStep tells it at once. The buddy may hold a
 * newer value, so GetPos reads the edit first. The answer to the out-of-range question is kept in
 * s_round, which all spins share.
 */
#include "controls/NumSpin.h"

#include "model/PrivateMessages.h"
#include "controls/NumEdit.h"
#include "controls/logic/NumSpinSteps.h"
#include "framework/win/WinApp.h"
#include "model/Globals.h"

namespace {
const UINT_PTR kNotifyTimer = 550;
// The delay step rule: its spins move by whole centimetres or inches on a key step.
const int kStepDelay = NUMTYPE_DELAY_INCH;
// The message box's caption codes: the Chinese and the English prompt caption.
const UINT kCaptionPromptCn = (UINT)-2;
const UINT kCaptionPromptEn = (UINT)-3;

// BeginQuestionRound or the first question fills nAnswer. IDYES and IDNO are not 0, so 0 can mark
// a round without an answer.
struct QuestionRound {
  BOOL bOpen = FALSE;
  int nAnswer = 0;  // 0: not asked yet
};
QuestionRound s_round;
}  // namespace

const char *const CNumSpin::s_szRangeQuestionEn = "Data exception, do you want to restore the default data?";
const char *const CNumSpin::s_szRangeQuestionCn =
    "\xE6\x95\xB0\xE6\x8D\xAE\xE5\xBC\x82\xE5\xB8\xB8,\xE6\x98\xAF\xE5\x90\xA6\xE6\x81\xA2\xE5\xA4\x8D"
    "\xE9\xBB\x98\xE8\xAE\xA4\xE6\x95\xB0\xE6\x8D\xAE?";  // 数据异常,是否恢复默认数据?

BEGIN_MESSAGE_MAP(CNumSpin, CSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

CNumSpin::~CNumSpin() = default;

CWnd *CNumSpin::SetBuddy(CWnd *pWndBuddy) { return CSpinButtonCtrl::SetBuddy(pWndBuddy); }

CWnd *CNumSpin::GetBuddy() const { return CSpinButtonCtrl::GetBuddy(); }

void CNumSpin::GetRange32(int &nLower, int &nUpper) const { CSpinButtonCtrl::GetRange32(nLower, nUpper); }

// Null without a buddy or when it is not a CNumEdit; the spin then works on m_nPos alone.
CNumEdit *CNumSpin::BuddyEdit() const {
  CWnd *pBuddy = GetBuddy();
  return pBuddy ? dynamic_cast<CNumEdit *>(CWnd::FromHandlePermanent(pBuddy->m_hWnd)) : nullptr;
}

int CNumSpin::Clamp(int nValue) const {
  if (nValue > m_nMax) nValue = m_nMax;
  if (nValue < m_nMin) nValue = m_nMin;
  return nValue;
}

void CNumSpin::SetRange(int nMin, int nMax) {
  m_nMin = nMin;
  m_nMax = nMax;
  if (CNumEdit *pEdit = BuddyEdit()) {
    pEdit->SetRange(nMin, nMax);
    // The step type is copied here, not followed: a display type set on the edit later needs
    // SetStepType or another SetRange.
    m_nStepType = pEdit->GetDisplayType();
  }
  CSpinButtonCtrl::SetRange32(nMin, nMax);
}

int CNumSpin::GetPos() {
  if (CNumEdit *pEdit = BuddyEdit()) m_nPos = pEdit->GetValue();
  return m_nPos;
}

int CNumSpin::AskRangeQuestion() {
  if (s_round.bOpen && s_round.nAnswer != 0)
    return s_round.nAnswer;
  const BOOL zh = g_bChinese != 0;
  const int answer = AfxMessageBox(zh ? s_szRangeQuestionCn : s_szRangeQuestionEn, MB_YESNO,
                                   zh ? kCaptionPromptCn : kCaptionPromptEn);
  if (s_round.bOpen)
    s_round.nAnswer = answer;
  return answer;
}

void CNumSpin::BeginQuestionRound(int nAnswer) {
  s_round.bOpen = TRUE;
  s_round.nAnswer = nAnswer;
}

void CNumSpin::EndQuestionRound() { s_round = QuestionRound(); }

BOOL CNumSpin::TakesCode(int nCode, int nMin, int nMax) {
  return nCode > nMax || nCode < nMin ? AskRangeQuestion() != IDYES : TRUE;
}

BOOL CNumSpin::SetPos(int nCode) {
  const BOOL bResult = TakesCode(nCode, m_nMin, m_nMax);
  // The code is clamped whatever the answer: in a range of 0 to 100, 120 is stored and shown as
  // 100, and only the result tells that the user chose to restore.
  nCode = Clamp(nCode);
  m_nPos = nCode;
  if (CNumEdit *pEdit = BuddyEdit()) pEdit->SetValue(nCode);
  return bResult;
}

BOOL CNumSpin::IsBuddyModified() {
  CNumEdit *pEdit = BuddyEdit();
  return pEdit ? pEdit->IsModified() : FALSE;
}

int CNumSpin::GetBuddyType() {
  CNumEdit *pEdit = BuddyEdit();
  return pEdit ? pEdit->GetDisplayType() : 0;
}

void CNumSpin::SnapToGrid() {
  CNumEdit *pEdit = BuddyEdit();
  if (!pEdit) return;
  int buddy = pEdit->GetValue();
  // Equal codes mean the buddy already holds this position, as after a step at the end of the
  // range, so nothing is snapped.
  if (m_nPos == buddy) return;
  SetPos(NumSpinSnapToGrid(m_nPos, buddy, m_nMin, m_nMax));
}

// A step from a key in the buddy or from the spin button: the buddy shows it and the owner
// hears of it; the delay spin also moves by whole display units and says so.
void CNumSpin::ApplyKeyStep(int nBefore, int nDelta) {
  CNumEdit *pEdit = BuddyEdit();
  if (m_nStepType != kStepDelay) {
    if (pEdit) pEdit->SetValue(m_nPos);
    CNumEdit::NotifyOwner(this);
    return;
  }
  if (pEdit && NumSpinDelayPosition(pEdit->GetDisplayType(), nBefore, nDelta, m_nPos)) pEdit->SetValue(m_nPos);
  CNumEdit::NotifyOwner(this);
  if (CWnd *pParent = GetParent()) pParent->PostMessage(WM_NUMSPIN_DELAYSTEP, GetDlgCtrlID(), nDelta);
}

void CNumSpin::OnDeltaPos(NMHDR *pNMHDR, LRESULT *pResult) {
  NMUPDOWN *pUD = reinterpret_cast<NMUPDOWN *>(pNMHDR);
  int d = pUD->iDelta;
  // A modified buddy wins over the stored position; GetPos also puts its value in m_nPos, so the
  // comparison below is with that value.
  int current = IsBuddyModified() ? GetPos() : m_nPos;
  int next = Clamp(NumSpinArrowValue(m_nStepType, current, d));
  if (next != m_nPos) {
    m_nPos = next;
    m_bChanged = TRUE;
  }
  if (NumSpinIsGridType(m_nStepType)) SnapToGrid();
  if (m_bPressed) {
    if (CNumEdit *pEdit = BuddyEdit()) pEdit->SetValue(m_nPos);
  } else {
    ApplyKeyStep(current, d);
  }
  *pResult = 0;
}

void CNumSpin::Step(int nDelta) {
  EnsureWindow();  // its owner hears of the step from the spin's window
  int current = GetPos();
  int next = Clamp(current + nDelta);
  if (next != current) {
    m_nPos = next;
    m_bChanged = TRUE;
  }
  if (m_bPressed) return;
  ApplyKeyStep(current, nDelta);
}

void CNumSpin::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
  SetTimer(kNotifyTimer, m_nRepeatMs);
  // Set before Default, so that a step the control makes while handling the click is taken as a
  // held arrow.
  m_bPressed = TRUE;
  Default();
}

void CNumSpin::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  m_bPressed = FALSE;
  KillTimer(kNotifyTimer);
  if (m_bChanged) {
    m_bChanged = FALSE;
    CNumEdit::NotifyOwner(this);
  }
  Default();
}

void CNumSpin::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kNotifyTimer) {
    m_pParent = GetParent();
    // Without a parent m_bChanged stays set, and a later tick or the release reports the change.
    if (m_bChanged && m_pParent) {
      m_bChanged = FALSE;
      CNumEdit::NotifyOwner(this);
    }
  }
  Default();
}
