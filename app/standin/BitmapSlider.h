// Stand-in for the bitmap slider (see README.md): channel and thumb pictures, the
// position shown; no dragging.
#pragma once
#include "framework/win/Bitmap.h"
#include "framework/win/Static.h"

class CNumEdit;

class CBitmapSlider : public CStatic {
  DECLARE_MESSAGE_MAP()
public:
  // Only nNormal has an effect; the other arguments are accepted and ignored.
  void SetBitmapChannel(UINT nNormal, UINT nActive, BOOL bTransparent = FALSE, COLORREF crKey = 0, int x = 0,
                        int y = 0);
  void SetBitmapThumb(UINT nNormal, UINT nActive, BOOL bTransparent = FALSE, COLORREF crKey = 0, int x = 0,
                      int y = 0);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetMargin(int nLeft, int nTop, int nRight, int nBottom);
  // Makes no link, so whoever changes the value has to update the edit and the slider separately.
  void SetLinkedEdit(CNumEdit *) {}
  void EnableMoveNotify(BOOL) {}
  void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
  void SetValueMode(int) {}
  void SetPos(int nPos);
  int GetPos() const { return m_nPos; }

  BOOL OnEraseBkgnd(CDC *) { return TRUE; }
  void OnPaint();

private:
  CBitmap m_bmpChannel, m_bmpThumb;
  // m_nMax stays above m_nMin, which the division in OnPaint relies on.
  int m_nMin = 0, m_nMax = 100, m_nPos = 0;
  // Holds four distances from the edges, not a rectangle; left and right limit the thumb's run.
  CRect m_rcMargin;
  BOOL m_bVertical = TRUE;
};
