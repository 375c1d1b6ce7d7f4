// CCurveOwnerPage: what the channel-visibility strip needs of the output page that
// owns it: reloading the current output, which selects it again on the response graph.
#pragma once
#include "framework/WinTypes.h"

class CCurveOwnerPage {
 public:
  virtual ~CCurveOwnerPage() = default;
  virtual BOOL LoadCurrentOutput() = 0;
};
