// tk57sim_serial: the processor simulator on a serial line (host build), for the serial
// link's tests: the far end of a pty pair whose other end is a COM port of Wine.
//   tk57sim_serial TTY [--control FILE]
// Before it answers a request it looks at FILE: a line "NAME[:COUNT]" there injects that
// fault into the next replies (names as tk57sim's); the file is then removed.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/sim/SimDevice.h"

static bool ParseFault(const std::string &name, SimFault &fault) {
  static const struct { const char *name; SimFault fault; } kFaults[] = {
      {"retry", SIM_FAULT_RETRY}, {"silence", SIM_FAULT_SILENCE}, {"checksum", SIM_FAULT_BAD_CHECKSUM},
      {"garbage", SIM_FAULT_GARBAGE}, {"split", SIM_FAULT_SPLIT}};
  for (const auto &f : kFaults) {
    if (name == f.name) {
      fault = f.fault;
      return true;
    }
  }
  return false;
}

static void ReadControl(const std::string &strPath, CSimDevice &device) {
  if (strPath.empty()) return;
  FILE *f = fopen(strPath.c_str(), "r");
  if (!f) return;
  char line[64] = {};
  if (fgets(line, sizeof(line), f)) {
    std::string s = line;
    s.erase(s.find_last_not_of("\r\n ") + 1);
    const size_t colon = s.find(':');
    const int count = colon == std::string::npos ? 1 : atoi(s.c_str() + colon + 1);
    SimFault fault;
    if (ParseFault(s.substr(0, colon), fault)) device.InjectFault(fault, count);
  }
  fclose(f);
  remove(strPath.c_str());
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s TTY [--control FILE]\n", argv[0]);
    return 2;
  }
  std::string strControl = argc >= 4 && std::string(argv[2]) == "--control" ? argv[3] : "";
  int fd = open(argv[1], O_RDWR | O_NOCTTY);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  termios t;
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
  }
  CSimDevice device;
  printf("tk57sim_serial serving %s\n", argv[1]);
  fflush(stdout);
  for (;;) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 1000) < 0) break;
    if (p.revents & (POLLHUP | POLLERR)) {
      usleep(100000);  // the other end is not open yet, or went away for a while
      continue;
    }
    if (!(p.revents & POLLIN)) continue;
    uint8_t buf[512];
    const ssize_t n = read(fd, buf, sizeof(buf));
    if (n <= 0) continue;
    ReadControl(strControl, device);
    for (const SimBytes &d : device.Receive(buf, (size_t)n)) {
      if (write(fd, d.data(), d.size()) != (ssize_t)d.size()) perror("write");
    }
  }
  close(fd);
  return 0;
}
