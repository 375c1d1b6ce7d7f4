// One output's route-mix panel (template 966). The input-mix page holds twelve and never
// makes them windows: only the language and output-change hooks are called, and they have
// nothing to do. Were a panel created, it would paint the background of its state.
#pragma once
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"
#include "framework/win/ToolTipCtrl.h"

class CRouteMixCom : public CDialog {
public:
  enum { IDD = 966, AREA_COUNT = 13 };
  explicit CRouteMixCom(CWnd *pParent = nullptr);

  // The panels are never made windows: there is nothing to redraw.
  void ApplyLanguage() {}
  void BeforeOutputChange() {}
  void AfterOutputChange() {}

  int m_nOutput = 0;

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  BOOL IsCurrentOutput() const;

  CBitmap m_bmpOther;    // background while another output is current
  CBitmap m_bmpCurrent;  // background of the current output's panel
  CRect m_rcArea[AREA_COUNT];
  CToolTipCtrl m_ToolTip;
  int m_bFlag = 0;
};
