/*
 * Keeps a compiled-in table of control places, which serves both the lookup of one rectangle and
 * the placing of a whole window.
 */
#include "presets/win/CloudLayout.h"

#include "framework/win/Wnd.h"

namespace {

struct CloudPlace {
  UINT nTemplate, nId;
  int x, y, w, h;
};

#define CLOUD_CTRL(t, i, x, y, w, h) {t, i, x, y, w, h},
const CloudPlace kPlaces[] = {
#include "presets/win/CloudLayout.inc"
};
#undef CLOUD_CTRL

}  // namespace

CRect CCloudLayout::Find(UINT nTemplate, UINT nId) {
  for (const CloudPlace &p : kPlaces) {
    if (p.nTemplate == nTemplate && p.nId == nId)
      return CRect(p.x, p.y, p.x + p.w, p.y + p.h);
  }
  return CRect();
}

void CCloudLayout::Place(CWnd *pWnd, UINT nTemplate) {
  for (const CloudPlace &p : kPlaces) {
    if (p.nTemplate != nTemplate)
      continue;
    // Listed controls that the window lacks are skipped. The FALSE below means no repaint, so a
    // visible window needs redrawing afterwards.
    if (HWND hCtrl = ::GetDlgItem(pWnd->GetSafeHwnd(), static_cast<int>(p.nId)))
      ::MoveWindow(hCtrl, p.x, p.y, p.w, p.h, FALSE);
  }
}
