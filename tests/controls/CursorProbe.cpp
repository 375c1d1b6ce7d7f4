/*
 * Identifies a cursor by its hot spot, so that tests can compare the one shown with the one
 * expected.
 */
#include "tests/controls/CursorProbe.h"

#include "controls/HandCursor.h"

POINT HotSpotOf(HCURSOR cursor) {
  ICONINFO info{};
  // (-1, -1) marks a missing or unreadable cursor.
  if (!cursor || !::GetIconInfo(cursor, &info)) return POINT{-1, -1};
  // GetIconInfo creates both bitmaps for the caller, who must delete them.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

POINT CursorHotSpot() {
  CURSORINFO ci{};
  ci.cbSize = sizeof(ci);
  ::GetCursorInfo(&ci);
  return HotSpotOf(ci.hCursor);
}

POINT ExpectedHandHotSpot() {
  return LoadHandCursor() ? POINT{5, 0} : HotSpotOf(::LoadCursor(nullptr, IDC_ARROW));
}
