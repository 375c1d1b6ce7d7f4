/*
 * Resizes and moves a dialog's direct children so that one dialog unit covers a given number of
 * pixels, whatever the dialog font yields. The factors apply to the controls' current places, so a
 * second call would scale them again.
 */
#include "pages/input/DialogScale.h"

#include <cmath>

#include "framework/win/Wnd.h"

namespace {

struct SCALE_CTX {
  HWND hDlg;
  double fx, fy;
};

BOOL CALLBACK ScaleChild(HWND h, LPARAM lp) {
  const SCALE_CTX *c = reinterpret_cast<const SCALE_CTX *>(lp);
  // EnumChildWindows also visits grandchildren; these are left alone because their coordinates
  // belong to their own parent.
  if (::GetParent(h) != c->hDlg)
    return TRUE;
  RECT r;
  ::GetWindowRect(h, &r);
  ::MapWindowPoints(nullptr, c->hDlg, reinterpret_cast<POINT *>(&r), 2);
  const int x = static_cast<int>(std::lround(r.left * c->fx)), y = static_cast<int>(std::lround(r.top * c->fy));
  const int w = static_cast<int>(std::lround((r.right - r.left) * c->fx));
  const int hgt = static_cast<int>(std::lround((r.bottom - r.top) * c->fy));
  ::SetWindowPos(h, nullptr, x, y, w > 0 ? w : 1, hgt > 0 ? hgt : 1, SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

}  // namespace

void ScaleDialogToPixels(CWnd *pDlg, double dPxPerDluX, double dPxPerDluY) {
  // A large rectangle keeps rounding small. If 4000 units map to 8000 pixels and 1.5 pixels per
  // unit are wanted, the factor is 6000 / 8000 = 0.75.
  RECT unit = {0, 0, 4000, 4000};
  if (!::MapDialogRect(pDlg->GetSafeHwnd(), &unit) || unit.right <= 0 || unit.bottom <= 0)
    return;
  SCALE_CTX c{pDlg->GetSafeHwnd(), dPxPerDluX * 4000.0 / unit.right, dPxPerDluY * 4000.0 / unit.bottom};
  ::EnumChildWindows(c.hDlg, &ScaleChild, reinterpret_cast<LPARAM>(&c));
}
