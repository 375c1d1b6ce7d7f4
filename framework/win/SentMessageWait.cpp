#include "framework/win/SentMessageWait.h"

#include <windows.h>

BOOL WaitDeliveringSent(HANDLE hObject, DWORD dwMs) {
  const DWORD nCount = hObject ? 1 : 0;
  // A message that a peek has already seen no longer counts as new, and without
  // MWMO_INPUTAVAILABLE it would not end the wait: the sender and this thread would then
  // wait for each other for ever.
  const DWORD r = ::MsgWaitForMultipleObjectsEx(nCount, hObject ? &hObject : nullptr, dwMs, QS_SENDMESSAGE,
                                                MWMO_INPUTAVAILABLE);
  if (hObject && r == WAIT_OBJECT_0) return TRUE;
  if (r == WAIT_OBJECT_0 + nCount) {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return FALSE;
}
