// CChangeFlag: a channel's "send this" flag. Raising it also counts a mark for the whole
// model, so the I/O thread's change scanner can tell that nothing was raised since its
// last empty walk and skip walking every band of every channel in each idle cycle.
#pragma once

#include "framework/WinTypes.h"

class CChangeFlag {
public:
  CChangeFlag(BOOL b = FALSE) : m_b(FALSE) { *this = b; }
  CChangeFlag(const CChangeFlag &other) : m_b(FALSE) { *this = other.m_b; }
  CChangeFlag &operator=(BOOL b) {
    m_b = b;
    if (b) Raised();
    return *this;
  }
  CChangeFlag &operator=(const CChangeFlag &other) { return *this = other.m_b; }
  operator BOOL() const { return m_b; }

  // Counts every raise of any flag; read before a walk, it tells the next walk whether a
  // flag may have been raised behind it.
  static unsigned Marks();

private:
  static void Raised();

  BOOL m_b;
};
