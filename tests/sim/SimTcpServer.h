// Serves one CSimDevice over TCP (host build only): one client at a time, every
// delivery of the device written as its own send, so split replies arrive split.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "tests/sim/SimDevice.h"

class CSimTcpServer {
public:
  explicit CSimTcpServer(CSimDevice &device) : m_device(device), m_nListen(-1), m_bStop(false) {}
  ~CSimTcpServer();

  // "address:port"; port 0 picks a free one (see Port()).
  bool Listen(const std::string &addressPort);
  int Port() const { return m_nPort; }
  // Serves clients until Stop() (from another thread) or a fatal error.
  void Run();
  void Stop() { m_bStop = true; }

  int DeliveryGapMs = 20;  // pause between deliveries so they stay separate reads
  // The module restarting with the processor: after the n-th answered HEXApply it drops
  // the client and leaves the network (connects refused) for ApplyAwayMs[n] ms (the last
  // value for the later ones); empty: it never leaves.
  std::vector<int> ApplyAwayMs;

private:
  bool Serve(int client);  // true: the module leaves the network now
  void Leave();

  CSimDevice &m_device;
  int m_nListen;
  int m_nPort = 0;
  std::string m_strAddress;
  size_t m_nApplies = 0;
  std::atomic<bool> m_bStop;
};
