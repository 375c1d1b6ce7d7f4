// The hand cursor of the skinned controls.
#pragma once
#include "framework/WinTypes.h"

// A private copy of the program's cursor 213, or null. The copy is made only when
// the system help program can be loaded as a module, as the controls always did.
HCURSOR LoadHandCursor();

// A private copy of cursor nId of the system help program, or null; the graphs take it
// where the system has no sizing cursor of its own.
HCURSOR CopyHelpViewerCursor(int nId);
