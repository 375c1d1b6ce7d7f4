// The pixel places of legacy/QuickSetLayout.inc: the panel and its password dialog move
// their controls there, as the generated skins are drawn for those sizes.
#pragma once
#include "framework/win/Wnd.h"

namespace QuickSetLayout {
// Moves every control of the template that the table places.
void PlaceControls(CWnd &dlg, int nTemplate);
// The place of one control; FALSE when the table has none.
BOOL Place(int nTemplate, int nId, RECT &rc);
}  // namespace QuickSetLayout
