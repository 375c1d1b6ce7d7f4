// SharedPngImages: one decoded copy of each PNG face resource for the whole run. The
// output page's speaker buttons alone drew 144 faces from 27 pictures; decoding each
// for every button cost most of the page's start-up.
#pragma once
#include "framework/WinTypes.h"

class CPngImage;

class SharedPngImages {
 public:
  // The PNG resource nID of the program, decoded at the first request and kept to the end
  // of the process; null when it is missing or does not decode. Callers only draw it:
  // they never change or delete it.
  static const CPngImage *Get(UINT nID);
  // Pictures decoded so far (a measure for tests and profiling).
  static int DecodeCount();
};
