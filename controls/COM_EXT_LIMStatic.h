// CCOM_EXT_LIMStatic: one output's limiter transfer curve, output level over input
// level from -30 to +12 dBu, with a round handle at the knee. With linked threshold
// controls the knee can be dragged up and down to set the threshold; the parent then
// hears of it (WM_COMMAND, LIMSTATIC_THRESHOLD_DRAGGED). Without them the knee stays.
#pragma once
#include "framework/win/Static.h"
#include "framework/win/Font.h"

class CKTV_Data;
class CKTV_OutData;
class CNumSpin;
class CNumEdit;

#define LIMSTATIC_TYPE_LIMITER 3
// Notification code: a drag has set the linked threshold fields and the output.
#define LIMSTATIC_THRESHOLD_DRAGGED 0x400  // apart from the STN_ codes

class CCOM_EXT_LIMStatic : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CCOM_EXT_LIMStatic();
  ~CCOM_EXT_LIMStatic() override;

  void RecalcLayout();
  void SetGraphType(int nType);
  void SetChannelArray(CKTV_Data *pData) { m_pData = pData; }
  void SelectChannel(int nIndex);
  void Refresh();
  void LinkThresholdControls(CNumSpin *pSpin, CNumEdit *pEdit);
  void LinkThresholdControls2(CNumSpin *pSpin, CNumEdit *pEdit);

  short GetThreshold() const { return m_nThreshold; }
  const CRect &GetPlotRect() const { return m_rcPlot; }
  // The knee handle's square (x, y, width, height), set by each drawing.
  RECT GetHandleRect() const;
  BOOL IsDragging() const { return m_bDragging; }
  BOOL IsHover() const { return m_bHover; }
  HCURSOR GetSizeCursor() const { return m_hSizeCursor; }

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);

 private:
  void Draw();
  void DrawScales(CDC *pDC);
  void DrawGrid(CDC *pDC);
  void DrawCurve(CDC *pDC);
  void DragThreshold(CPoint point);
  void DragRatio(CPoint point);

  CKTV_Data *m_pData = nullptr;
  CKTV_OutData *m_pCurOut = nullptr;
  short m_nThreshold = 0, m_nAttack = 0, m_nRelease = 0;
  float m_ptStart[2] = {0, 0};
  float m_ptKnee[2] = {0, 0};
  float m_ptEnd[2] = {0, 0};
  double m_dYScale = 0;
  double m_dXScale = 0;
  CRect m_rcClient;
  CRect m_rcPlot;
  int m_rcHandle[4] = {0, 0, 0, 0};  // x, y, width, height
  int m_nGraphType = 0;
  int m_nChannel = 0;
  CFont m_font;
  HCURSOR m_hSizeCursor = nullptr;
  BOOL m_bOwnCursor = FALSE;
  BOOL m_bDragging = FALSE;
  BOOL m_bHover = FALSE;
  int m_nPressY = 0;             // where the drag's press was
  short m_nPressThreshold = 0;   // and the threshold then
  CNumSpin *m_pThresholdSpin1 = nullptr;
  CNumSpin *m_pRatioSpin = nullptr;
  CNumSpin *m_pThresholdSpin2 = nullptr;
  CNumEdit *m_pThresholdEdit1 = nullptr;
  CNumEdit *m_pThresholdEdit2 = nullptr;
  DWORD m_clrCurve = 0xFF000000;
};
