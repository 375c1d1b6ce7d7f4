// State of the device link that lives outside any object: the shared frame template of
// the request builders and the firmware-update flags the command engine reads. The
// model's globals (images, flags, the send lock) are included for the link's users.
#pragma once
#include <atomic>

#include "framework/WinTypes.h"
#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "model/Globals.h"

// The frame template every builder fills (bytes 0..3 = 5E 5E 5E EE, byte 11 stays 0).
struct TX_FRAME {
  BYTE byData[KTV_TX_FRAME_SIZE];
};
extern TX_FRAME g_TxFrame;

// Firmware update state read by the engine's progress rule.
extern std::atomic<int> g_bFwSecondPart;   // the image carries an MCU part after the DSP part
// Held by the workers around each call to the update dialog's bar and status line, and
// by the view while it sets or clears them: the dialog is gone only once no call is under
// way (a call only posts to the dialog's thread and never waits for it).
extern CCriticalSection g_csUpgradeTargets;

// The request the serial port's thread works on. Read and written only under g_csSend:
// the engine clears it when it deletes that request, the port when its hand-over ends
// without a reply.
class CSendData;
extern CSendData *volatile g_pSerialRequest;
