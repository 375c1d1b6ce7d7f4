// CNumSpin: the up-down arrows beside a numeric edit. It keeps the range and the position,
// steps its buddy by the rule of the buddy's display type, tells its owner at most every
// 400 ms while an arrow is held, and asks the user about an out-of-range code.
#pragma once
#include "framework/win/SpinButtonCtrl.h"

class CNumEdit;

class CNumSpin : public CSpinButtonCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  CNumSpin() = default;
  ~CNumSpin() override;

  virtual CWnd *SetBuddy(CWnd *pWndBuddy);
  virtual CWnd *GetBuddy() const;
  virtual void GetRange32(int &nLower, int &nUpper) const;
  virtual void SetRange(int nMin, int nMax);
  virtual int GetPos();
  // FALSE only when the code was out of range and the user chose to restore the defaults.
  virtual BOOL SetPos(int nCode);
  virtual BOOL IsBuddyModified();

  void SetStepType(int nType) { m_nStepType = nType; }
  int GetStepType() const { return m_nStepType; }
  int GetBuddyType();
  void Step(int nDelta);
  void SetUserData(int nData) { m_nUserData = nData; }
  int GetUserData() const { return m_nUserData; }
  int GetMin() const { return m_nMin; }
  int GetMax() const { return m_nMax; }

  // The question asked for an out-of-range code, in both languages.
  static const char *const s_szRangeQuestionEn;
  static const char *const s_szRangeQuestionCn;
  // Asks the question (IDYES, IDNO, or another answer when the box was ended otherwise).
  // Within a round (the showing of one read) it is asked once and the first answer
  // stands for every later code; a round may start with an answer already given.
  static int AskRangeQuestion();
  // SetPos's rule for a code: FALSE only when it is out of the range and the user chose
  // to restore the defaults.
  static BOOL TakesCode(int nCode, int nMin, int nMax);
  static void BeginQuestionRound(int nAnswer = 0);
  static void EndQuestionRound();

 protected:
  void OnDeltaPos(NMHDR *pNMHDR, LRESULT *pResult);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);

 private:
  CNumEdit *BuddyEdit() const;
  int Clamp(int nValue) const;
  void SnapToGrid();
  void ApplyKeyStep(int nBefore, int nDelta);

  int m_nPos = 0;
  int m_nMin = 0;
  int m_nMax = 0;
  CWnd *m_pParent = nullptr;
  int m_nRepeatMs = 400;
  BOOL m_bPressed = FALSE;
  BOOL m_bChanged = FALSE;
  int m_nStepType = 0;
  int m_nUserData = -1;
};
