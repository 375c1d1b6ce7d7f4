// The links' messages to the view. A link failure carries the link it ended (the view's
// link generation when it was posted, in wParam): a copy that comes after the view has
// closed that link, and perhaps opened a new one, is told from a failure of the new one.
#pragma once
#include <atomic>

#include "link/win/HwndMsgTarget.h"

class CLinkFailTarget : public CHwndMsgTarget {
public:
  explicit CLinkFailTarget(const std::atomic<int> &nGeneration) : m_nGeneration(nGeneration) {}
  void PostMsg(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
  const std::atomic<int> &m_nGeneration;
};
