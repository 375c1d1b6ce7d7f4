// Finding windows for the window tests, each search named for what it finds. Top-level
// searches walk Wine's window list front first; what the display shows on top is asked of
// the X server (XServer.h), not of these.
//
// Callable from any thread.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace finder {

// The top-level windows a search looks at.
struct Scope {
  enum Kind { kThread, kProcess, kAll } kind;
  DWORD dwId;
};
inline Scope OfThread(DWORD dwThread) { return {Scope::kThread, dwThread}; }
inline Scope OfProcess(DWORD dwPid) { return {Scope::kProcess, dwPid}; }
inline Scope Everywhere() { return {Scope::kAll, 0}; }

using Pick = std::function<bool(HWND)>;

// The first top-level window of the scope that pick takes (null: none).
HWND FirstWindow(Scope scope, const Pick &pick);
// The shown descendants of hParent that pick takes, in the system's order.
std::vector<HWND> ShownChildren(HWND hParent, const Pick &pick);
HWND FirstShownChild(HWND hParent, const Pick &pick);

std::wstring ClassOf(HWND h);
std::wstring TitleOf(HWND h);
DWORD ProcessOf(HWND h);

// A shown dialog (box or dialog: class "#32770") other than hExcept.
HWND ShownDialog(Scope scope, HWND hExcept = nullptr);
// A shown dialog other than hExcept that has control nId.
HWND ShownDialogWith(Scope scope, int nId, HWND hExcept = nullptr);
// A shown question: a dialog other than hExcept whose OK (Yes) and Cancel (No) both show.
HWND ShownQuestion(Scope scope, HWND hExcept = nullptr);
// A shown dialog whose title is one of titles.
HWND ShownDialogTitled(Scope scope, const std::vector<std::wstring> &titles);
// A shown menu popup (class "#32768").
HWND ShownPopupMenu(Scope scope);
// A shown top-level window of the scope of class pszClass.
HWND ShownOfClass(Scope scope, const wchar_t *pszClass);
// A shown top-level window without an owner whose title is pszTitle, of a process of the
// scope other than the ones in except.
HWND ShownMainWindowTitled(Scope scope, const wchar_t *pszTitle, const std::vector<DWORD> &except = {});

// Counts the left presses (a double click's second press among them) and releases that
// the calling thread takes from its queue, by window, for as long as it lives: its hook
// goes however the test ends. One at a time.
class PressCounter {
 public:
  PressCounter();
  ~PressCounter();
  PressCounter(const PressCounter &) = delete;
  PressCounter &operator=(const PressCounter &) = delete;

  bool Installed() const { return m_hHook != nullptr; }
  int Presses(HWND h) const;
  int Releases(HWND h) const;
  // The presses taken by hRoot or any window inside it.
  int PressesWithin(HWND hRoot) const;

 private:
  static LRESULT CALLBACK Note(int nCode, WPARAM wParam, LPARAM lParam);
  struct Counts {
    int nPresses = 0;
    int nReleases = 0;
  };
  HHOOK m_hHook = nullptr;
  mutable std::mutex m_mtx;
  std::map<HWND, Counts> m_counts;
};

}  // namespace finder
