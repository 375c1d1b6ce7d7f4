// Pictures for the grid tests: a rectangle of the screen (menus included) to a PNG file.
// GDI+ must be started.
#pragma once
#include <windows.h>

bool SaveScreenPng(const RECT &screenRect, const wchar_t *path);
