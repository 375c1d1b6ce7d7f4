// Skins of the main view's buttons in both languages, as the bitmap resource ids the
// buttons take. Bitmap buttons list normal, hover, pressed, then the three checked
// states; the owner-drawn push buttons (8801, 8802, 1413) list the checked states
// first. 0 = none.
#pragma once
#include "framework/WinTypes.h"

struct ViewSkin {
  int nCtrlId;
  UINT idCn[6];
  UINT idEn[6];
};

extern const ViewSkin g_ViewSkins[];
extern const int g_nViewSkins;
extern const ViewSkin g_ConnectSkinOnline;   // button 1413 while the device is ready
extern const ViewSkin g_ConnectSkinOffline;  // button 1413 otherwise

const ViewSkin *FindViewSkin(int nCtrlId);
inline const UINT *SkinIds(const ViewSkin &s, BOOL bChinese) { return bChinese ? s.idCn : s.idEn; }

// Bitmaps of the view's other skinned parts.
enum {
  IDB_VIEW_BKG_EN = 284,
  IDB_VIEW_BKG_CN = 285,
  IDB_DROP_NORMAL = 1273,
  IDB_DROP_OPEN = 1274,
  IDB_LEVEL_CHANNEL = 1308,
  IDB_LEVEL_CHANNEL_ACTIVE = 1309,
  IDB_LEVEL_THUMB = 358,
  IDB_LEVEL_THUMB_ACTIVE = 280,
  IDB_PRESET_NAME_DISABLED = 718,
  IDB_PRESET_NAME_DISABLED_CHECKED = 716,
  IDB_MIN_NORMAL = 4946,
  IDB_MIN_HOVER = 4947,
  IDB_CLOSE_NORMAL = 4948,
  IDB_CLOSE_HOVER = 4949,
  IDB_VERSION_PICTURE = 275,
};
