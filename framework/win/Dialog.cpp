/*
 * Makes dialog windows from templates and runs modal ones in a loop of its own instead of the
 * system's. Both kinds go through CreateFromTemplate, which ties the new window to this object
 * before WM_INITDIALOG arrives. EndDialog only records the result and hides a modal dialog;
 * DoModal then sees m_bEndModal, leaves its loop and destroys the window. Controls and members are
 * exchanged by DoDataExchange, at the start and again on OK.
 */
#include "framework/win/Dialog.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogTemplate.h"
#include "framework/win/ModalOwner.h"
#include "framework/win/TestHooks.h"
#include "framework/win/WinApp.h"

#include <vector>

void AfxHookWindowCreate(CWnd *pWnd);
BOOL AfxUnhookWindowCreate();

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// The dialog manager's own procedure: the window itself runs through the entry
// procedure, so here only WM_INITDIALOG needs an answer.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  // OnInitDialog's answer goes back to the dialog manager, where TRUE lets it set the default
  // focus.
  if (message != WM_INITDIALOG) return FALSE;
  auto *dlg = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(hWnd));
  return dlg ? dlg->OnInitDialog() : TRUE;
}

BOOL CDialog::CreateFromTemplate(HWND hWndParent) {
  CDialogTemplate tmpl;
  m_waitingItems.clear();
  // The items are kept before the window is made, because OnInitDialog runs during creation and
  // may already look for them. If the template cannot be parsed or nothing is taken out, the list
  // stays empty and the system loads the resource itself.
  if (tmpl.Load(AfxGetResourceHandle(), m_nIDTemplate)) m_waitingItems = tmpl.TakeHidden(m_lateButtonIds);
  AfxHookWindowCreate(this);
  ++m_nCreating;
  HWND h = m_waitingItems.empty()
               ? ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDTemplate), hWndParent,
                                      AfxDlgProc, 0)
               : ::CreateDialogIndirectParamW(AfxGetResourceHandle(), tmpl.Get(), hWndParent, AfxDlgProc, 0);
  --m_nCreating;
  AfxUnhookWindowCreate();
  if (h) NoteChildMade(h);
  return h != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd *pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  m_bModal = FALSE;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  return CreateFromTemplate(parent);
}

INT_PTR CDialog::DoModal() {
  HWND owner = CModalOwner::For(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
  m_bModal = TRUE;
  // Reset before the window is made, so that an EndDialog called from OnInitDialog still counts
  // and the loop below is skipped.
  m_bEndModal = FALSE;
  m_nModalResult = -1;
  // A window prepared earlier is reused only if its owner is still the right one.
  if (m_hWnd && ::GetWindow(m_hWnd, GW_OWNER) != owner) DestroyWindow();
  if (!m_hWnd && !CreateFromTemplate(owner)) {
    m_bModal = FALSE;
    return -1;
  }
  // A dialog that ended during creation keeps its own result; the test hook is not asked.
  INT_PTR answer = m_bEndModal ? CTestHooks::kRunModal : CTestHooks::ModalResult(this, m_nIDTemplate);
  if (answer != CTestHooks::kRunModal) EndDialog(static_cast<int>(answer));
  // An owner that was already disabled, as by an outer dialog, is neither disabled here nor
  // enabled afterwards.
  const BOOL disableOwner = owner && ::IsWindowEnabled(owner);
  if (!m_bEndModal) {
    if (disableOwner) ::EnableWindow(owner, FALSE);
    ::ShowWindow(m_hWnd, SW_SHOW);
    {
      CModalOwner::DialogRun run(this);
      while (!m_bEndModal) {
        // When the pump stops without an EndDialog, the result stays -1.
        if (!AfxPumpMessage()) break;
        if (!m_hWnd) EndDialog(IDCANCEL);  // the window went with its owner
      }
    }
    // The owner is enabled before the dialog's window is destroyed, as a disabled window cannot
    // take the activation back.
    if (disableOwner) ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  }
  DestroyWindow();
  m_bModal = FALSE;
  return m_nModalResult;
}

BOOL CDialog::PrepareModal() {
  if (m_hWnd) return TRUE;
  return CreateFromTemplate(CModalOwner::For(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr));
}

const CDialogTemplate::Item *CDialog::FindWaitingItem(UINT nID) const {
  for (const CDialogTemplate::Item &item : m_waitingItems)
    if (item.nID == nID) return &item;
  return nullptr;
}

BOOL CDialog::IsAnyModalRunning() { return !CModalOwner::Dialogs().empty(); }

// The innermost first; each ends as it chooses (EndForOwnerClose).
BOOL CDialog::CancelAllModal() {
  // A copy, since dialogs may leave the running list while they handle Cancel. One that stays does
  // not stop the outer ones from being asked.
  const std::vector<CDialog *> running = CModalOwner::Dialogs();
  BOOL bAllEnding = TRUE;
  for (auto it = running.rbegin(); it != running.rend(); ++it) {
    if (!(*it)->EndForOwnerClose()) bAllEnding = FALSE;
  }
  return bAllEnding;
}

// The dialog hears Cancel as from its own button (so it gives its cancel answer); one that
// keeps running after that is ended all the same.
BOOL CDialog::EndForOwnerClose() {
  // Sent as a command, so that it reaches an overridden OnCancel through the message map.
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_COMMAND, IDCANCEL, 0);
  if (!m_bEndModal) EndDialog(IDCANCEL);
  return TRUE;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEndModal = TRUE;
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  // A modeless dialog has no loop here to notice the flag, so the system's EndDialog is called for
  // it.
  if (!m_bModal && m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A value that fails validation leaves the dialog open.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

BOOL CDialog::PreTranslateMessage(MSG *pMsg) {
  const bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                     (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
  if (!input || !m_hWnd) return FALSE;
  // Input for other windows is left alone. TRUE from IsDialogMessageW means the message has been
  // handled and must not be dispatched again.
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessageW(m_hWnd, pMsg);
}
