// What an equaliser element needs of the slider kept in step with it. The model knows
// no windows: the slider control implements this and the page links it to the element.
#pragma once

class CLinkedSlider {
public:
  virtual ~CLinkedSlider() {}
  // A cut filter's frequency moved (Hz).
  virtual void SetFrequency(int nFreq) = 0;
  // A band's gain moved (gain code 0..400).
  virtual void SetPos(int nPos) = 0;
};
