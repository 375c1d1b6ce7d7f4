// A fake transport between the command engine and the simulator, in-process: one
// transaction writes the head request (as 65-byte HID reports, or as one TCP send) and
// hands every reply delivery to the engine's feed, as the I/O thread's steps do. A
// transaction in which no complete frame was handled counts as a time-out; the harness
// then sends the head again (a real link would give up after its time limit).
#pragma once
#include <deque>

#include "tests/sim/SimDevice.h"

class CKTVCommand;

class CSimLink {
public:
  enum Mode { USB, NET };
  CSimLink(CKTVCommand &engine, CSimDevice &device, Mode mode = USB)
      : m_engine(engine), m_device(device), m_mode(mode) {}

  // One transaction; TRUE when the engine handled a complete frame.
  bool Transact();
  // Transactions until the queue is empty; false when nMaxTransactions ran out.
  bool RunUntilEmpty(int nMaxTransactions = 1000);
  int Timeouts() const { return m_nTimeouts; }
  int Transactions() const { return m_nTransactions; }

private:
  bool FeedPending();

  CKTVCommand &m_engine;
  CSimDevice &m_device;
  Mode m_mode;
  std::deque<SimBytes> m_pending;  // deliveries not yet read (left from an earlier reply)
  int m_nTimeouts = 0;
  int m_nTransactions = 0;
};
