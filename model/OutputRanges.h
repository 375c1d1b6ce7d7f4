// COutputRanges: the codes an output's fields may hold, as the editor's controls take them.
// A processor can hold others (written by other tools or firmware); a read finds them here
// and the program brings them to the nearest allowed code, so that what it shows, what it
// saves and what the processor holds stay the same.
#pragma once
#include "model/DataDefine.h"

class COutputRanges {
 public:
  // Whether any field of the block lies outside its range.
  static BOOL IsOutOfRange(const OUT_BLOCK &out);
  // Brings every field into its range; TRUE when one changed.
  static BOOL Clamp(OUT_BLOCK &out);
};
