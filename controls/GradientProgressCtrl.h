// CGradientProgressCtrl: a progress bar whose filled part is a colour gradient,
// optionally with the percentage written over it. SetPos only posts the repaint, one
// message waiting at most and one position shown a period at most, so a worker thread
// may move the bar without waiting for the window or holding up its input.
#pragma once
#include "framework/win/ProgressCtrl.h"

#include <atomic>

class CGradientProgressCtrl : public CProgressCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  CGradientProgressCtrl();
  ~CGradientProgressCtrl() override = default;

  void SetRange(int nLower, int nUpper);
  int GetUpper() const { return m_nUpper; }
  int GetPos() const { return m_nPos; }
  BOOL SetPos(int nPos);
  // The bar's own thread only: drawn at nPos before the call returns.
  void ShowPosNow(int nPos);
  void SetStep(int nStep);
  void StepIt();
  void SetShowPercent(BOOL bShow) { m_bShowPercent = bShow; }
  COLORREF GetBackColour() const { return m_clrBkGround; }

  // Owners set the unfilled part's colour directly (the view makes its bar grey).
  COLORREF m_clrBkGround;

 protected:
  LRESULT OnLatestPos(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR nIDEvent);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);
  void DrawGradient(CDC *pDC, const CRect &rectClient, int nLength, BOOL bVertical);

 private:
  void ShowLatest();

  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nStep = 10;
  std::atomic<int> m_nPos{0};  // written by the link thread, read by the paint
  std::atomic<bool> m_bPosPosted{false};  // a WM_PROGRESS_LATEST or the period's timer waits
  int m_nShown = 0;  // the window's thread only
  COLORREF m_clrStart = RGB(255, 0, 0);
  COLORREF m_clrEnd = RGB(0, 0, 255);
  COLORREF m_clrText = RGB(0, 0, 0);
  BOOL m_bShowPercent = FALSE;
};
