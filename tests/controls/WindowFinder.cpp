/*
 * Searches the window lists with a caller's test and counts the mouse presses a thread takes from
 * its queue. The top-level searches all go through FirstWindow, which adds the scope check and
 * stops at the first match; the child searches go through ShownChildren, which collects every
 * match. PressCounter stands apart: its message hook writes counts under a mutex, and its query
 * methods read them.
 */
#include "tests/controls/WindowFinder.h"

namespace finder {
namespace {

// Handed to the callback through LPARAM. The borrowed pPick stays valid because the enumeration
// ends before FirstWindow returns.
struct Search {
  Scope scope;
  const Pick *pPick;
  HWND hFound;
};

// dwId is a thread id or a process id depending on kind, and is ignored for kAll.
bool InScope(HWND h, const Scope &scope) {
  switch (scope.kind) {
    case Scope::kThread: return GetWindowThreadProcessId(h, nullptr) == scope.dwId;
    case Scope::kProcess: return ProcessOf(h) == scope.dwId;
    case Scope::kAll: return true;
  }
  return false;
}

// Returning FALSE ends the enumeration, which makes the hit the first one. The scope is checked
// before pick, so pick never runs on a window outside it.
BOOL CALLBACK TakeFirst(HWND h, LPARAM lp) {
  Search *p = reinterpret_cast<Search *>(lp);
  if (!InScope(h, p->scope) || !(*p->pPick)(h))
    return TRUE;
  p->hFound = h;
  return FALSE;
}

struct ChildSearch {
  const Pick *pPick;
  std::vector<HWND> found;
};

BOOL CALLBACK TakeChild(HWND h, LPARAM lp) {
  ChildSearch *p = reinterpret_cast<ChildSearch *>(lp);
  if (IsWindowVisible(h) && (*p->pPick)(h))
    p->found.push_back(h);
  return TRUE;
}

bool IsShownDialog(HWND h, HWND hExcept) {
  return h != hExcept && IsWindowVisible(h) && ClassOf(h) == L"#32770";
}

// The active counter, guarded by g_mtxActive. A hook procedure receives no user pointer, so Note
// finds its object here.
PressCounter *g_pActive = nullptr;
std::mutex g_mtxActive;

}  // namespace

HWND FirstWindow(Scope scope, const Pick &pick) {
  Search s{scope, &pick, nullptr};
  if (scope.kind == Scope::kThread)
    EnumThreadWindows(scope.dwId, &TakeFirst, reinterpret_cast<LPARAM>(&s));
  else
    EnumWindows(&TakeFirst, reinterpret_cast<LPARAM>(&s));
  return s.hFound;
}

std::vector<HWND> ShownChildren(HWND hParent, const Pick &pick) {
  ChildSearch s{&pick, {}};
  EnumChildWindows(hParent, &TakeChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FirstShownChild(HWND hParent, const Pick &pick) {
  const std::vector<HWND> found = ShownChildren(hParent, pick);
  return found.empty() ? nullptr : found.front();
}

std::wstring ClassOf(HWND h) {
  wchar_t cls[256] = {};  // the longest class name the system takes
  GetClassNameW(h, cls, 256);
  return cls;
}

std::wstring TitleOf(HWND h) {
  wchar_t title[512] = {};
  GetWindowTextW(h, title, 512);
  return title;
}

DWORD ProcessOf(HWND h) {
  DWORD dwPid = 0;
  GetWindowThreadProcessId(h, &dwPid);
  return dwPid;
}

HWND ShownDialog(Scope scope, HWND hExcept) {
  return FirstWindow(scope, [&](HWND h) { return IsShownDialog(h, hExcept); });
}

HWND ShownDialogWith(Scope scope, int nId, HWND hExcept) {
  return FirstWindow(scope, [&](HWND h) { return IsShownDialog(h, hExcept) && GetDlgItem(h, nId); });
}

HWND ShownQuestion(Scope scope, HWND hExcept) {
  return FirstWindow(scope, [&](HWND h) {
    // GetDlgItem gives null for a control that isn't there, and IsWindowVisible(null) is false, so
    // a window lacking either button is passed over. The class is not checked here.
    return h != hExcept && IsWindowVisible(h) && IsWindowVisible(GetDlgItem(h, IDOK)) &&
           IsWindowVisible(GetDlgItem(h, IDCANCEL));
  });
}

HWND ShownDialogTitled(Scope scope, const std::vector<std::wstring> &titles) {
  return FirstWindow(scope, [&](HWND h) {
    if (!IsShownDialog(h, nullptr))
      return false;
    const std::wstring title = TitleOf(h);
    for (const std::wstring &t : titles)
      if (title == t)
        return true;
    return false;
  });
}

HWND ShownPopupMenu(Scope scope) { return ShownOfClass(scope, L"#32768"); }

HWND ShownOfClass(Scope scope, const wchar_t *pszClass) {
  return FirstWindow(scope, [&](HWND h) { return IsWindowVisible(h) && ClassOf(h) == pszClass; });
}

HWND ShownMainWindowTitled(Scope scope, const wchar_t *pszTitle, const std::vector<DWORD> &except) {
  return FirstWindow(scope, [&](HWND h) {
    const DWORD dwPid = ProcessOf(h);
    for (DWORD e : except)
      if (dwPid == e)
        return false;
    return IsWindowVisible(h) && !GetWindow(h, GW_OWNER) && TitleOf(h) == pszTitle;
  });
}

PressCounter::PressCounter() {
  std::lock_guard<std::mutex> lock(g_mtxActive);
  if (g_pActive)
    return;  // one at a time: Installed() says no
  m_hHook = SetWindowsHookExW(WH_GETMESSAGE, &PressCounter::Note, nullptr, GetCurrentThreadId());
  if (m_hHook)
    g_pActive = this;
}

PressCounter::~PressCounter() {
  // A counter that was turned away has no hook and must leave g_pActive alone, since it belongs to
  // the other one.
  if (!m_hHook)
    return;
  UnhookWindowsHookEx(m_hHook);
  std::lock_guard<std::mutex> lock(g_mtxActive);
  g_pActive = nullptr;
}

int PressCounter::Presses(HWND h) const {
  std::lock_guard<std::mutex> lock(m_mtx);
  // Uses find because operator[] would add an entry, which a const method cannot do; a window
  // never pressed counts as 0.
  auto it = m_counts.find(h);
  return it == m_counts.end() ? 0 : it->second.nPresses;
}

int PressCounter::Releases(HWND h) const {
  std::lock_guard<std::mutex> lock(m_mtx);
  auto it = m_counts.find(h);
  return it == m_counts.end() ? 0 : it->second.nReleases;
}

int PressCounter::PressesWithin(HWND hRoot) const {
  std::lock_guard<std::mutex> lock(m_mtx);
  int n = 0;
  for (const auto &c : m_counts)
    n += (c.first == hRoot || IsChild(hRoot, c.first)) ? c.second.nPresses : 0;
  return n;
}

LRESULT CALLBACK PressCounter::Note(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG *pMsg = reinterpret_cast<const MSG *>(lParam);
  // The hook also sees messages that are only peeked at and left in the queue. Counting removals
  // alone keeps such a press from counting twice.
  if (nCode == HC_ACTION && wParam == PM_REMOVE) {
    // A double click arrives as down, up, double click, up, which makes 2 presses and 2 releases.
    const bool bPress = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK;
    const bool bRelease = pMsg->message == WM_LBUTTONUP;
    if (bPress || bRelease) {
      // Locks g_mtxActive first, then the counter's own mutex. Holding the first keeps the
      // destructor from finishing while the counts are being written.
      std::lock_guard<std::mutex> active(g_mtxActive);
      if (g_pActive) {
        std::lock_guard<std::mutex> lock(g_pActive->m_mtx);
        Counts &c = g_pActive->m_counts[pMsg->hwnd];
        (bPress ? c.nPresses : c.nReleases)++;
      }
    }
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace finder
