// Resource ids of the program. Skins are drawn by tools/skingen.py, which names
// them by these symbols.
#pragma once

// Cursors.
#define IDC_HAND_CURSOR 213

// Menus: the speaker-position popup (Chinese 106, English 107); item id 4100 + code.
#define IDR_SPEAKER_MENU_CN 106
#define IDR_SPEAKER_MENU_EN 107
#define IDR_STRIP_LINK_MENU 962
#define ID_LINK_NEW_GROUP 32771
#define ID_LINK_JOIN_GROUP 32772
#define ID_LINK_LEAVE_GROUP 32773
#define ID_LINK_DISSOLVE_GROUP 32774
#define ID_SPEAKER_FIRST 4100
#define ID_SPEAKER_LAST 4124
