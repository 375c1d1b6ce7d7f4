// Step rules of the numeric spin, by the display type of its buddy edit. Pure functions.
#pragma once

// The frequency types step along the 241-point frequency grid.
bool NumSpinIsGridType(int nStepType);

// The unclamped value one arrow step gives: the ratio type steps by 1 up to code 10 and by 5
// above; every other type by the delta.
int NumSpinArrowValue(int nStepType, int nCurrent, int nDelta);

// Moves a stepped frequency to the next grid point above or below the buddy's value, as
// whole hertz, kept inside the range. Returns the position unchanged when it equals the
// buddy's value.
int NumSpinSnapToGrid(int nPosition, int nBuddyValue, int nMin, int nMax);

// The delay spin's key step by the buddy's unit: milliseconds keep the stepped position,
// centimetres and inches move to the next whole unit from the value before the step.
// Returns false when the buddy shows no delay unit (the buddy is then left alone).
bool NumSpinDelayPosition(int nBuddyType, int nBefore, int nDelta, int &nPosition);
