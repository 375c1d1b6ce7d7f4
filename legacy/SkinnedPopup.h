// What the quick-settings panel and its password dialog share: a frameless pop-up with
// its own task-bar button, sized to its background picture.
#pragma once
#include "framework/win/Afx.h"

namespace SkinnedPopup {
// Sizes the window to the bitmap (position kept), adds the minimise and maximise boxes,
// drops the child style, adds the task-bar button and sets the settings title.
void Apply(CWnd &wnd, CBitmap &bmp);
}  // namespace SkinnedPopup
