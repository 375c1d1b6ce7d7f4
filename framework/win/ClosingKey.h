// CClosingKey: a key whose press closed a modal window (Enter or Esc on a box, say) is
// still down once the window has gone, and the rest of that key, its repeats with their
// characters and its release, reaches the window that takes the focus next: a dialog's
// default button would act on a press the user gave the box, and could open the same box
// again. That rest is dropped, on the thread that ran the modal window, until the key is
// released or pressed afresh. A fresh press is never dropped.
#pragma once
#include <windows.h>

class CClosingKey {
 public:
  // A modal window of this thread has just closed.
  static void AfterModalClosed();

 private:
  static LRESULT CALLBACK OnMessage(int nCode, WPARAM wParam, LPARAM lParam);
  static bool Drops(const MSG &msg);
  static void Release();
};
