// The pixel places of legacy/QuickSetLayout.inc and legacy/AdvSetLayout.inc: the skinned
// legacy dialogs move their controls there, as the generated skins are drawn for those sizes.
#pragma once
#include "framework/win/Wnd.h"

namespace QuickSetLayout {
// Moves every control of the template that the table places.
void PlaceControls(CWnd &dlg, int nTemplate);
// The place of one control; FALSE when the table has none.
BOOL Place(int nTemplate, int nId, RECT &rc);
}  // namespace QuickSetLayout
