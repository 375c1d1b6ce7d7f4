// CModalOwner: which window owns one that runs modally, for the framework's dialogs and
// the system's own (file, print and folder dialogs, message boxes) alike. Each thread keeps
// the modal windows it runs, innermost last; an object of this class registers a system
// dialog for the span of its call, and its window is found as the system makes it.
#pragma once
#include "framework/WinTypes.h"

#include <vector>

class CDialog;

class CModalOwner {
 public:
  // A system dialog about to run, asked to be owned by hWanted (null: the main window).
  explicit CModalOwner(HWND hWanted);
  ~CModalOwner();
  CModalOwner(const CModalOwner &) = delete;
  CModalOwner &operator=(const CModalOwner &) = delete;
  // The owner to give the system dialog (For of what was asked).
  HWND Owner() const { return m_hOwner; }

  // The owner for a window that runs modally asked for with hWanted (null: the main
  // window): while a modal window of this thread runs, the innermost one, whatever was
  // asked; else hWanted's top-level window.
  static HWND For(HWND hWanted);
  // A framework dialog's modal run, from the start of its loop to its end.
  static void Enter(CDialog *pDialog);
  static void Leave(CDialog *pDialog);
  // The framework dialogs of this thread that run modally, innermost last.
  static std::vector<CDialog *> Dialogs();
  // After a system dialog owned by hOwner has closed: the owner is the active window
  // again. Under a display without a window manager the system's own choice can leave the
  // desktop in front, and the owner then takes no keys.
  static void ReturnToOwner(HWND hOwner);

 private:
  HWND m_hOwner;
  HHOOK m_hHook;
};
