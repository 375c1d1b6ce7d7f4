/*
 * Builds the handshake and the full read as request objects and queues them on an engine in a
 * fixed order. The full read numbers its requests from 0 without gaps, and its last request also
 * carries the end mark.
 */
#include "tests/sim/SimScripts.h"

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"

void QueueHandshake(CKTVCommand &engine) {
  g_bAwaitHello = 1;
  engine.AddRequest(BuildSystemRead(KTV_SYS_HELLO, 0));
  engine.AddRequest(BuildSystemRead(KTV_SYS_VERSION, 0));
}

void QueueFullRead(CKTVCommand &engine) {
  int nIndex = 0;
  auto counted = [&](CSendData *p) {
    p->SetIndex(nIndex);
    p->SetCounted(TRUE);
    engine.AddRequest(p);
    return p;
  };
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p, ++nIndex) counted(BuildSystemRead(KTV_SYS_GROUP_NAME, p));
  static const int kItems[] = {KTV_SYS_GROUP_NAME, KTV_SYS_CUR_PRESET, KTV_SYS_SOURCE_SET,
                               KTV_SYS_SYSTEM_DATA, KTV_SYS_SPK_TYPE_A, KTV_SYS_SPK_TYPE_B};
  // The names took indexes 0 to 5, so these items get 6 to 11, the music inputs 12 to 15 and the
  // outputs 16 to 27.
  for (int item : kItems) counted(BuildSystemRead(item, 0)), ++nIndex;
  for (int ch = 0; ch < KTV_MUSIC_COUNT; ++ch, ++nIndex)
    counted(BuildBlockRead(0, KTV_CAT_MUSIC, ch, TRUE, TRUE));
  for (int ch = 0; ch < KTV_OUT_COUNT; ++ch) {
    CSendData *p = counted(BuildBlockRead(0, KTV_CAT_OUTPUT, ch, TRUE, TRUE));
    if (ch == KTV_OUT_COUNT - 1)
      p->SetEndOfRead(TRUE);
    else
      ++nIndex;
  }
}
