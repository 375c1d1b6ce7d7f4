// Where the drop-down button's popup list goes, and how the wheel walks its choices.
#pragma once

struct DropRect {
  int left;
  int top;
  int right;
  int bottom;
};

const int DROPLIST_MAX_HEIGHT = 130;

// The popup's screen rectangle: under the button (one pixel of overlap), as high as its
// items up to nMaxHeight, flipped above the button when it would pass the work area's bottom.
DropRect PlaceDropList(const DropRect &button, const DropRect &workArea, int nListWidth, int nCount,
                       int nItemHeight, int nMaxHeight);

// Adds a wheel delta to the accumulator. A full notch away from the user gives -1 (the
// previous item), towards the user +1 (the next item), and empties the accumulator; else 0.
int DropWheelStep(int &nAccumulator, int nDelta);

// The index a selection request lands on in a list of nCount items.
int DropClampIndex(int nIndex, int nCount);
