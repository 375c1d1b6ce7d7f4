/*
 * Moves values between a dialog's controls and its variables, in the direction m_bSaveAndValidate
 * gives: TRUE reads the controls, FALSE fills them. The value functions get their window from
 * PrepareCtrl, which reports a missing one through Fail, and they stop on null. DDX_Control
 * differs in that it ties a C++ object to a control, and a spin or button may be bound with no
 * window yet.
 */
#include "framework/win/DataExchange.h"
#include "framework/TextConv.h"
#include "framework/win/Button.h"
#include "framework/win/Dialog.h"
#include "framework/win/SpinButtonCtrl.h"
#include "framework/win/Wnd.h"

#include <cstdlib>

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = m_pDlgWnd->FindDlgItem(nIDC, TRUE);
  if (!h) Fail();
  return h;
}

namespace {
// A spin or button the dialog's template left out waits without a window.
BOOL BindWaitingControl(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  auto *pDlg = dynamic_cast<CDialog *>(pDX->m_pDlgWnd);
  // A dialog window that is not a CDialog has no waiting items, so the caller goes on to look for
  // a real window.
  const CDialogTemplate::Item *pItem = pDlg ? pDlg->FindWaitingItem(static_cast<UINT>(nIDC)) : nullptr;
  if (!pItem) return FALSE;
  // The object's class must agree with the kind of the item; a mismatch ends in FALSE.
  if (auto *pSpin = dynamic_cast<CSpinButtonCtrl *>(&rControl); pSpin && !pItem->bButton) {
    if (!pSpin->IsWaitingIn(pDlg->m_hWnd)) pSpin->BindWaiting(pDlg->m_hWnd, *pItem);
    return TRUE;
  }
  auto *pButton = dynamic_cast<CButton *>(&rControl);
  if (!pButton || !pItem->bButton) return FALSE;
  // Binding again would replace the stored item and lose an enabled state set on the waiting
  // button since, so a repeated exchange leaves it alone.
  if (!pButton->IsWaitingIn(pDlg->m_hWnd)) pButton->BindWaiting(pDlg->m_hWnd, *pItem);
  return TRUE;
}
}  // namespace

void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  // A dialog may run its exchange many times; a control that already has a window is not
  // subclassed again.
  if (rControl.m_hWnd || BindWaitingControl(pDX, nIDC, rControl)) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h && !rControl.SubclassWindow(h)) pDX->Fail();
}

void DDX_Radio(CDataExchange *pDX, int nIDC, int &value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  // Remains -1 when no button of the group is checked.
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  do {
    // Other controls between the radio buttons are passed over and take no index.
    if (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
      } else {
        ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    // WS_GROUP is tested only after stepping on, so the first button's own flag does not end the
    // loop. With three buttons and the second checked, value becomes 1; the next control with
    // WS_GROUP starts another group.
    h = ::GetWindow(h, GW_HWNDNEXT);
  } while (h && !(::GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP));
}

void DDX_Check(CDataExchange *pDX, int nIDC, int &value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  // A three-state box can also give 2 (BST_INDETERMINATE), so value is not just 0 or 1.
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Text(CDataExchange *pDX, int nIDC, CString &value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  CWnd *w = CWnd::FromHandle(h);
  if (pDX->m_bSaveAndValidate)
    value = w->GetWindowText();
  else
    w->SetWindowText(value);
}

void DDX_Text(CDataExchange *pDX, int nIDC, int &value) {
  CString text;
  if (!pDX->m_bSaveAndValidate) text.Format("%d", value);
  // The text overload does the transfer either way; when filling the control, the number has been
  // formatted before this call.
  DDX_Text(pDX, nIDC, text);
  if (!pDX->m_bSaveAndValidate || pDX->m_bFailed) return;
  char *end = nullptr;
  long v = std::strtol(text.GetString(), &end, 10);
  // "12a" stops strtol at the "a" and fails. Empty text needs its own test, because there the end
  // pointer already sits on the terminator. On failure value keeps its old number.
  if (text.IsEmpty() || (end && *end)) {
    pDX->Fail();
    return;
  }
  value = static_cast<int>(v);
}
