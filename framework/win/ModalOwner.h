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
  // A system dialog about to run, asked to be owned by hWanted (null: the main window);
  // nCloseCommand is the command that closes it when the program must close (a file,
  // print or folder dialog: IDCANCEL; a message box: BoxCloseCommand of its type).
  explicit CModalOwner(HWND hWanted, UINT nCloseCommand = IDCANCEL);
  ~CModalOwner();
  CModalOwner(const CModalOwner &) = delete;
  CModalOwner &operator=(const CModalOwner &) = delete;
  // The owner to give the system dialog (For of what was asked).
  HWND Owner() const { return m_hOwner; }

  // The owner for a window that runs modally asked for with hWanted (null: the main
  // window): while a modal window of this thread runs, the innermost one, whatever was
  // asked; else hWanted's top-level window, or null when that belongs to another thread
  // (a window owned across threads ties the two threads' input together).
  static HWND For(HWND hWanted);
  // The command a message box of type nType answers when it is closed without a choice:
  // its Cancel, No or Abort, or OK when that is its only button.
  static UINT BoxCloseCommand(UINT nType);
  // The command that closes the system dialog hSystem of this thread: the one registered
  // with it, or IDCANCEL for a dialog not registered here.
  static UINT CloseCommandOf(HWND hSystem);

  // A framework dialog's modal run, from the start of its loop to its end, however that
  // loop is left (an exception included).
  class DialogRun {
   public:
    explicit DialogRun(CDialog *pDialog);
    ~DialogRun();
    DialogRun(const DialogRun &) = delete;
    DialogRun &operator=(const DialogRun &) = delete;

   private:
    CDialog *m_pDialog;
  };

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
