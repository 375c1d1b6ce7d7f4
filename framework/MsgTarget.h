// Where the command engine's window messages go. On Windows the view is reached through
// CHwndMsgTarget (PostMessage/SendMessage to its window); tests put a recording sink here.
#pragma once
#include "framework/WinTypes.h"

class CMsgTarget {
public:
  virtual ~CMsgTarget() = default;
  virtual void PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) = 0;
  // Synchronous: returns once the receiver has handled the message.
  virtual LRESULT SendMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) = 0;
};
