// Writes what a window shows in its client area to a PNG file (GDI+ must be started).
#pragma once
#include <windows.h>

#include <vector>

bool SaveWindowPng(HWND hWnd, const wchar_t *path);

// The pixels of a rectangle of the screen, as the user sees them.
std::vector<DWORD> GrabScreen(const RECT &rc);
