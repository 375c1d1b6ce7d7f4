// CDelayDlg: the choice strip of the delay unit (template 103): three exclusive buttons
// Ms, Cm and In that tell the parent the chosen entry (1..3) with WM_CHOICE_STRIP_CHANGED.
// Its Reset, Link and Lock Output buttons do nothing.
#pragma once
#include "controls/BitButton.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Dialog.h"

class CDelayDlg : public CDialog {
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 103 };
  explicit CDelayDlg(CWnd *pParent = nullptr);

  void SetChoice1(int nState) { SetChoice(1, nState); }
  void SetChoice2(int nState) { SetChoice(2, nState); }
  void SetChoice3(int nState) { SetChoice(3, nState); }
  void SetChoices(int a, int b, int c);
  int GetChoice(int k) const { return k >= 1 && k <= 3 ? m_nChoice[k - 1] : 0; }
  BOOL PreTranslateMessage(MSG *pMsg) override;

  CBitButton m_btnReset;   // 2851
  CBitButton m_btnLink;    // 2824
  CBitButton m_btnLock;    // 2823
  CBitButton m_btnChoice[3];  // 2819, 2820, 2821

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  // A child strip: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }
  void OnChoice(UINT nID);
  void OnInert() {}  // Reset, Link and Lock Output do nothing in this editor
  void SetChoice(int k, int nState);
  void SkinOtherButtons();

private:
  CBitmap m_bmpBackCn, m_bmpBackEn;
  int m_nChoice[3] = {};
};
