// Stand-in for the spin of a numeric edit (see README.md).
#pragma once
#include "framework/win/SpinButtonCtrl.h"

#if __has_include("controls/NumEdit.h")
#include "controls/NumEdit.h"
#else
#include "app/standin/NumEdit.h"
#endif

// The value lives in the buddy edit: SetPos writes it there and GetPos reads it back. Without a
// buddy GetPos returns 0, so SetBuddy comes first.
class CNumSpin : public CSpinButtonCtrl {
public:
  void SetBuddy(CNumEdit *pEdit) { m_pBuddy = pEdit; }
  void SetRange(int nMin, int nMax) {
    m_nMin = nMin;
    m_nMax = nMax;
    SetRange32(nMin, nMax);
  }
  BOOL SetPos(int nPos) {
    // Limited before both controls get it, so they agree: 120 in a range of 0..100 becomes 100.
    nPos = nPos < m_nMin ? m_nMin : nPos > m_nMax ? m_nMax : nPos;
    SetPos32(nPos);
    if (m_pBuddy)
      m_pBuddy->SetValue(nPos);
    return TRUE;
  }
  int GetPos() const { return m_pBuddy ? m_pBuddy->GetValue() : 0; }

private:
  CNumEdit *m_pBuddy = nullptr;
  int m_nMin = 0, m_nMax = 100;
};
