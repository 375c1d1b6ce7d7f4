// CDropDismiss: closes the open drop-down list of a thread, as a list box of the system
// closes, when the user turns elsewhere: a press outside the list (the press only closes
// it), Esc, or another window of the thread coming to the front (a dialog opened after the
// list never lies under it). The list opens and closes the watch with its showing.
#pragma once
#include <windows.h>

class CDropWnd;

class CDropDismiss {
 public:
  static void Watch(CDropWnd *pOpen);
  static void Unwatch(CDropWnd *pClosed);

 private:
  static LRESULT CALLBACK OnMouse(int nCode, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK OnKey(int nCode, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK OnActivate(int nCode, WPARAM wParam, LPARAM lParam);
};
