// Small placement helpers the window layer does not offer yet.
#pragma once
#include <windows.h>

// Centres hWnd over hOver (its parent or owner), or over the desktop's work area when
// hOver is null; the result stays on the screen.
void CentreWindow(HWND hWnd, HWND hOver);
