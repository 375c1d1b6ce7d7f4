// Requests to the simulator's protocol core as the program frames them, and its replies.
#pragma once
#include <vector>

#include "link/KTVFrame.h"
#include "tests/sim/SimDevice.h"

namespace sim_requests {

// A read carries eight zero bytes, as the program's reads do.
inline SimBytes Request(int type, int preset, int category, int channel, int item, SimBytes payload = {}) {
  if (type == KTV_FRAME_READ && payload.empty()) payload.assign(KTV_READ_PAYLOAD, 0);
  return CSimDevice::MakeFrame(type, preset, category, channel, item, payload.data(), payload.size());
}

inline SimBytes Joined(const std::vector<SimBytes> &out) {
  SimBytes all;
  for (const SimBytes &d : out) all.insert(all.end(), d.begin(), d.end());
  return all;
}

inline SimBytes Ask(CSimDevice &sim, const SimBytes &req) { return Joined(sim.Receive(req.data(), req.size())); }

inline SimBytes PayloadOf(const SimBytes &f) { return SimBytes(f.begin() + 14, f.end() - 2); }

}  // namespace sim_requests
