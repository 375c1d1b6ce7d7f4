// The hand cursor of the skinned controls.
#pragma once
#include "framework/WinTypes.h"

// The program's one copy of its cursor 213, or null; the copy is made only when the system
// help program can be loaded as a module. Made at the first call and kept for the
// program's life: callers share it and never destroy it.
HCURSOR LoadHandCursor();

// A private copy of cursor nId of the system help program, or null; the graphs take it
// where the system has no sizing cursor of its own.
HCURSOR CopyHelpViewerCursor(int nId);
