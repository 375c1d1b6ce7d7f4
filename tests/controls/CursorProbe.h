// Which cursor the pointer shows, by its hot spot.
#pragma once
#include <windows.h>

// Hot spots: of a cursor, of the one shown now, and the one the skinned controls show:
// the program's hand, finger at (5, 0), or the arrow where the prefix has no help program
// to vouch for the hand (the resource test pins which).
POINT HotSpotOf(HCURSOR cursor);
POINT CursorHotSpot();
POINT ExpectedHandHotSpot();
