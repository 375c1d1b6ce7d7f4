// The link's shared state: each transition leaves nothing of the one before it behind.
#include <gtest/gtest.h>

#include "model/LinkState.h"

namespace {

const int kApply = 0x41;  // stand-ins for the update's apply and wake commands
const int kWake = 0x42;
const int kData = 0x43;

class LinkStateObject : public ::testing::Test {
protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    LinkState().SetLink(KTV_LINK_NONE, FALSE);
    LinkState().EndUpgrade();
    LinkState().EndStatusPost();
  }
  CLinkState &state = LinkState();
};

// Whatever started it (the button, the watchdog's announce, an arrival), a second connect
// is refused while one is under way or a link is open; a failed one leaves no link.
TEST_F(LinkStateObject, OneConnectAtATimeAndAFailedOneLeavesNoLink) {
  ASSERT_TRUE(state.BeginConnect(KTV_LINK_NET));
  EXPECT_EQ(1, state.Connecting());
  EXPECT_FALSE(state.BeginConnect(KTV_LINK_NET));
  EXPECT_FALSE(state.BeginConnect(KTV_LINK_USB));
  state.FailConnect();
  const LINK_STATE_COPY failed = state.Copy();
  EXPECT_EQ(KTV_LINK_NONE, failed.nLinkType);
  EXPECT_EQ(0, failed.bConnecting);
  EXPECT_EQ(0, failed.bNetOpen);

  ASSERT_TRUE(state.BeginConnect(KTV_LINK_USB));
  state.SetLink(KTV_LINK_USB, TRUE);
  const LINK_STATE_COPY open = state.Copy();
  EXPECT_EQ(KTV_LINK_USB, open.nLinkType);
  EXPECT_EQ(1, open.bUsbOpen);
  EXPECT_EQ(0, open.bConnecting);
  EXPECT_FALSE(state.BeginConnect(KTV_LINK_NET));
  state.SetLink(KTV_LINK_NONE, FALSE);
  EXPECT_TRUE(state.BeginConnect(KTV_LINK_NET));
}

// One version reply starts the full read of a link; the next link reads again.
TEST_F(LinkStateObject, TheFullReadStartsOncePerLink) {
  ASSERT_TRUE(state.BeginConnect(KTV_LINK_NET));
  state.SetLink(KTV_LINK_NET, TRUE);
  EXPECT_TRUE(state.BeginFullRead());
  EXPECT_FALSE(state.BeginFullRead());
  state.SetLink(KTV_LINK_NONE, FALSE);
  ASSERT_TRUE(state.BeginConnect(KTV_LINK_NET));
  state.SetLink(KTV_LINK_NET, TRUE);
  EXPECT_TRUE(state.BeginFullRead());
}

TEST_F(LinkStateObject, AnEndedUpdateLeavesNothingSet) {
  state.BeginUpgrade();
  state.SetUpgradePolling(TRUE);
  state.SetFwCommand(kData);
  state.CancelUpgrade();
  state.EndUpgrade();
  const LINK_STATE_COPY s = state.Copy();
  EXPECT_EQ(0, s.bUpgradeMode);
  EXPECT_EQ(0, s.bUpgradePolling);
  EXPECT_EQ(0, s.bUpgradeCancel);
  EXPECT_EQ(0, s.nFwCommand);
}

// The I/O thread's end flag and the watchdog's restart wait are cleared each by its owner.
TEST_F(LinkStateObject, TheWatchdogsWaitEndsWithoutClearingTheUpdatesEnd) {
  state.BeginUpgrade();
  state.FinishUpgrade();
  state.EndModuleRestart();
  EXPECT_EQ(1, state.UpgradeFinished());
  EXPECT_EQ(0, state.ModuleRestarting());
  state.BeginUpgrade();
  EXPECT_EQ(0, state.UpgradeFinished());
}

DWORD g_dwFakeNow = 0;
DWORD FakeClock() { return g_dwFakeNow; }

TEST_F(LinkStateObject, ALostStatusPostIsPostedAgainAfterAWhile) {
  state.SetClock(&FakeClock);
  g_dwFakeNow = 0xFFFFF000;  // the clock wraps in between
  EXPECT_TRUE(state.BeginStatusPost());
  g_dwFakeNow += CLinkState::kStatusRepostMs - 1;
  EXPECT_FALSE(state.BeginStatusPost());
  g_dwFakeNow += 1;
  EXPECT_TRUE(state.BeginStatusPost());
  state.EndStatusPost();
  EXPECT_TRUE(state.BeginStatusPost());
  state.SetClock(nullptr);
}

}  // namespace
