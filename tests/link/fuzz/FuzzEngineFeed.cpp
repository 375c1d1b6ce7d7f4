// libFuzzer target over the engine's byte-stream entry: any bytes, cut into deliveries
// of any size and handed over through every feed, with a few requests queued (reads,
// writes, the long-waiting Wi-Fi reset and firmware requests) and the handshake wait on or off.
// ASan/UBSan watch every copy into the image, the system block and the frame buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "framework/MsgTarget.h"
#include "link/ProgressTarget.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"

namespace {

class CNullTarget : public CMsgTarget {
public:
  void PostMsg(UINT, WPARAM, LPARAM) override {}
  LRESULT SendMsg(UINT, WPARAM, LPARAM) override { return 0; }
};

class CNullProgress : public CProgressTarget {
public:
  int GetPos() override { return pos; }
  int GetUpper() override { return 100; }
  void SetPos(int n) override { pos = n; }
  int pos = 0;
};

// One request chosen by a byte; requests of every kind the engine treats differently.
CSendData *MakeRequest(uint8_t b) {
  CSendData *p = nullptr;
  switch (b % 8) {
    case 0: p = BuildBlockRead(b % 7, KTV_CAT_OUTPUT, (b >> 3) % 12, b & 0x40, TRUE); break;
    case 1: p = BuildBlockRead(b % 7, KTV_CAT_MUSIC, (b >> 3) % 4, b & 0x40, TRUE); break;
    case 2: p = BuildSystemRead((b >> 3) % 8, b % 7); break;
    case 3: p = BuildSystemRead(KTV_SYS_SOUND_DELAY, 0); break;
    case 4: p = BuildSystemRead(KTV_SYS_HELLO, 0); break;
    case 5: p = BuildItemRequest(KTV_CAT_OUTPUT, (b >> 3) % 12, (b >> 2) % 37); break;
    case 6: p = BuildSystemRequest(KTV_SYS_WIFI_DEFAULTS, 0); if (p) { p->SetLongWait(TRUE); p->SetResultMessage(WM_WIFI_RESET_RESULT); } break;
    default: p = BuildSystemRequest(KTV_SYS_RANGE_ERROR, 0); if (p) p->SetCommand(54 + (b >> 3) % 7); break;
  }
  if (p) {
    p->SetIndex((b >> 4) % 3);
    p->SetEndOfRead(b & 1);
    p->SetEndOfWrite(b & 2);
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  CKTVCommand engine;
  CNullTarget owner;
  CNullProgress bar;
  engine.SetOwner(&owner);
  engine.SetTransferProgress(&bar);
  engine.SetUpgradeProgress(&bar, nullptr);
  g_bAwaitHello = data[0] & 1;
  LinkState().SetUsbOpen(TRUE);
  LinkState().ChooseLinkType(KTV_LINK_USB);
  for (int i = 0; i < 3; ++i) engine.AddRequest(MakeRequest(data[1 + i]));
  size_t pos = 4;
  while (pos < size) {
    size_t n = (size_t)data[pos++] % 97 + 1;  // delivery size
    if (pos + n > size) n = size - pos;
    const uint8_t *chunk = data + pos;
    switch (n % 4) {
      case 0:
        memset(g_byHidInReport, 0, sizeof(g_byHidInReport));
        memcpy(g_byHidInReport + 1, chunk, n < 64 ? n : 64);
        engine.FeedUsb(65);
        break;
      case 1:
        memcpy(g_byNetRxBuf, chunk, n);
        engine.FeedNetwork((int)n);
        break;
      case 2:
        for (size_t i = 0; i < n; ++i) engine.FeedSerial(chunk[i]);
        break;
      default:
        engine.FeedBytes(chunk, (int)n);
        break;
    }
    pos += n;
    if (engine.GetQueueCount() == 0) engine.AddRequest(MakeRequest(chunk[0]));
  }
  g_bAwaitHello = 0;
  g_bDeviceNeedsUpdate = 0;
  LinkState().SetUsbOpen(FALSE);
  LinkState().SetLink(KTV_LINK_NONE, FALSE);
  return 0;
}
