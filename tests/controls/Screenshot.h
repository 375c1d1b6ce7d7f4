// Writes what a window shows in its client area to a PNG file (GDI+ must be started).
#pragma once
#include <windows.h>

bool SaveWindowPng(HWND hWnd, const wchar_t *path);
