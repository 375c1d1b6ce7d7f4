/*
 * Puts off making an up-down window until it is needed. BindWaiting stores the template item, and
 * while m_pWaiting is set the range and buddy are kept there; EnsureWindow uses the record up,
 * makes the window and hands both over. A process-wide table leads from a buddy window to its
 * waiting spin, so that RouteBuddyInput can find the spin from a message sent to the buddy. Calls
 * that the record cannot answer go through EnsureWindow first.
 */
#include "framework/win/SpinButtonCtrl.h"

#include <unordered_map>

namespace {
// The buddies of waiting spins. Never destroyed: spins may go after static objects.
struct BuddyTable {
  SRWLOCK lock = SRWLOCK_INIT;
  std::unordered_map<HWND, CSpinButtonCtrl *> spins;
};

BuddyTable &Buddies() {
  static BuddyTable *pTable = new BuddyTable;
  return *pTable;
}

CSpinButtonCtrl *FindWaiting(HWND hBuddy) {
  BuddyTable &t = Buddies();
  AcquireSRWLockShared(&t.lock);
  auto it = t.spins.find(hBuddy);
  CSpinButtonCtrl *p = it == t.spins.end() ? nullptr : it->second;
  ReleaseSRWLockShared(&t.lock);
  return p;
}

// A null pSpin removes the entry. A buddy has one entry at most, so the latest spin to claim it
// wins.
void SetWaiting(HWND hBuddy, CSpinButtonCtrl *pSpin) {
  BuddyTable &t = Buddies();
  AcquireSRWLockExclusive(&t.lock);
  if (pSpin)
    t.spins[hBuddy] = pSpin;
  else
    t.spins.erase(hBuddy);
  ReleaseSRWLockExclusive(&t.lock);
}

bool IsBuddyInput(UINT message, WPARAM wParam) {
  return (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) || message == WM_MOUSEWHEEL;
}
}  // namespace

// A spin destroyed while waiting must leave the table, or the buddy's next arrow key would reach a
// dead object.
CSpinButtonCtrl::~CSpinButtonCtrl() { SetWaitingBuddy(nullptr); }

// Keeps the table in step with m_pWaiting->hBuddy: the old buddy's entry goes before the new one
// is written. Does nothing when the spin is not waiting.
void CSpinButtonCtrl::SetWaitingBuddy(HWND hBuddy) {
  if (!m_pWaiting) return;
  if (m_pWaiting->hBuddy) SetWaiting(m_pWaiting->hBuddy, nullptr);
  m_pWaiting->hBuddy = hBuddy;
  if (hBuddy) SetWaiting(hBuddy, this);
}

void CSpinButtonCtrl::BindWaiting(HWND hWndParent, const CDialogTemplate::Item &item) {
  // The table entry of an earlier binding is removed while the old record still names its buddy.
  SetWaitingBuddy(nullptr);
  m_pWaiting = std::make_unique<Waiting>();
  m_pWaiting->hParent = hWndParent;
  m_pWaiting->item = item;
}

BOOL CSpinButtonCtrl::IsWaitingIn(HWND hWndParent) const { return m_pWaiting && m_pWaiting->IsIn(hWndParent); }

BOOL CSpinButtonCtrl::EnsureWindow() {
  if (m_hWnd) return TRUE;
  if (!m_pWaiting) return FALSE;
  // Ending the waiting state and dropping the table entry before creation keeps buddy messages
  // that arrive meanwhile from starting a second one. If creation fails, the record is gone and
  // the spin does not go back to waiting.
  const std::unique_ptr<Waiting> w = std::move(m_pWaiting);
  if (w->hBuddy) SetWaiting(w->hBuddy, nullptr);
  if (!CDialogTemplate::MakeWaitingWindow(this, *w)) return FALSE;
  SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(w->nLower), w->nUpper);
  if (w->hBuddy) SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(w->hBuddy));
  return TRUE;
}

BOOL CSpinButtonCtrl::RouteBuddyInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  // This runs for every window, so unrelated messages leave before the table's lock is touched.
  if (!IsBuddyInput(message, wParam) && message != WM_NCDESTROY) return FALSE;
  CSpinButtonCtrl *pSpin = FindWaiting(hWnd);
  if (!pSpin) return FALSE;
  // The buddy is going away: the spin keeps waiting but forgets the handle, which the system may
  // reuse for another window. FALSE lets the message take its normal course.
  if (message == WM_NCDESTROY) {
    pSpin->SetWaitingBuddy(nullptr);
    return FALSE;
  }
  // Making the window removes the table entry, so the message sent again below finds no waiting
  // spin and is not routed twice.
  if (!pSpin->EnsureWindow()) return FALSE;
  *pResult = ::SendMessageW(hWnd, message, wParam, lParam);
  return TRUE;
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  if (!m_pWaiting) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
    return;
  }
  m_pWaiting->nLower = nLower;
  m_pWaiting->nUpper = nUpper;
}

void CSpinButtonCtrl::GetRange32(int &nLower, int &nUpper) const {
  if (!m_pWaiting) {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
    return;
  }
  nLower = m_pWaiting->nLower;
  nUpper = m_pWaiting->nUpper;
}

// A buddy outside the framework's windows cannot pass its keys on: the spin is made.
CWnd *CSpinButtonCtrl::SetBuddy(CWnd *pWndBuddy) {
  HWND hBuddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
  if (m_pWaiting && (!hBuddy || CWnd::FromHandlePermanent(hBuddy))) {
    // The old buddy is read before SetWaitingBuddy overwrites its handle, to be returned as
    // UDM_SETBUDDY does.
    CWnd *pOld = CWnd::FromHandle(m_pWaiting->hBuddy);
    SetWaitingBuddy(hBuddy);
    return pOld;
  }
  EnsureWindow();
  return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(hBuddy))));
}

CWnd *CSpinButtonCtrl::GetBuddy() const {
  if (m_pWaiting) return CWnd::FromHandle(m_pWaiting->hBuddy);
  return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}

int CSpinButtonCtrl::SetPos32(int nPos) {
  // The waiting record holds no position, so setting or reading one makes the window.
  EnsureWindow();
  return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos));
}

int CSpinButtonCtrl::GetPos32(BOOL *lpbError) {
  EnsureWindow();
  return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

int CSpinButtonCtrl::SetBase(int nBase) {
  EnsureWindow();
  return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase)));
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL *pAccel) {
  EnsureWindow();
  return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

BOOL CSpinButtonCtrl::ShowWindow(int nCmdShow) {
  // Even a call with SW_HIDE makes the window of a waiting spin.
  EnsureWindow();
  return CWnd::ShowWindow(nCmdShow);
}

BOOL CSpinButtonCtrl::EnableWindow(BOOL bEnable) {
  EnsureWindow();
  return CWnd::EnableWindow(bEnable);
}
