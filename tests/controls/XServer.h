// The display as the user meets it. Under Wine, WindowFromPoint and SendInput follow
// Wine's own window order, not the X server's: a popup that the display stacks under the
// frame is still "on top" for them, and a SendInput click picks an entry nobody can see.
// So these ask the X server itself, through xdotool (a Linux program, which Wine starts
// like any other): clicks and keys go through XTEST as a mouse and keyboard give them,
// and the window on top at a point is the one the display shows there.
//
// Callable from any thread; the UI thread must keep pumping for a click to be taken.
#pragma once
#include <windows.h>

#include <string>

namespace xserver {

// Runs the display's tool `TOOL ARGS` (xdotool, xwininfo); its output in *pOut. False when
// it did not end in time or failed.
bool Tool(const char *pszTool, const std::string &args, std::string *pOut = nullptr, DWORD dwTimeoutMs = 30000);
bool Xdo(const std::string &args, std::string *pOut = nullptr, DWORD dwTimeoutMs = 30000);

// The X window that shows a Wine top-level window (0 for a child or a window not mapped
// yet).
unsigned long XWindowOf(HWND hTopLevel);

// Whether the display shows a Wine top-level window at all (xwininfo's map state
// "IsViewable"): *pState gets the state it reports. False with an empty state when the
// window has no X window or the query failed.
bool Viewable(HWND hTopLevel, std::string *pState);

// Moves the pointer to pt (screen pixels) and names the X window the display shows on top
// there (0 when the query failed).
unsigned long TopXWindowAt(POINT pt);

// The Wine top-level window (of any process) that the display shows on top at pt; null
// when the window there is none of Wine's (or the query failed).
HWND TopLevelShownAt(POINT pt);

// Whether the display shows hWnd's top-level window on top at pt; when not, *pWhy names
// the window that is there instead.
bool ShownOnTopAt(HWND hWnd, POINT pt, std::string *pWhy = nullptr);

// Wine maps a window on the display after Windows calls it visible, later on a busy
// machine: this waits up to dwLimitMs until the display shows hWnd's top-level window on
// top at pt. When it never does, *pWhy says how long it waited and what was there last.
constexpr DWORD kShownLimitMs = 30000;
bool WaitShownOnTopAt(HWND hWnd, POINT pt, std::string *pWhy = nullptr, DWORD dwLimitMs = kShownLimitMs);

// Whether the system takes a press stamped dwSecond (its message time: the X server's
// stamp) as the double click of a plain press stamped dwFirst at the same point. Load can
// spread a quick pair of clicks past the double-click time: their stamps then say so.
inline bool PairsAsDoubleClick(DWORD dwFirst, DWORD dwSecond) { return dwSecond - dwFirst < GetDoubleClickTime(); }

// Clicks (button 1 left, 3 right) nClicks times at pt through the X server, nGapMs apart.
bool Click(POINT pt, int nClicks = 1, int nGapMs = 80, int nButton = 1);

// Clicks at pt only where the display shows hWnd's top-level window there, as a user clicks
// what they see: it waits up to dwWaitMs for that (WaitShownOnTopAt). A click that would
// land on another window is never sent, and *pWhy names the window hit. A caller turns
// that into a failure; nothing falls back to a message.
bool ClickOn(HWND hWnd, POINT pt, std::string *pWhy, int nClicks = 1, int nGapMs = 80, int nButton = 1,
             DWORD dwWaitMs = kShownLimitMs);

// The centre of hWnd on the screen.
POINT CentreOf(HWND hWnd);

// A key through the X server, by its X name ("Down", "Return", "Escape", "alt+F4").
bool Key(const char *pszKeys);

// A short description of a window (class, title, handle) for failure messages.
std::string Describe(HWND hWnd);

}  // namespace xserver
