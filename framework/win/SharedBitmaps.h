// SharedBitmaps: one converted copy of each skin bitmap resource for the whole run. Many
// controls draw the same faces; each loading its own copy cost a conversion at start-up
// (and on every paint for some) and the memory of every copy.
#pragma once
#include "framework/WinTypes.h"

class SharedBitmaps {
 public:
  // The bitmap of resource nID of the resource module, loaded at the first request and
  // kept to the end of the process; null when there is no such resource. Callers only
  // read it: they never draw into it, delete it, or leave it selected into a DC.
  static HBITMAP Get(UINT nID);
  // Resources loaded so far (a measure for tests and profiling).
  static int LoadCount();
};
