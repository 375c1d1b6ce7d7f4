// CShow_Link: the device-link label. Its caption flashes between near-white and
// red while the device is not connected and stands still once it is.
#pragma once
#include "framework/win/Button.h"

class CShow_Link : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CShow_Link() = default;
  ~CShow_Link() override = default;

  void StartFlash();
  void StopFlash();
  void SetText(const CString &strText) { SetWindowText(strText); }
  void SetFont(CFont *pFont) { m_pFont = pFont; }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  BOOL IsFlashing() const { return m_bFlashing; }
  BOOL GetFlashPhase() const { return m_bFlashPhase; }
  // The colour the caption has now.
  COLORREF CurrentTextColor() const;

 protected:
  void PreSubclassWindow() override;
  void OnTimer(UINT_PTR nIDEvent);
  void Draw();

 private:
  int m_nDrawKind = 0;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  COLORREF m_clrText = RGB(250, 250, 250);
  COLORREF m_clrFlashOff = RGB(250, 250, 250);
  COLORREF m_clrFlashOn = RGB(255, 0, 0);
  COLORREF m_clrBack = RGB(76, 76, 76);
  CFont *m_pFont = nullptr;
  BOOL m_bFlashing = FALSE;
  BOOL m_bFlashPhase = FALSE;
};
