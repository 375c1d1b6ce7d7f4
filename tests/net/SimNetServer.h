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

  // Listens on a free port of pszAddr (a dotted address; "0.0.0.0" for every interface).
  bool Start(const char *pszAddr = "127.0.0.1");
  void Stop();
  int Port() const { return m_nPort; }
  int Accepted() const { return m_nAccepted; }

  // Behaviour of the next clients.
  std::atomic<bool> CloseOnAccept{false};     // accept, then close at once
  std::atomic<bool> CloseOnRequest{false};    // read a request, then close without answering
  std::atomic<bool> MergeDeliveries{false};   // all deliveries of one answer in one send
  std::atomic<int> DeliveryGapMs{20};
  // A client that comes while another is served takes its place, as a module does whose
  // client went without a word (behind a relay, the program's close may never arrive).
  std::atomic<bool> NewClientWins{false};
  // Runs under the device lock, for tests that change the device while it serves.
  template <class F> void WithDevice(F f) {
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_device);
  }

private:
  void Run();
  void Serve(uintptr_t client);

  CSimDevice &m_device;
  std::mutex m_mutex;
  uintptr_t m_listen = ~(uintptr_t)0;
  int m_nPort = 0;
  std::atomic<int> m_nAccepted{0};
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
  bool m_bWsa = false;
};
