// tk57sim_serial: the processor simulator on a serial line (host build), for the serial
// link's tests: the far end of a pty pair whose other end is a COM port of Wine.
//   tk57sim_serial TTY [--control FILE] [--peer TTY2]
// Before it answers a request it takes the lines of FILE in order: "NAME[:COUNT]" injects
// that fault into the next replies (names as tk57sim's), "clear" drops the faults still
// waiting, and "settings" writes the line settings of the program's end TTY2 into
// FILE.settings as "baud=B parity=P data=D stop=S" (parity N, O or E). The file is then
// removed.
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

// The settings the program's end of the line was given, as the far end sees them.
static void WriteSettings(const std::string &strPeer, const std::string &strOut) {
  static const struct { speed_t code; unsigned baud; } kSpeeds[] = {
      {B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200},
      {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
  termios t;
  const int fd = open(strPeer.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  const bool ok = fd >= 0 && tcgetattr(fd, &t) == 0;
  if (fd >= 0) close(fd);
  FILE *f = fopen(strOut.c_str(), "w");
  if (!f) return;
  if (ok) {
    unsigned baud = 0;
    for (const auto &s : kSpeeds)
      if (cfgetospeed(&t) == s.code) baud = s.baud;
    const char parity = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
    const tcflag_t size = t.c_cflag & CSIZE;
    const unsigned data = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
    fprintf(f, "baud=%u parity=%c data=%u stop=%u\n", baud, parity, data, (t.c_cflag & CSTOPB) ? 2u : 1u);
  }
  fclose(f);
}

static void ReadControl(const std::string &strPath, const std::string &strPeer, CSimDevice &device) {
  if (strPath.empty()) return;
  FILE *f = fopen(strPath.c_str(), "r");
  if (!f) return;
  char line[64] = {};
  while (fgets(line, sizeof(line), f)) {
    std::string s = line;
    s.erase(s.find_last_not_of("\r\n ") + 1);
    const size_t colon = s.find(':');
    const int count = colon == std::string::npos ? 1 : atoi(s.c_str() + colon + 1);
    SimFault fault;
    if (s == "settings")
      WriteSettings(strPeer, strPath + ".settings");
    else if (s == "clear")
      device.ClearFaults();
    else if (ParseFault(s.substr(0, colon), fault))
      device.InjectFault(fault, count);
  }
  fclose(f);
  remove(strPath.c_str());
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s TTY [--control FILE] [--peer TTY2]\n", argv[0]);
    return 2;
  }
  std::string strControl, strPeer;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--control") strControl = argv[i + 1];
    if (opt == "--peer") strPeer = argv[i + 1];
  }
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
  CSimDevice device{SIM_TEST_PATTERN};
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
    ReadControl(strControl, strPeer, device);
    for (const SimBytes &d : device.Receive(buf, (size_t)n)) {
      if (write(fd, d.data(), d.size()) != (ssize_t)d.size()) perror("write");
    }
  }
  close(fd);
  return 0;
}
