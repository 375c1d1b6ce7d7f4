#include "link/SendDataQueue.h"

CSendData *CSendDataQueue::TakeHead() {
  if (m_items.empty()) return nullptr;
  CSendData *p = m_items.front();
  m_items.pop_front();
  return p;
}
