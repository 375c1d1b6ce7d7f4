// A ping program whose start the test holds back:
//   held_ping.exe KEY MODE ADDRESS
// signals the event "tk57hp.KEY.started", waits for "tk57hp.KEY.go" and then prints a
// reply from ADDRESS in one write. MODE "quiet" prints nothing before the wait, "talks"
// prints the first line of a ping first. A test that never releases it has it ended by
// the probe; a stand-in left behind ends after two minutes.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Say(const std::string &strText) {
  DWORD nWritten = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), strText.data(), static_cast<DWORD>(strText.size()), &nWritten,
              nullptr);
}

HANDLE NamedEvent(const char *pszKey, const char *pszWhat) {
  const std::string strName = std::string("tk57hp.") + pszKey + "." + pszWhat;
  return ::CreateEventA(nullptr, TRUE, FALSE, strName.c_str());
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  const std::string strAddr = argv[3];
  HANDLE hStarted = NamedEvent(argv[1], "started");
  HANDLE hGo = NamedEvent(argv[1], "go");
  if (!hStarted || !hGo) return 3;
  if (strcmp(argv[2], "talks") == 0) Say("Pinging " + strAddr + " with 32 bytes of data:\r\n");
  ::SetEvent(hStarted);
  if (::WaitForSingleObject(hGo, 120000) != WAIT_OBJECT_0) return 4;
  Say("Reply from " + strAddr + ": bytes=32 time=1ms TTL=64\r\n");
  return 0;
}
