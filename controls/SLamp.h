// CSLamp: a bar of twelve lamps, nine for a level and three for flags.
#pragma once
#include "controls/logic/LampBar.h"
#include "framework/win/Static.h"

class CSLamp : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CSLamp();
  ~CSLamp() override = default;

  void RecalcLayout();
  void SetLevel(int nCode);
  void Clear();
  bool IsLit(int nLamp) const { return m_bShown[nLamp]; }
  // Each draw, for tests: how many times the bar has been drawn.
  int GetDrawCount() const { return m_nDrawCount; }
  static COLORREF LitColour(int nLamp);
  static COLORREF UnlitColour() { return RGB(102, 102, 102); }
  static COLORREF BackColour() { return RGB(127, 127, 127); }

 protected:
  void OnPaint();
  void Draw();

 private:
  CRect m_rcLamp;
  CRect m_rcClient;
  CSize m_szLamp;
  bool m_bLamp[kLampCount];
  bool m_bShown[kLampCount];
  BOOL m_bChanged = TRUE;
  int m_nDrawCount = 0;
};
