/*
 * Posts a move request naming the focused edit by control id, and does nothing when the focus is
 * elsewhere.
 */
#include "controls/PostEditNavigate.h"

#include "framework/win/Edit.h"
#include "framework/win/Wnd.h"
#include "model/PrivateMessages.h"

void PostEditNavigate(CWnd &owner, WPARAM nKey) {
  HWND hFocus = ::GetFocus();
  if (!CEdit::IsEditWindow(hFocus))
    return;
  const LPARAM nWay = nKey == VK_LEFT ? VK_LEFT : VK_RIGHT;
  owner.PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(::GetDlgCtrlID(hFocus)), nWay);
}
