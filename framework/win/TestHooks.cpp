/*
 * Keeps the answers that tests prepare, and the record of what was asked, in one Hooks object for
 * the process. ModalResult and MessageBoxResult log each request before they look for an answer,
 * and Reset drops answers and logs together. AfxShowMessageBox asks the hooks first and shows the
 * real box only when they answer 0.
 */
#include "framework/win/TestHooks.h"
#include "framework/TextConv.h"
#include "framework/win/ModalOwner.h"

#include <map>

namespace {
struct Hooks {
  CTestHooks::ModalAnswer modal;
  CTestHooks::MessageBoxAnswer box;
  CTestHooks::FileDialogAnswer file;
  std::map<UINT, INT_PTR> dialogAnswers;
  std::vector<std::pair<CString, int>> boxAnswers;
  std::vector<CString> boxTexts;
  std::vector<CString> boxCaptions;
  std::vector<UINT> dialogIds;
};
Hooks &H() {
  static Hooks h;
  return h;
}
}  // namespace

void CTestHooks::SetModalAnswer(ModalAnswer fn) { H().modal = std::move(fn); }
// The answer serves every dialog of that template until Reset; a later call for the same template
// replaces it.
void CTestHooks::AnswerDialog(UINT nIDTemplate, INT_PTR nResult) { H().dialogAnswers[nIDTemplate] = nResult; }
void CTestHooks::SetMessageBoxAnswer(MessageBoxAnswer fn) { H().box = std::move(fn); }
void CTestHooks::AnswerMessageBox(const char *textPart, int nResult) {
  H().boxAnswers.emplace_back(CString(textPart), nResult);
}
void CTestHooks::SetFileDialogAnswer(FileDialogAnswer fn) { H().file = std::move(fn); }
void CTestHooks::AnswerFileDialog(const char *path) {
  CString p(path);
  // The function holds its own CString and ignores whether the dialog opens or saves. It keeps
  // answering OK with this path until the hook is replaced or reset.
  H().file = [p](BOOL, CString &out) {
    out = p;
    return TRUE;
  };
}
// References handed out by MessageBoxTexts, MessageBoxCaptions and DialogIds stay valid but then
// show emptied lists.
void CTestHooks::Reset() { H() = Hooks(); }
const std::vector<CString> &CTestHooks::MessageBoxTexts() { return H().boxTexts; }
const std::vector<CString> &CTestHooks::MessageBoxCaptions() { return H().boxCaptions; }
const std::vector<UINT> &CTestHooks::DialogIds() { return H().dialogIds; }

INT_PTR CTestHooks::ModalResult(CDialog *pDlg, UINT nIDTemplate) {
  H().dialogIds.push_back(nIDTemplate);
  auto it = H().dialogAnswers.find(nIDTemplate);
  // A fixed answer for the template goes before the ModalAnswer function; with neither, the dialog
  // runs.
  if (it != H().dialogAnswers.end()) return it->second;
  return H().modal ? H().modal(pDlg, nIDTemplate) : kRunModal;
}

int CTestHooks::MessageBoxResult(const CString &text, UINT nType, const char *pszCaption) {
  H().boxTexts.push_back(text);
  H().boxCaptions.push_back(CString(pszCaption ? pszCaption : ""));
  // The first registered piece found in the text wins, before the general function is asked. With
  // "file" registered ahead of "file not found", the second is never reached.
  for (const auto &a : H().boxAnswers)
    if (text.Find(a.first.GetString()) >= 0) return a.second;
  return H().box ? H().box(text, nType) : 0;
}

int CTestHooks::FileDialogResult(BOOL bOpen, CString &path) {
  if (!H().file) return -1;
  return H().file(bOpen, path) ? 1 : 0;
}

int AfxShowMessageBox(HWND hOwner, const char *lpszText, const char *lpszCaption, UINT nType) {
  CString text(lpszText ? lpszText : "");
  const char *pszCaption = AfxMessageBoxCaption(lpszCaption);
  // The hook sees the UTF-8 text and the caption already resolved; a nonzero answer is returned as
  // if that button had been pressed.
  if (int answer = CTestHooks::MessageBoxResult(text, nType, pszCaption)) return answer;
  std::wstring t = Utf8ToWide(text.GetString());
  std::wstring c = Utf8ToWide(pszCaption);
  CModalOwner modal(hOwner, CModalOwner::BoxCloseCommand(nType));
  return ::MessageBoxW(modal.Owner(), t.c_str(), c.c_str(), nType);
}
