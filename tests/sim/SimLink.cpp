/*
 * Carries the engine's head request to the simulator and feeds the answers back through the
 * engine's global receive buffers. Replies wait in a queue that outlives a transaction, so one
 * left over is fed before newer ones.
 */
#include "tests/sim/SimLink.h"

#include <cstring>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/SendData.h"

bool CSimLink::Transact() {
  ++m_nTransactions;
  CSendData *pHead = m_engine.GetHead();
  if (!pHead) return false;
  std::vector<SimBytes> replies;
  if (m_mode == USB) {
    BYTE report[KTV_HID_REPORT_SIZE];
    pHead->Rewind();
    while (pHead->NextHidReport(report)) {
      auto r = m_device.ReceiveReport(report, sizeof(report));
      replies.insert(replies.end(), r.begin(), r.end());
    }
    for (const SimBytes &rep : CSimDevice::ToHidReports(replies)) m_pending.push_back(rep);
  } else {
    replies = m_device.Receive(pHead->GetData(), (size_t)pHead->GetLength());
    for (const SimBytes &d : replies) {  // one recv takes at most 400 bytes
      // A 1000-byte delivery becomes pieces of 400, 400 and 200.
      for (size_t pos = 0; pos < d.size(); pos += 400)
        m_pending.push_back(SimBytes(d.begin() + (long)pos, d.begin() + (long)std::min(d.size(), pos + 400)));
    }
  }
  if (FeedPending()) return true;
  ++m_nTimeouts;
  // Rewinds the head request, which stays queued for the next transaction.
  m_engine.RewindHead();
  return false;
}

bool CSimLink::FeedPending() {
  while (!m_pending.empty()) {
    SimBytes d = m_pending.front();
    m_pending.pop_front();
    BOOL bHandled;
    if (m_mode == USB) {
      memcpy(g_byHidInReport, d.data(), KTV_HID_REPORT_SIZE);
      bHandled = m_engine.FeedUsb(KTV_HID_REPORT_SIZE);
    } else {
      memcpy(g_byNetRxBuf, d.data(), d.size());
      bHandled = m_engine.FeedNetwork((int)d.size());
    }
    // Stops at the first handled frame; later deliveries, such as further replies, stay for the
    // next call.
    if (bHandled) return true;
  }
  return false;
}

bool CSimLink::RunUntilEmpty(int nMaxTransactions) {
  for (int i = 0; i < nMaxTransactions; ++i) {
    if (m_engine.GetQueueCount() == 0) return true;
    Transact();
  }
  // Checked once more, since the last permitted transaction may have emptied the queue.
  return m_engine.GetQueueCount() == 0;
}
