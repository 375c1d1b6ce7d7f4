// The processor simulator behind a Winsock listener (on 127.0.0.1 by default), inside the test
// program (the Windows build has no host simulator to start). One client at a time;
// each delivery of the device is its own send unless the deliveries are merged.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>

#include "tests/sim/SimDevice.h"

class CSimNetServer {
public:
  explicit CSimNetServer(CSimDevice &device) : m_device(device) {}
  ~CSimNetServer() { Stop(); }

  // Listens on pszAddr (a dotted address; "0.0.0.0" for every interface) at nPort, or at
  // a free port when it is 0 (a module that comes back where it was takes the old one).
  bool Start(const char *pszAddr = "127.0.0.1", int nPort = 0);
  void Stop();
  int Port() const { return m_nPort; }
  int Accepted() const { return m_nAccepted; }
  bool Serving() const { return m_bServing; }  // a client is taken and not yet let go

  // Behaviour of the next clients.
  std::atomic<bool> CloseOnAccept{false};     // accept, then close at once
  std::atomic<bool> CloseOnRequest{false};    // read a request, then close without answering
  // A firmware request the device leaves unanswered (a fault set on it): the module drops
  // the client, between the program's write and its reply.
  std::atomic<bool> CloseOnSilence{false};
  std::atomic<bool> MergeDeliveries{false};   // all deliveries of one answer in one send
  std::atomic<int> DeliveryGapMs{20};
  // A client that comes while another is served takes its place, as a module does whose
  // client went without a word (behind a relay, the program's close may never arrive).
  std::atomic<bool> NewClientWins{false};
  // The module restarting with the processor: once HEXApply is answered it drops the
  // client and leaves the network (connects are refused) for this many ms; -1: it stays.
  std::atomic<int> ApplyAwayMs{-1};
  // The requests it still answers; at 0 the next one waits, unanswered, until this is raised
  // (-1: no limit). A test holds the processor's answers at a point of its choosing.
  std::atomic<int> AnswersLeft{-1};
  // Once it has answered the read of this system item (-1: none), AnswersLeft becomes 0: a
  // test holds the processor right after a reply of its choosing.
  std::atomic<int> HoldAfterSystemRead{-1};
  // A request has come and waits for AnswersLeft to be raised.
  std::atomic<bool> Holding{false};
  int Leaves() const { return m_nLeaves; }
  // Runs under the device lock, for tests that change the device while it serves.
  template <class F> void WithDevice(F f) {
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_device);
  }

private:
  bool Listen();
  void Run();
  bool Serve(uintptr_t client);  // true: the module leaves the network now
  void Leave();

  CSimDevice &m_device;
  std::mutex m_mutex;
  uintptr_t m_listen = ~(uintptr_t)0;
  int m_nPort = 0;
  std::atomic<int> m_nAccepted{0};
  std::atomic<bool> m_bServing{false};
  std::atomic<int> m_nLeaves{0};
  unsigned long m_nAddr = 0;
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
  bool m_bWsa = false;
};
