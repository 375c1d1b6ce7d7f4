// CSingleLock: holds a CCriticalSection for one scope; whatever it still holds is
// released when it goes out of scope, so an early return cannot leave the lock taken.
#pragma once

#include "framework/CriticalSection.h"
#include "framework/WinTypes.h"

class CSingleLock {
public:
  explicit CSingleLock(CCriticalSection *pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject) {
    if (bInitialLock) Lock();
  }
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock &) = delete;
  CSingleLock &operator=(const CSingleLock &) = delete;

  BOOL Lock() {
    if (!m_bLocked && m_pObject) m_bLocked = m_pObject->Lock();
    return m_bLocked;
  }
  BOOL Unlock() {
    if (m_bLocked) m_bLocked = !m_pObject->Unlock();
    return !m_bLocked;
  }
  BOOL IsLocked() const { return m_bLocked; }

private:
  CCriticalSection *m_pObject;
  BOOL m_bLocked = FALSE;
};
