// A wait of a thread that owns windows for another thread that may be inside a
// SendMessage to one of them: the sent messages are delivered while it waits, so that
// neither thread waits for the other for ever.
#pragma once
#include "framework/WinTypes.h"

// TRUE once hObject is signalled; FALSE when dwMs passed or messages sent meanwhile were
// delivered (the caller waits again). A null hObject waits only for the time.
BOOL WaitDeliveringSent(HANDLE hObject, DWORD dwMs);
