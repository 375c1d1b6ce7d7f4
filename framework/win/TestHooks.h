// Test seams of the window layer. A test can answer modal dialogs (by template id)
// and message boxes (by a piece of their text) without showing them, and can give
// the path that the next file dialogs return. Without hooks nothing changes.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

#include <functional>
#include <vector>

class CDialog;

class CTestHooks {
 public:
  // Called once the dialog is set up (after OnInitDialog); the answer ends the
  // dialog with that result, kRunModal lets it run.
  static constexpr INT_PTR kRunModal = -0x7fff;
  typedef std::function<INT_PTR(CDialog *pDlg, UINT nIDTemplate)> ModalAnswer;
  // The answer (IDOK, IDYES...) or 0 to show the box.
  typedef std::function<int(const CString &text, UINT nType)> MessageBoxAnswer;
  // Fills the path and answers TRUE (as OK) or FALSE (as Cancel).
  typedef std::function<BOOL(BOOL bOpen, CString &path)> FileDialogAnswer;

  static void SetModalAnswer(ModalAnswer fn);
  static void AnswerDialog(UINT nIDTemplate, INT_PTR nResult);
  static void SetMessageBoxAnswer(MessageBoxAnswer fn);
  static void AnswerMessageBox(const char *textPart, int nResult);
  static void SetFileDialogAnswer(FileDialogAnswer fn);
  static void AnswerFileDialog(const char *path);
  static void Reset();

  // What the hooks saw: texts and captions of message boxes, template ids of modal dialogs.
  static const std::vector<CString> &MessageBoxTexts();
  static const std::vector<CString> &MessageBoxCaptions();
  static const std::vector<UINT> &DialogIds();

  // Used by the framework.
  static INT_PTR ModalResult(CDialog *pDlg, UINT nIDTemplate);
  static int MessageBoxResult(const CString &text, UINT nType, const char *pszCaption);
  static int FileDialogResult(BOOL bOpen, CString &path);  // -1: no hook
};

// The framework's one message box: through the hook, else MessageBoxW, owned by the window
// the modal owner rule gives for hOwner (CModalOwner::For). A box without a caption is
// captioned with the program's name (the system would write "Error").
int AfxShowMessageBox(HWND hOwner, const char *lpszText, const char *lpszCaption, UINT nType);
// The caption of a box that was given none: the application's name, else the module's.
const char *AfxMessageBoxCaption(const char *lpszCaption);
