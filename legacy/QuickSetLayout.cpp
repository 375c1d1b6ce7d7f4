/*
 * Answers both lookups from one table that the two .inc files fill through QS_CTRL, keyed by
 * template and control id. PlaceControls moves whole dialogs, skipping ids the dialog lacks.
 */
#include "legacy/QuickSetLayout.h"

namespace QuickSetLayout {
namespace {
struct Entry {
  int nTemplate, nId, x, y, w, h;
};
const Entry kPlaces[] = {
#define QS_CTRL(t, id, x, y, w, h) {t, id, x, y, w, h},
#include "legacy/QuickSetLayout.inc"
#include "legacy/AdvSetLayout.inc"
#undef QS_CTRL
};
}  // namespace

BOOL Place(int nTemplate, int nId, RECT &rc) {
  for (const Entry &e : kPlaces)
    if (e.nTemplate == nTemplate && e.nId == nId) {
      // A RECT holds edges, not sizes: x 10 with w 50 gives a right edge of 60.
      rc = RECT{e.x, e.y, e.x + e.w, e.y + e.h};
      return TRUE;
    }
  return FALSE;
}

void PlaceControls(CWnd &dlg, int nTemplate) {
  for (const Entry &e : kPlaces)
    if (e.nTemplate == nTemplate)
      if (CWnd *p = dlg.GetDlgItem(e.nId)) p->MoveWindow(e.x, e.y, e.w, e.h, FALSE);
}
}  // namespace QuickSetLayout
