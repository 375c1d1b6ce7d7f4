// libFuzzer target over the preset-file reader: any bytes read as a single or a complete
// file. Byte 0 chooses the kind and whether the rest is plain JSON text to be scrambled
// first (so that the fuzzer can work on the text). A rejected file must leave the image,
// the stored presets, the system block and the lock state exactly as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/DataDefine.h"
#include "model/Globals.h"
#include "presets/JsonFile.h"

namespace {

struct STATE {
  DEVICE_IMAGE cur;
  DEVICE_IMAGE presets[KTV_PRESET_COUNT];
  SYSTEM_BLOCK sys;
  int bLocked;
};

void Take(STATE &s) {
  s.cur = g_CurImage;
  memcpy(s.presets, g_PresetImage, sizeof(s.presets));
  s.sys = g_SysBlock;
  s.bLocked = g_bDataLocked;
}

bool Same(const STATE &a, const STATE &b) {
  return memcmp(&a.cur, &b.cur, sizeof(a.cur)) == 0 && memcmp(a.presets, b.presets, sizeof(a.presets)) == 0 &&
         memcmp(&a.sys, &b.sys, sizeof(a.sys)) == 0 && a.bLocked == b.bLocked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize) {
  static bool bInit = false;
  if (!bInit) {
    InitData();
    bInit = true;
  }
  if (nSize < 1)
    return 0;
  const bool bComplete = pData[0] & 1;
  std::vector<BYTE> file(pData + 1, pData + nSize);
  if (pData[0] & 2)
    CJsonFile::ScrambleByPosition(file.data(), file.size(), 0x8000);
  static STATE before, after;
  Take(before);
  CJsonFile json;
  const int nResult = json.ReadFileBytes(file.data(), file.size(), bComplete ? TRUE : FALSE);
  Take(after);
  if (!nResult && !Same(before, after))
    abort();  // a rejected file changed the data
  return 0;
}
