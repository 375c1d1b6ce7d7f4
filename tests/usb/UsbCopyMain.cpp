// A second running copy of the USB link, for the tests of several copies:
//   usb_copy <registry key> <ready event> <quit event> <device path>...
// It connects as the program does (the given paths are processors), signals the ready
// event, waits at most 20 s for the quit event, disconnects and ends with the 1-based
// number of the path it opened (0: none).
#include <windows.h>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/win/UsbHidLink.h"
#include "tests/usb/FakeHidEnum.h"

int main(int argc, char **argv) {
  if (argc < 5) return 100;
  CFakeHidEnum devices;
  for (int i = 4; i < argc; ++i) devices.AddProcessor(argv[i]);
  CKTVCommand engine;
  CUsbHidLink link(engine, devices, argv[1]);
  link.CreateUsbRegistry();
  int nOpened = 0;
  if (link.ConnectUsb())
    for (int i = 4; i < argc; ++i)
      if (g_strHidPath.Compare(argv[i]) == 0) nOpened = i - 3;
  HANDLE hReady = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
  HANDLE hQuit = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
  if (hReady) SetEvent(hReady);
  if (hQuit) WaitForSingleObject(hQuit, 20000);
  link.DisconnectUsb();
  return nOpened;
}
