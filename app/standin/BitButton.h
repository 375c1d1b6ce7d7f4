// Stand-in for the skinned bitmap button (see README.md).
#pragma once
#include "framework/win/Bitmap.h"
#include "framework/win/Button.h"
#include "framework/win/Font.h"

// Keeps the check and hover state itself, because Windows holds no check state for an owner-drawn
// button.
class CBitButton : public CButton {
  DECLARE_MESSAGE_MAP()
public:
  // Normal, hover, pressed, then the three checked looks; 0 = take the unchecked one.
  virtual void SetBitmaps(UINT nNormal, UINT nHover, UINT nPressed, UINT nChecked, UINT nCheckedHover,
                          UINT nCheckedPressed);
  void SetCheck(BOOL bCheck);
  BOOL GetCheck() const { return m_bChecked; }
  void SetDisabledBitmaps(UINT nUnchecked, UINT nChecked);
  void SetDisabledTextColor(COLORREF cr) { m_crDisabledText = cr; }
  void SetDisabledTextFormat(UINT nFormat) { m_nDisabledFormat = nFormat; }
  void SetDisabledTextIndent(int nIndent) { m_nDisabledIndent = nIndent; }
  // Only the pointer is kept, so the font must live as long as the button may draw with it.
  void SetDisabledFont(CFont *pFont) { m_pDisabledFont = pFont; }

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnMouseLeave();
  // DrawItem fills the whole rectangle, so erasing first would only cause flicker.
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }

private:
  static void Load(CBitmap &bmp, UINT nId);
  // 0 to 2 are the unchecked normal, hover and pressed looks, 3 to 5 the checked ones.
  CBitmap m_bmp[6];
  // 0 is unchecked, 1 checked; an empty slot makes DrawItem fall back to m_bmp.
  CBitmap m_bmpDisabled[2];
  BOOL m_bChecked = FALSE;
  BOOL m_bHover = FALSE;
  COLORREF m_crDisabledText = 0;
  UINT m_nDisabledFormat = 0;
  int m_nDisabledIndent = 0;
  CFont *m_pDisabledFont = nullptr;
};
