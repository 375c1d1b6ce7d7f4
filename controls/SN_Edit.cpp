/*
 * Catches Ctrl shortcuts before the message is dispatched. Returning TRUE ends the key there,
 * while other keys go on to the base class.
 */
#include "controls/SN_Edit.h"

CSN_Edit::~CSN_Edit() = default;

BOOL CSN_Edit::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN && GetFocus() == this && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    switch (pMsg->wParam) {
      case 'A':
        SetSel(0, -1);
        return TRUE;
      case 'C':
        SetSel(0, -1);
        SendMessage(WM_COPY);
        return TRUE;
      case 'V':
        SendMessage(WM_PASTE);
        return TRUE;
      default:
        break;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}
