#include "framework/win/SentMessageWait.h"

#include <windows.h>

BOOL WaitDeliveringSent(HANDLE hObject, DWORD dwMs) {
  const DWORD nCount = hObject ? 1 : 0;
  const DWORD r = ::MsgWaitForMultipleObjects(nCount, hObject ? &hObject : nullptr, FALSE, dwMs, QS_SENDMESSAGE);
  if (hObject && r == WAIT_OBJECT_0) return TRUE;
  if (r == WAIT_OBJECT_0 + nCount) {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return FALSE;
}
