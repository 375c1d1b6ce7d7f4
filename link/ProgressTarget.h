// A progress bar as the engine sees it: the transfer bar of the
// progress dialog or the bar of the firmware update dialog. The engine
// runs on the link's thread; an implementation hands values to the window without
// waiting for it. Any of them may be absent (a null pointer in the engine).
#pragma once
#include "framework/WinTypes.h"

class CProgressTarget {
public:
  virtual ~CProgressTarget() = default;
  virtual int GetPos() = 0;
  virtual int GetUpper() = 0;
  virtual void SetPos(int nPos) = 0;
};
