// A link connected to the simulator through the pipe stand-in, with the engine and a
// recording owner window, for the transaction tests and the benchmark.
#pragma once
#include <algorithm>
#include <cstring>

#include "model/PrivateMessages.h"
#include "link/KTVCommand.h"
#include "link/win/UsbHidLink.h"
#include "tests/link/RecordingTargets.h"
#include "tests/usb/FakeHidEnum.h"
#include "tests/usb/SimHidPipe.h"
#include "tests/usb/UsbTestSupport.h"

class CUsbSimBench {
public:
  CUsbSimBench() {
    ResetUsbGlobals();
    memset(&g_CurImage, 0, sizeof(g_CurImage));
    memset(g_PresetImage, 0, sizeof(g_PresetImage));
    memset(&g_SysBlock, 0, sizeof(g_SysBlock));
    engine.SetOwner(&owner);
    link.SetOwner(&owner);
    link.CreateUsbRegistry();
  }
  ~CUsbSimBench() {
    link.DisconnectUsb();
    ResetUsbGlobals();
    DeleteTestRegistry();
  }
  // The simulated processor plugged in.
  bool Attach() {
    if (!pipe.Start() || !pipe.WaitListening(2000)) return false;
    devices.AddProcessor(pipe.Path());
    return true;
  }
  // Connected, and the stand-in has seen the open.
  bool Connect() { return Attach() && link.ConnectUsb() && pipe.WaitClient(2000); }
  // Transactions until the queue is empty; false when nMax ran out.
  bool RunUntilEmpty(int nMax = 200) {
    for (int i = 0; i < nMax; ++i) {
      if (engine.GetQueueCount() == 0) return true;
      link.UsbTransact();
    }
    return engine.GetQueueCount() == 0;
  }
  int LinkFailures() const {
    return (int)std::count_if(owner.msgs.begin(), owner.msgs.end(),
                              [](const RecordedMsg &m) { return m.nMsg == WM_LINK_FAILED; });
  }

  CKTVCommand engine;
  CRecordingMsgTarget owner;
  CFakeHidEnum devices;
  CUsbHidLink link{engine, devices, TestRegKey().c_str()};
  CSimDevice sim{SIM_TEST_PATTERN};
  CSimHidPipe pipe{sim};
};
