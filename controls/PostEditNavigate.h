// The arrow-key move between a window's edit fields, as the pages and the view post it to
// themselves from their key pre-translation.
#pragma once
#include "framework/WinTypes.h"

class CWnd;

// When the focus is on an edit window: posts WM_EDIT_NAVIGATE (its id, 37) to the owner
// for Left, (its id, 39) for any other key (Tab, Right, or Enter where it steps on).
void PostEditNavigate(CWnd &owner, WPARAM nKey);
