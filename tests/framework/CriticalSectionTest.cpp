/*
 * Locks are checked from a second thread, since the owning thread can always enter a recursive
 * lock again.
 */
#include "framework/CriticalSection.h"
#include "framework/SingleLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Gives back what it took before the thread ends, and the join makes the result ready to read.
BOOL TryFromOtherThread(CCriticalSection &cs) {
  BOOL got = FALSE;
  std::thread([&] {
    got = cs.TryLock();
    if (got) cs.Unlock();
  }).join();
  return got;
}

TEST(CCriticalSection, SameThreadMayLockAgain) {
  CCriticalSection cs;
  cs.Lock();
  cs.Lock();
  EXPECT_FALSE(TryFromOtherThread(cs));
  // Two locks need two unlocks, so after the first one other threads are still kept out.
  cs.Unlock();
  EXPECT_FALSE(TryFromOtherThread(cs));
  cs.Unlock();
  EXPECT_TRUE(TryFromOtherThread(cs));
}

TEST(CSingleLock, ReleasesWhatItHoldsAtScopeEnd) {
  CCriticalSection cs;
  {
    CSingleLock outer(&cs, TRUE);
    EXPECT_TRUE(outer.IsLocked());
    CSingleLock inner(&cs);
    EXPECT_FALSE(inner.IsLocked());
    inner.Lock();
    inner.Lock();  // a second Lock on the same guard does not nest
    EXPECT_FALSE(TryFromOtherThread(cs));
  }
  EXPECT_TRUE(TryFromOtherThread(cs));
  CSingleLock early(&cs, TRUE);
  early.Unlock();
  EXPECT_FALSE(early.IsLocked());
  EXPECT_TRUE(TryFromOtherThread(cs));
}

}  // namespace
