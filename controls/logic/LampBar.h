// The twelve lamps of a level bar: nine level lamps and three flag lamps.
// Pure logic, shared by both builds.
#pragma once

constexpr int kLampCount = 12;

// Lamps 11, 10, 9 follow bits 0x10, 0x20, 0x40; a count n of 0..9 (low four bits)
// lights lamps 0..n-1 and puts out the rest; counts 10..15 leave the nine alone.
void ApplyLevelCode(int nCode, bool bLamps[kLampCount]);

struct LampSpan {
  int nLeft, nTop, nRight, nBottom;  // exclusive right and bottom
};
// Lamp i of a bar whose client area is nWidth wide and ends at nBottom.
LampSpan LampRect(int i, int nWidth, int nBottom);
