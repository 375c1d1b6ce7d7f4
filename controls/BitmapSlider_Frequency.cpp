// CBitmapSlider: the frequency modes, which read the model's frequency grid.
#include "controls/BitmapSlider.h"
#include "controls/ModelLink.h"
#include "controls/logic/SliderMath.h"

void CBitmapSlider::SetFrequency(int nHz) {
  const int index = FreqToGridIndex(nHz);
  // The result is limited to m_nMin..m_nMax before it is stored, whatever index the grid lookup
  // gave.
  m_nPos = SliderClamp(SliderFreqIndexToPos(m_nValueMode, m_nMax, index, m_nPos), m_nMin, m_nMax);
  if (m_hWnd) RedrawNow();
}

int CBitmapSlider::GetFrequency() {
  int index = SliderPosToFreqIndex(m_nValueMode, m_nMax, m_nPos);
  // Keeps the index within 0..240 before the grid is read; the cast below drops any fraction.
  if (index < 0) index = 0;
  if (index > 240) index = 240;
  return static_cast<int>(g_dFreqGrid[index]);
}
