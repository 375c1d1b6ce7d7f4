// Pictures for the GUI tests (GDI+ must be started for the PNG files).
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

// What a window shows in its client area, to a PNG file.
bool SaveWindowPng(HWND hWnd, const wchar_t *path);

// A bitmap (not selected into any device context) to a PNG file; the bitmap is deleted.
bool SaveBitmapPng(HBITMAP bmp, const wchar_t *path);

// A rectangle of the screen (menus included), to a PNG file.
bool SaveScreenPng(const RECT &screenRect, const wchar_t *path);

// The pixels of a bitmap (not selected into any device context), top row first.
std::vector<DWORD> BitmapPixels(HBITMAP bmp, int w, int h);

// The pixels of a rectangle of the screen, as the user sees them.
std::vector<DWORD> GrabScreen(const RECT &rc);

// The pixels of a window's client area as the display shows it, top row first.
std::vector<DWORD> ClientPixels(HWND hWnd, int *pWidth, int *pHeight);

// For each window, whether it shows the same pixels after repaint() as before it: false
// where a value was drawn over its old text instead of on a clean background.
std::vector<bool> SameAfterRepaint(const std::vector<HWND> &windows, const std::function<void()> &repaint);
