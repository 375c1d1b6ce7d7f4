// The ticking of the progress dialog, apart from its window: blink, the creeping bar of
// the factory-default mode, and when to hide. The dialog feeds it every 200 ms tick.
#pragma once
#include "framework/WinTypes.h"

enum DisplayText {
  DISPTEXT_UNCHANGED = 0,
  DISPTEXT_END_OF_TRANSFER,   // "数据传输结束" / "End of data transmission"
  DISPTEXT_FACTORY_SUCCESS,   // "恢复出厂设置成功" / "Load factory default success"
};

struct DisplayTick {
  BOOL bSetColour;
  COLORREF crText;
  int nBarPos;  // new bar position, or -1 to leave it
  DisplayText eText;
  BOOL bHide;
};

class CDisplayProgress {
public:
  static constexpr COLORREF TEXT_BLUE = 0x800000;  // RGB(0, 0, 128)
  static constexpr COLORREF TEXT_RED = 0x0000FF;   // RGB(255, 0, 0)
  static constexpr int FACTORY_RANGE = 110;

  CDisplayProgress();
  void Reset();                // after every hide
  void BeginShow(int nOwnerKind);
  void BeginFactoryDefault();  // the caller sets the bar range 0..110, position 0
  DisplayTick OnTick(BOOL bBusy, int nBarPos, int nBarUpper);

  int m_nBlink;
  int m_nOwnerKind;
  int m_bFactoryMode;
  int m_nCounter;
};
