/*
 * Resizes a window to its picture, then restyles it; with no usable bitmap the size stays and the
 * style and title changes still apply.
 */
#include "legacy/SkinnedPopup.h"

#include "model/Globals.h"

namespace SkinnedPopup {

void Apply(CWnd &wnd, CBitmap &bmp) {
  BITMAP info = {};
  if (bmp.GetSafeHandle() && bmp.GetBitmap(&info))
    wnd.SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  wnd.ModifyStyle(WS_CHILD, WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  wnd.ModifyStyleEx(0, WS_EX_APPWINDOW);
  wnd.SetWindowText(g_strSetDlgTitle);
}

}  // namespace SkinnedPopup
