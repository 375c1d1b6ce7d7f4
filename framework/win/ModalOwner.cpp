#include "framework/win/ModalOwner.h"

#include "framework/win/ClosingKey.h"
#include "framework/win/Dialog.h"
#include "framework/win/WinApp.h"

#include <algorithm>

namespace {

// A modal window of the thread: a framework dialog, or a system dialog whose window is
// null until the system has made it.
struct Running {
  CDialog *pDialog;
  const CModalOwner *pSystem;
  HWND hSystem;
  HWND hOwner;
  UINT nCloseCommand;
};

std::vector<Running> &RunningHere() {
  thread_local std::vector<Running> t_running;
  return t_running;
}

HWND WindowOf(const Running &r) { return r.pDialog ? r.pDialog->m_hWnd : r.hSystem; }

// The first top-level window made with a registered owner is that system dialog's own.
LRESULT CALLBACK NoteSystemDialog(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HCBT_CREATEWND) {
    const CREATESTRUCTW *pcs = reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs;
    std::vector<Running> &running = RunningHere();
    for (auto it = running.rbegin(); it != running.rend() && !(pcs->style & WS_CHILD); ++it) {
      if (it->pSystem && !it->hSystem && it->hOwner == pcs->hwndParent) {
        it->hSystem = reinterpret_cast<HWND>(wParam);
        break;
      }
    }
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace

CModalOwner::CModalOwner(HWND hWanted, UINT nCloseCommand)
    : m_hOwner(For(hWanted)),
      m_hHook(::SetWindowsHookExW(WH_CBT, NoteSystemDialog, nullptr, ::GetCurrentThreadId())) {
  RunningHere().push_back({nullptr, this, nullptr, m_hOwner, nCloseCommand});
}

CModalOwner::~CModalOwner() {
  std::vector<Running> &running = RunningHere();
  running.erase(std::remove_if(running.begin(), running.end(), [this](const Running &r) { return r.pSystem == this; }),
                running.end());
  if (m_hHook)
    ::UnhookWindowsHookEx(m_hHook);
  CClosingKey::AfterModalClosed();
  ReturnToOwner(m_hOwner);
}

// A window owned by one that a running dialog has disabled would enable it again when it
// ends, under a dialog whose loop still runs, and would fall behind that dialog meanwhile.
HWND CModalOwner::For(HWND hWanted) {
  const std::vector<Running> &running = RunningHere();
  for (auto it = running.rbegin(); it != running.rend(); ++it) {
    const HWND h = WindowOf(*it);
    if (h && ::IsWindow(h) && !(it->pDialog && it->pDialog->IsEndingModal()))
      return h;
  }
  if (!hWanted) {
    CWnd *pMain = AfxGetMainWnd();
    hWanted = pMain ? pMain->m_hWnd : nullptr;
  }
  const HWND hRoot = hWanted ? ::GetAncestor(hWanted, GA_ROOT) : nullptr;
  if (!hRoot || ::GetWindowThreadProcessId(hRoot, nullptr) != ::GetCurrentThreadId()) return nullptr;
  return hRoot;
}

UINT CModalOwner::BoxCloseCommand(UINT nType) {
  switch (nType & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDCANCEL;
  }
}

UINT CModalOwner::CloseCommandOf(HWND hSystem) {
  for (const Running &r : RunningHere())
    if (r.pSystem && r.hSystem == hSystem) return r.nCloseCommand;
  return IDCANCEL;
}

CModalOwner::DialogRun::DialogRun(CDialog *pDialog) : m_pDialog(pDialog) {
  RunningHere().push_back({pDialog, nullptr, nullptr, nullptr, IDCANCEL});
}

CModalOwner::DialogRun::~DialogRun() {
  std::vector<Running> &running = RunningHere();
  running.erase(
      std::remove_if(running.begin(), running.end(), [this](const Running &r) { return r.pDialog == m_pDialog; }),
      running.end());
  CClosingKey::AfterModalClosed();
}

std::vector<CDialog *> CModalOwner::Dialogs() {
  std::vector<CDialog *> dialogs;
  for (const Running &r : RunningHere())
    if (r.pDialog)
      dialogs.push_back(r.pDialog);
  return dialogs;
}

void CModalOwner::ReturnToOwner(HWND hOwner) {
  if (!hOwner || !::IsWindowVisible(hOwner) || !::IsWindowEnabled(hOwner)) return;
  MSG msg;
  ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // takes in the display's focus news first
  HWND hFront = ::GetForegroundWindow();
  if (hFront == hOwner || (hFront && ::GetWindow(hFront, GW_OWNER) == hOwner)) return;
  if (!hFront || hFront == ::GetDesktopWindow()) ::SetForegroundWindow(hOwner);
}
