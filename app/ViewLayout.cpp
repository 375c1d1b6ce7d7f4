/*
 * Builds the control table by expanding ViewLayout.inc through VIEW_CTRL and computes the strips'
 * left edges.
 */
#include "app/ViewLayout.h"

const ViewCtrlPlace g_ViewCtrlPlaces[] = {
#define VIEW_CTRL(id, x, y, cx, cy, shown) {id, x, y, cx, cy, shown},
#include "app/ViewLayout.inc"
#undef VIEW_CTRL
};
const int g_nViewCtrlPlaces = sizeof(g_ViewCtrlPlaces) / sizeof(g_ViewCtrlPlaces[0]);

const ViewCtrlPlace *FindViewCtrlPlace(int nId) {
  for (const ViewCtrlPlace &p : g_ViewCtrlPlaces) {
    if (p.nId == nId)
      return &p;
  }
  return nullptr;
}

int StripLeft(int i) {
  // i must be 0 to 11, as nothing checks it: strip 0 starts at 5, strip 11 at 1177 - 3 = 1174.
  static const int kCorrection[STRIP_COUNT] = {5, 5, 4, 3, 3, 2, 1, 0, -1, -2, -2, -3};
  return 107 * i + kCorrection[i];
}
