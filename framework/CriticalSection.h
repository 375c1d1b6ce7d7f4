// CCriticalSection: a recursive lock; the same thread may take it again while it holds it.
#pragma once

#include "framework/WinTypes.h"

#include <mutex>

class CCriticalSection {
public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection &) = delete;
  CCriticalSection &operator=(const CCriticalSection &) = delete;

  BOOL Lock() {
    m_mutex.lock();
    return TRUE;
  }
  BOOL Unlock() {
    m_mutex.unlock();
    return TRUE;
  }
  BOOL TryLock() { return m_mutex.try_lock() ? TRUE : FALSE; }

private:
  std::recursive_mutex m_mutex;
};
