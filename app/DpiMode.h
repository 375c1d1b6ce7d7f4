// Every layout, skin and pixel font of the program is drawn for 96 dots per inch. The
// program runs unaware of the display's DPI (so the system does not scale its windows) and
// makes the screen's resolution read 96 inside its own process, whatever the display's
// real setting: the device-capability query of every module loaded at start-up, and of
// every library bound on its first call (with what it brings along) as it comes, goes
// through a filter that answers 96 for LOGPIXELSX and LOGPIXELSY of a display context.
// Printers and every other capability keep their true answers, so printing measures its
// real paper.
#pragma once

#include <windows.h>

// Called at start-up, before any function that queries the capabilities runs: a function
// already running may keep the system entry's address it read before the call.
void RunUnawareOfDpi();

// The filter itself: 96 for a display context's (or no context's) resolution, otherwise
// the system's answer.
int WINAPI DeviceCapsForLayouts(HDC hdc, int nIndex);
