// TEMPORARY until the model's sources land.
#include <cstring>
#include "model/DataDefine.h"
#include "model/Globals.h"
// Supplies storage for the model's global variables, plus two small functions, so that the link
// code and its tests can be linked.
DEVICE_IMAGE g_CurImage;
DEVICE_IMAGE g_PresetImage[KTV_PRESET_COUNT];
SYSTEM_BLOCK g_SysBlock;
int g_nOutLinkGroup[KTV_OUT_COUNT];
CSendData* g_pBuildRequest;
BYTE* g_pBuildFrame;
char g_szDevVersion[12];
int g_nSysItem3[16];
CString g_strLockPassword;
CCriticalSection g_csSend;
int g_nLinkType, g_bUsbOpen, g_bAwaitHello, g_bDeviceNeedsUpdate, g_bUpgradeFinished, g_bCheckGroupName,
    g_nLoadedPreset, g_bDataLocked, g_bUnlockPending, g_bChinese;
BYTE g_nCommStatus[14];
BYTE g_byHidOutReport[65], g_byHidInReport[65];
BYTE g_byNetRxBuf[400];
void ClearRxFlags() { memset(g_nCommStatus, 0, sizeof(g_nCommStatus)); }
// Preset 0 is the current image and 1 to 6 are stored presets, so 6 gives g_PresetImage[5]; other
// numbers give null.
DEVICE_IMAGE* GetPresetImage(int p) {
  if (p == 0) return &g_CurImage;
  return (p >= 1 && p <= 6) ? &g_PresetImage[p - 1] : nullptr;
}
