/*
 * Runs the popup around a drop-down list: it creates the list, stretches it over the client area
 * and turns a click into a message to the owner. OnShowWindow ties the rest to visibility, noting
 * the selection and starting the dismissal watch on opening, and ending the watch on hiding. A
 * pick keeps the new selection and tells the owner; Dismiss hides the popup and puts the noted
 * selection back.
 */
#include "controls/DropWnd.h"

#include "controls/DropDismiss.h"
#include "model/PrivateMessages.h"
#include "framework/win/WinApp.h"

namespace {
const wchar_t kClassName[] = L"TkDropWnd";

bool RegisterDropClass() {
  WNDCLASSW wc{};
  // A second registration of the same name would fail, so a class already present counts as
  // success.
  if (::GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc)) return true;
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.lpszClassName = kClassName;
  return ::RegisterClassW(&wc) != 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDropWnd, CWnd)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_MESSAGE(WM_DROP_DISMISS, OnDismiss)
ON_CONTROL(LBN_SELCHANGE, DROPLIST_ID, OnListSelChange)
END_MESSAGE_MAP()

CDropWnd::~CDropWnd() {
  // Destroying the popup also destroys the list's window, while the list object is still there to
  // receive its last messages.
  if (m_hWnd) DestroyWindow();
  delete m_pList;
}

BOOL CDropWnd::Create(CWnd *pOwner, UINT /*nID*/) {
  if (!RegisterDropClass()) return FALSE;
  CRect empty(0, 0, 0, 0);
  if (!CreateEx(WS_EX_TOPMOST, "TkDropWnd", "", WS_POPUP | WS_CHILD | WS_VISIBLE, empty, pOwner, 0)) return FALSE;
  // The child bit of its style makes some systems drop the top-most flag; set it again.
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Messages sent during CreateEx arrive while m_pList is still null, hence the null tests in
  // OnSize and OnShowWindow.
  m_pList = new CDropListBox;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                LBS_NOINTEGRALHEIGHT;
  // On failure the popup and the list object stay as they are, and the destructor frees both.
  if (!m_pList->Create(style, empty, this, DROPLIST_ID)) return FALSE;
  m_pOwner = pOwner;
  return TRUE;
}

void CDropWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  Default();
  if (!m_pList || !m_pList->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  m_pList->MoveWindow(&rc, TRUE);
}

void CDropWnd::OnShowWindow(BOOL bShow, UINT /*nStatus*/) {
  Default();
  m_bShown = bShow;
  if (!m_pList || !m_pList->m_hWnd) return;  // the hidden start, before the list is made
  if (bShow) {
    m_nOpenSel = m_pList->GetCurSel();
    CDropDismiss::Watch(this);
  } else {
    CDropDismiss::Unwatch(this);
  }
}

void CDropWnd::OnDestroy() {
  CDropDismiss::Unwatch(this);
  Default();
}

void CDropWnd::Dismiss() {
  // Hiding can take the focus from the list, whose OnKillFocus sends WM_DROP_DISMISS back here. By
  // then OnShowWindow has cleared m_bShown, so the nested call ends at once.
  if (!m_bShown) return;
  ShowWindow(SW_HIDE);
  if (m_pList) m_pList->SetCurSel(m_nOpenSel);
}

LRESULT CDropWnd::OnDismiss(WPARAM, LPARAM) {
  Dismiss();
  return 0;
}

bool CDropWnd::Holds(HWND hWnd) const { return hWnd && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd)); }

bool CDropWnd::Covers(POINT pt) const {
  RECT rc;
  return m_bShown && ::GetWindowRect(m_hWnd, &rc) && ::PtInRect(&rc, pt);
}

// A pick needs the pointer on the list; a keyboard move picks nothing.
void CDropWnd::OnListSelChange() {
  DROPLIST_ITEM *pItem = m_pList->GetCurItem();
  if (pItem && pItem->bHeading) return;
  POINT pt;
  ::GetCursorPos(&pt);
  if (!Covers(pt)) {
    Dismiss();
    return;
  }
  const int nPick = m_pList->GetCurSel();
  m_nOpenSel = nPick;  // what the list keeps from now on
  // Hiding comes before the message, so the owner's handler runs with the list closed and
  // IsShown() false.
  ShowWindow(SW_HIDE);
  if (m_pOwner) m_pOwner->SendMessage(WM_COMBOXBTN_SELCHANGE, static_cast<WPARAM>(nPick), 0);
}
