// Where a request points in the processor's data: the category of a channel block, and
// the system items (category 9, item number in the frame's channel byte). The data model
// names its requests with them; the frame (link/KTVFrame.h) carries them.
#pragma once

// Categories.
#define KTV_CAT_MIC       1
#define KTV_CAT_EFFECT    2
#define KTV_CAT_MUSIC     3
#define KTV_CAT_OUTPUT    4
#define KTV_CAT_STATUS    7  // only an argument of BuildItemRequest: the idle status read
#define KTV_CAT_SYSTEM    9

// System items (category 9, item number in the channel byte).
#define KTV_SYS_GROUP_NAME     0
#define KTV_SYS_SOURCE_SET     2
#define KTV_SYS_STATUS         3
#define KTV_STATUS_LENGTH      15  // the status report the view takes
#define KTV_STATUS_SOURCE      14  // its byte of the processor's input source
#define KTV_SYS_VERSION        4
#define KTV_SYS_SYSTEM_DATA    5
#define KTV_SYS_SPK_TYPE_A     6
#define KTV_SYS_SPK_TYPE_B     7
#define KTV_SYS_CUR_PRESET     52
#define KTV_SYS_SOUND_DELAY    64
#define KTV_SYS_WIFI_DEFAULTS  65
#define KTV_SYS_FACTORY_RESET  96
#define KTV_SYS_TRANSFER_CTL   97
#define KTV_SYS_RANGE_ERROR    98
#define KTV_SYS_HELLO          204
