// CBitmapSlider: a slider drawn from skin bitmaps (channel, optional active
// channel, thumb, active and disabled thumbs, each optionally through a mask). It
// keeps a position 0..maximum, maps it to the owner's value through a value mode
// and reports movement to its parent (WM_SLIDER_MOVING while dragged, at most every
// 50 ms; WM_SLIDER_MOVED when a change is final). It keeps the size its layout gave it
// and fits its channel to that size.
#pragma once
#include "framework/win/Static.h"
#include "model/LinkedSlider.h"

class CNumEdit;

// It is also the slider an equaliser element keeps in step (CLinkedSlider).
class CBitmapSlider : public CStatic, public CLinkedSlider {
  DECLARE_MESSAGE_MAP()

 public:
  CBitmapSlider();
  ~CBitmapSlider() override;

  BOOL SetBitmapChannel(UINT nChannelId, UINT nActiveId = 0, BOOL bTransparent = FALSE,
                        COLORREF clrKey = 0xFF000000, int nKeyX = 0, int nKeyY = 0);
  BOOL SetBitmapThumb(UINT nThumbId, UINT nActiveId = 0, BOOL bTransparent = FALSE,
                      COLORREF clrKey = 0xFF000000, int nKeyX = 0, int nKeyY = 0);
  void SetDisabledThumbBitmap(UINT nID);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetMaximum(int nMax, BOOL bRedraw = FALSE);
  void SetMinimum(int nMin, BOOL bRedraw = FALSE);
  int GetMaximum() const { return m_nMax; }
  int SetPageStep(int nPage);
  void SetMargin(int nLeft, int nTop, int nRight, int nBottom);
  void SetLeftMargin(int n) { m_nMarginLeft = n; }
  void SetTopMargin(int n) { m_nMarginTop = n; }
  void SetRightMargin(int n) { m_nMarginRight = n; }
  void SetBottomMargin(int n) { m_nMarginBottom = n; }
  void SetVertical(BOOL bVertical);
  BOOL IsVertical() const { return m_bVertical; }
  void SetValueMode(int nMode) { m_nValueMode = nMode; }
  void SetPos(int nValue) override;
  int GetPos() const;
  void SetRawPos(int nPos);
  int GetRawPos() const { return m_nPos; }
  void SetInvertedPos(int nValue);
  int GetInvertedPos() const { return m_nMax - m_nPos; }
  void SetFrequency(int nHz) override;
  int GetFrequency();
  void Enable(BOOL bEnable = TRUE);
  BOOL IsEnabled() const { return m_bEnable; }
  void SetFocusFrame(BOOL bDraw, BOOL bRedraw = FALSE);
  void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
  void SetLinkedEdit(CNumEdit *pEdit) { m_pLinkedEdit = pEdit; }
  void SetActive(BOOL bActive);
  BOOL IsActive() const { return m_bActive; }
  BOOL IsDragging() const { return m_bDragging; }
  BOOL HasThumb() const { return m_bThumb; }
  UINT GetThumbId() const { return m_nThumbId; }

  int PositionToPixel(int nPos) const;
  int PixelToPosition(int nPixel) const;

 protected:
  void PreSubclassWindow() override;
  // The face, and for a transparent one its mask, shared with every slider of that face.
  static BOOL LoadFace(CBitmap &face, CBitmap &mask, UINT nID, BOOL bTransparent, COLORREF clrKey, int x, int y,
                       CSize fit = CSize(0, 0), BOOL bVertical = TRUE);
  static void BuildMask(CBitmap &source, CBitmap &mask, COLORREF clrKey, int x, int y);
  void BlitMasked(CDC *pDC, int x, int y, int w, int h, CDC *pSrc, CBitmap &src, CBitmap &mask, int sx, int sy);
  void BlitPart(CDC *pDC, int x, int y, int w, int h, CDC *pSrc, CBitmap &src, int sx, int sy);
  void StepTowardClick(CPoint point);
  int TargetPixel(CPoint point) const;
  void PostToParent(UINT message);
  void HighlightLinkedEdit(BOOL bOn);
  void RedrawNow() { Invalidate(TRUE); }
  BOOL MoveTo(int nPos);
  void RefitChannel();

  BOOL OnEraseBkgnd(CDC *pDC);
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  UINT OnGetDlgCode();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKillFocus(CWnd *pNewWnd);
  void OnSetFocus(CWnd *pOldWnd);
  void OnTimer(UINT_PTR nIDEvent);
  void OnDestroy();
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnActivateSlider(WPARAM wParam, LPARAM lParam);

 private:
  // What SetBitmapChannel was given, to fit the channel again.
  struct ChannelFaces {
    UINT nId, nActiveId;
    BOOL bTransparent;
    COLORREF clrKey;
    int nKeyX, nKeyY;
  };
  ChannelFaces m_Channel{0, 0, FALSE, 0xFF000000, 0, 0};
  CNumEdit *m_pLinkedEdit = nullptr;
  int m_nValueMode = 0;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bUseHandCursor = TRUE;
  BOOL m_bMoveNotify = FALSE;
  CPoint m_ptLastMove{-1, -1};
  int m_nMax = 100;
  int m_nMin = 0;
  int m_nPos = 0;
  int m_nPage = 13;
  CRect m_rcClient;
  int m_nWidth = 0, m_nHeight = 0;
  int m_nThumbWidth = 0, m_nThumbHeight = 0;
  int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0, m_nMarginBottom = 0;
  int m_nSavedX = -1, m_nSavedY = -1;
  int m_nGrabOffset = 0;
  BOOL m_bMoved = FALSE;
  BOOL m_bVertical = TRUE;
  BOOL m_bChannelActive = FALSE, m_bThumbActive = FALSE;
  BOOL m_bTransparentChannel = FALSE, m_bTransparentThumb = FALSE;
  BOOL m_bThumb = FALSE, m_bChannel = FALSE;
  BOOL m_bDragging = FALSE;
  BOOL m_bActive = FALSE;
  BOOL m_bFocusPending = FALSE;
  BOOL m_bDrawFocusRect = TRUE;
  BOOL m_bEnable = TRUE;
  CBitmap m_bmChannel, m_bmChannelMask, m_bmChannelActive, m_bmChannelActiveMask;
  CBitmap m_bmThumb, m_bmThumbMask, m_bmThumbActive, m_bmThumbActiveMask;
  CBitmap m_bmThumbBg, m_bmThumbDisabled;
  UINT m_nThumbId = static_cast<UINT>(-1);
};
