// Resource ids the shell names in code (the numbers are those of the resource script).
#pragma once
#include "framework/win/ResourceString.h"
#include "res/resource.h"

enum {
  IDR_MAINFRAME = 128,
  IDR_DOC_TEMPLATE = 129,
  IDI_SMALL_ICON = 273,
  IDR_PRESET_MENU = 112,
  IDR_SYSTEM_MENU = 113,
  IDR_LINK_MENU = 114,
  IDS_SOCKETS_FAILED = 105,
  IDS_APP_TITLE = 57344,
  IDS_PRESET_MENU_CN = 6100,  // items 720..726
  IDS_PRESET_MENU_EN = 6120,
  IDS_SYSTEM_MENU_CN = 6110,  // items 727, 728, 729, 730, 731
  IDS_SYSTEM_MENU_EN = 6130,
  ID_APP_ABOUT = 57664,
  WM_HELPPROMPTADDR = 0x0376,
};
