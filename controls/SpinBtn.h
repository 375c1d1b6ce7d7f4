// CSpinBtn: the step button a numeric edit can show in its place while it is read-only.
// Its left and right zones step a numeric spin down or up every 100 ms while held.
#pragma once
#include "framework/Rect.h"
#include "framework/win/Button.h"

class CNumSpin;
class CFont;

class CSpinBtn : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CSpinBtn() = default;
  ~CSpinBtn() override;

  // Takes four resource ids, the same number that m_nBitmaps holds.
  void SetBitmaps(UINT nState0, UINT nState1, UINT nState2, UINT nState3);
  // Only records the id; it asks for no repaint, so a button already on screen keeps its face
  // until its next draw.
  void SetDisabledBitmap(UINT nBitmap) { m_nDisabledBitmap = nBitmap; }
  void SetActive(BOOL bActive);
  void SetTarget(int nNumber, CNumSpin *pTarget);
  // Keeps the pointer, not a copy of the font, so the font must live as long as this button may
  // draw with it.
  void SetTextFont(CFont *pFont) { m_pFont = pFont; }

  int GetState() const { return m_nState; }
  BOOL IsActive() const { return m_bActive; }
  // A reference to the member itself: it follows later changes of the zone and must not outlive
  // the button.
  const CRect &GetLeftZone() const { return m_rcLeft; }
  const CRect &GetRightZone() const { return m_rcRight; }

  void PreSubclassWindow() override;
  // The framework calls this only for a button with the owner-draw style.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseLeave();
  void OnMouseHover(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnKillFocus(CWnd *pNewWnd);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnTimer(UINT_PTR nIDEvent);

 private:
  void ComputeZones();
  void TrackMouse(DWORD dwFlags, DWORD dwHoverMs);
  void StepOnce();
  void DrawFace(CDC *pDC, const CRect &rc, UINT nBitmap);
  int ZoneState(CPoint point) const;

  int m_nKind = 0;
  // Windows guarantees the structure only while its draw message is handled, so the pointer must
  // not be used after that.
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  UINT m_nBitmaps[4] = {0, 0, 0, 0};
  UINT m_nDisabledBitmap = 0;
  COLORREF m_crText = RGB(255, 255, 255);
  CFont *m_pFont = nullptr;
  COLORREF m_crDisabledText = RGB(155, 155, 155);
  BOOL m_bFocus = FALSE;
  BOOL m_bActive = FALSE;
  BOOL m_bPressed = FALSE;
  // The time between two steps, in milliseconds: 100 gives about ten steps a second.
  int m_nRepeatMs = 100;
  // A timer id is private to its window, so 2 need only differ from other timers of this button.
  UINT_PTR m_nRepeatTimer = 2;
  CRect m_rcLeft, m_rcMiddle, m_rcRight;
  int m_nState = 0;
  int m_nNumber = 0;
  CNumSpin *m_pTarget = nullptr;
  BOOL m_bTargetSet = FALSE;
  // Starts zeroed; TrackMouseEvent requires cbSize to be filled in before the structure is passed
  // to it.
  TRACKMOUSEEVENT m_Track = {};
};
