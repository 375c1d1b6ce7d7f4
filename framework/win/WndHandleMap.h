// The object attached to each window handle and the window procedure it replaced, for
// the whole process. Window properties would do, but under Wine every property read is a
// round trip to the server (about 40 us), and every message the program handles reads
// this link first.
#pragma once
#include <windows.h>

class CWnd;

class CWndHandleMap {
 public:
  static CWnd *Object(HWND hWnd);
  static WNDPROC Super(HWND hWnd);
  // nullptr forgets the object or the procedure.
  static void SetObject(HWND hWnd, CWnd *pWnd);
  static void SetSuper(HWND hWnd, WNDPROC pfnSuper);
  // The window is gone: a later window may get the same handle.
  static void Forget(HWND hWnd);
};
