// CFStatic: the equaliser response graph. It draws one channel's summed response on a
// logarithmic 20 Hz..20 kHz plot of +12..-12 dB with the elements' numbered handles, the
// selected element's own response, width handles and label, and on the output page the
// grey curves of the outputs chosen on the visibility strip. The mouse picks and drags
// elements; the owner hears of edits on a 200 ms tick (WM_EQGRAPH_CHANGE).
#pragma once
#include "framework/win/Static.h"

class CDC;
class CFilter;
class CKTVEQ;
class CKTV_Data;
class CKTV_OutData;
class CKTV_MicRoute;
class CKTV_MusicRoute;
class CKTV_OutRoute;
class CMIC_InData;
class CMusic_InData;
class CEffect_Data;
struct EQ_POINTF;

// Drawing modes (the channel kind is the mode - 1).
#define FSTATIC_MODE_EMPTY 0
#define FSTATIC_MODE_EFFECT 1
#define FSTATIC_MODE_MIC 2
#define FSTATIC_MODE_MUSIC 3
#define FSTATIC_MODE_OUTPUT 4
// A music input's graph numbers and picks only its first fifteen bands (edit mode 1).
#define FSTATIC_MUSIC_BANDS 15

class CFStatic : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CFStatic();
  ~CFStatic() override;

  void SetOwner(CWnd *pOwner) { m_pOwner = pOwner; }
  void BindChannelData(CKTV_Data *pData, int nType);
  void RecalcLayout();
  void SelectEffectChannel();
  void SelectMicChannel(int nIndex);
  void SelectMusicChannel(int nIndex);
  void SelectOutputChannel(int nIndex);
  void SetMode(int nMode);
  int GetMode() const { return m_nMode; }
  void Redraw(int nItem);
  int GetRedrawItem() const { return m_nRedrawItem; }  // the element last marked
  void EnableGraph(BOOL bEnable);
  virtual BOOL EnableWindow(BOOL bEnable = TRUE);
  void StopTimer();

  // Read by tests and by the owner.
  CFilter *GetSelBand() const { return m_pSelBand; }
  int GetEditItem() const { return m_nEditItem; }
  int GetChannelCode() const { return m_nChannelCode; }
  BOOL IsHot() const { return m_bHot; }
  const CRect &GetPlotRect() const { return m_rcPlot; }
  int GetGridX(int k) const { return m_nGridX[k]; }
  HCURSOR GetMoveCursor() const { return m_hMoveCursor; }
  HCURSOR GetWidthCursor() const { return m_hWidthCursor; }
  HCURSOR GetGainCursor() const { return m_hGainCursor; }

  // The owner reads and clears this when it handles WM_EQGRAPH_CHANGE.
  BOOL m_bMouseReleased = FALSE;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);
  void OnKillFocus(CWnd *pNewWnd);

 private:
  // Construction and selection (FStatic.cpp).
  void LoadCursors();
  void SelectChannel(int nKind, CKTVEQ *pEQ, int nCode);

  // Drawing (FStatic_Draw.cpp).
  struct PlotLook;
  static const PlotLook &LookOfMode(int nMode);
  void DrawFrame(CDC *pDC);
  void DrawPlot();
  void DrawPlotInto(CDC *pDC, const PlotLook &look);
  CFilter *TakeHighlight(const PlotLook &look);
  void DrawLogo(CDC *pDC);
  void DrawGrid(CDC *pDC, const PlotLook &look);
  void DrawCurves(CDC *pDC);
  void DrawOutputCurves(CDC *pDC);
  void DrawBezierCurve(CDC *pDC, const EQ_POINTF *pPoints, DWORD clrArgb);
  void DrawNumbers(CDC *pDC, const PlotLook &look);
  void DrawWidthHandles(CDC *pDC, const PlotLook &look, CFilter *pBand);
  void DrawLabel(CDC *pDC, const PlotLook &look, CFilter *pBand);
  COLORREF ChannelColor() const;

  // Mouse editing and reports (FStatic_Edit.cpp).
  int PickableCount() const;
  void BeginHandleDrag(CPoint point);
  void TrackPointer(CPoint point);
  BOOL TrackBand(CPoint point, BOOL &bHot);
  BOOL TrackWidthHandle(CPoint point, BOOL bLeft, BOOL &bHot);
  void TrackCutFilter(CPoint point);
  void ScanHandles(CPoint point, BOOL &bHot);
  void EndHandleDrag();
  void DragStep(BOOL bChanged);
  void PostReports();
  void StartReports();
  BOOL HasReportDue() const { return m_bChanged || m_bMouseReleased; }

  CWnd *m_pOwner = nullptr;
  CKTV_Data *m_pData = nullptr;
  CEffect_Data *m_pEffect = nullptr;
  CKTV_MicRoute *m_pMicRoute = nullptr;
  CMIC_InData *m_pCurMic = nullptr;
  CKTV_MusicRoute *m_pMusicRoute = nullptr;
  CMusic_InData *m_pCurMusic = nullptr;
  CKTV_OutRoute *m_pOutRoute = nullptr;
  CKTV_OutData *m_pCurOut = nullptr;
  CKTVEQ *m_pEQ = nullptr;
  CFilter *m_pSelBand = nullptr;
  HCURSOR m_hMoveCursor = nullptr;
  HCURSOR m_hWidthCursor = nullptr;
  HCURSOR m_hGainCursor = nullptr;
  int m_nGridX[27] = {};
  CRect m_rcClient;
  CRect m_rcPlot;
  CRect m_rcWindow;
  BOOL m_bHot = FALSE;
  BOOL m_bLastDrag = FALSE;
  BOOL m_bChanged = FALSE;
  BOOL m_bReporting = FALSE;  // the report tick runs
  int m_nEditItem = 0;
  int m_nRedrawItem = -1;
  int m_nMode = FSTATIC_MODE_EMPTY;
  int m_nChannelKind = 0;
  int m_nChannelCode = 0;
  int m_nOutIndex = 0;
  HBITMAP m_hLogo = nullptr;       // loaded at the first output plot, kept
  BOOL m_bOwnCursors[3] = {};      // copies made here (system cursors are shared)
};
