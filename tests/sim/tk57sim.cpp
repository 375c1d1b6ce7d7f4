// tk57sim: the processor simulator as a TCP server (stands in for the Wi-Fi module).
//   tk57sim ADDRESS:PORT [--pattern] [--version TAG] [--log FILE] [--fault NAME[:COUNT]]...
//           [--flash FILE] [--apply-away MS[,MS...]]
// The processor holds the program's factory data, as one out of the box; --pattern gives
// it the tests' pattern instead (every byte different).
// --flash: after each firmware update, FILE.dsp and FILE.mcu hold the flash and FILE.end
// the HEXEnd value (decimal).
// --apply-away: after the n-th answered HEXApply the module drops the link and is off the
// network for the n-th value in ms (the last value for the later ones), as a module does
// that restarts with the processor.
// Faults: retry silence checksum garbage split double empty preset channel oversized.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/sim/SimDevice.h"
#include "tests/sim/SimTcpServer.h"

static void WriteBytes(const std::string &strPath, const SimBytes &b) {
  FILE *f = fopen(strPath.c_str(), "wb");
  if (!f) return;
  if (!b.empty()) fwrite(b.data(), 1, b.size(), f);
  fclose(f);
}

static void WriteFlash(const std::string &strBase, const CSimFirmware &fw) {
  WriteBytes(strBase + ".dsp", fw.Erased() ? fw.DspFlash() : SimBytes());
  WriteBytes(strBase + ".mcu", fw.McuFlash());
  const std::string end = std::to_string(fw.EndChecksum()) + "\n";
  WriteBytes(strBase + ".end", SimBytes(end.begin(), end.end()));
}

static bool ParseFault(const std::string &arg, SimFault &fault, int &count) {
  static const struct { const char *name; SimFault fault; } kFaults[] = {
      {"retry", SIM_FAULT_RETRY}, {"silence", SIM_FAULT_SILENCE},
      {"checksum", SIM_FAULT_BAD_CHECKSUM}, {"garbage", SIM_FAULT_GARBAGE},
      {"split", SIM_FAULT_SPLIT}, {"double", SIM_FAULT_DOUBLE},
      {"empty", SIM_FAULT_EMPTY_PAYLOAD}, {"preset", SIM_FAULT_WRONG_PRESET},
      {"channel", SIM_FAULT_WRONG_CHANNEL}, {"oversized", SIM_FAULT_OVERSIZED}};
  std::string name = arg.substr(0, arg.find(':'));
  count = arg.find(':') == std::string::npos ? 1 : atoi(arg.c_str() + arg.find(':') + 1);
  for (const auto &f : kFaults) {
    if (name == f.name) {
      fault = f.fault;
      return true;
    }
  }
  return false;
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s ADDRESS:PORT [--pattern] [--version TAG] [--log FILE] [--fault NAME[:N]]\n",
            argv[0]);
    return 2;
  }
  CSimDevice device{SIM_FACTORY_DEFAULTS};
  std::vector<int> applyAway;
  for (int i = 2; i < argc; ++i) {
    std::string opt = argv[i];
    if (opt == "--pattern") {
      device.SetContents(SIM_TEST_PATTERN);
      continue;
    }
    if (i + 1 == argc) {
      fprintf(stderr, "option %s needs a value\n", opt.c_str());
      return 2;
    }
    std::string val = argv[++i];
    SimFault fault;
    int count = 1;
    if (opt == "--version") {
      device.SetVersion(val);
    } else if (opt == "--log") {
      if (!device.Log().OpenFile(val)) {
        fprintf(stderr, "cannot open %s\n", val.c_str());
        return 2;
      }
    } else if (opt == "--flash") {
      device.Firmware().OnEnd = [val](const CSimFirmware &fw) { WriteFlash(val, fw); };
    } else if (opt == "--apply-away") {
      for (size_t pos = 0; pos < val.size();) {
        size_t comma = val.find(',', pos);
        if (comma == std::string::npos) comma = val.size();
        applyAway.push_back(atoi(val.substr(pos, comma - pos).c_str()));
        pos = comma + 1;
      }
    } else if (opt == "--fault" && ParseFault(val, fault, count)) {
      device.InjectFault(fault, count);
    } else {
      fprintf(stderr, "unknown option %s %s\n", opt.c_str(), val.c_str());
      return 2;
    }
  }
  CSimTcpServer server(device);
  server.ApplyAwayMs = applyAway;
  if (!server.Listen(argv[1])) {
    fprintf(stderr, "cannot listen on %s\n", argv[1]);
    return 1;
  }
  printf("tk57sim listening on port %d\n", server.Port());
  fflush(stdout);
  server.Run();
  return 0;
}
