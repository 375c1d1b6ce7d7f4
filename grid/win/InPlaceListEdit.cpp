/*
 * Passes a text field's edit-ending events to the list that owns it, while other keys get the
 * control's default handling.
 */
#include "grid/win/InPlaceListEdit.h"

#include "grid/win/InPlaceList.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CInPlaceListEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
END_MESSAGE_MAP()

// Key messages go straight to the field, so a dialog's navigation does not take them.
BOOL CInPlaceListEdit::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
    ::TranslateMessage(pMsg);
    ::DispatchMessageW(pMsg);
    return TRUE;
  }
  // Swallowed here, an Alt+letter press never reaches the field or a menu mnemonic.
  if (pMsg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceListEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool exitKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_UP ||
                       nChar == VK_RIGHT || nChar == VK_DOWN;
  // GetKeyState is negative while Ctrl is held; without Ctrl these keys keep their usual effect in
  // the field.
  if (exitKey && ::GetKeyState(VK_CONTROL) < 0 && GetDlgCtrlID() == IDC_COMBO_EDIT) {
    m_pList->SendKeyToList(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    return;
  }
  Default();
}

void CInPlaceListEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) {
    m_pList->SendKeyToList(WM_KEYUP, nChar, MAKELPARAM(nRepCnt, nFlags));
    return;
  }
  Default();
}

void CInPlaceListEdit::OnKillFocus(CWnd *) {
  Default();
  // This comes last: EndEdit can lead to the list deleting itself, and this field is a member of
  // it.
  m_pList->EndEdit();
}
