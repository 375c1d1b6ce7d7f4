// The processor's parameter set as the PC keeps it: the 5000-byte device image (current and
// six stored presets), the 148-byte system block, their item layout and factory defaults.
// The structures mirror the processor's own memory byte for byte (little-endian, packed).
#pragma once

#include <atomic>
#include <cstddef>

#include "framework/WinTypes.h"
#include "framework/String.h"

class CKTV_OutData;
class CSendData;

// ---- Layout constants ----------------------------------------------------------------------

#define KTV_ITEM_SIZE 8           // requests address blocks in 8-byte items
#define KTV_IMAGE_SIZE 5000
#define KTV_SYSTEM_SIZE 148
#define KTV_PRESET_COUNT 6        // stored presets 1..6; preset number 0 is the current image
#define KTV_OUT_COUNT 12
#define KTV_MUSIC_COUNT 4
#define KTV_OUT_BANDS 31
#define KTV_MUSIC_BANDS 31
#define KTV_MIC_BANDS 9
#define KTV_EFFECT_BANDS 8        // band records the effect block holds (its channel uses 0..2)
#define KTV_NAME_SIZE 16          // preset name field
#define KTV_NAME_REPLY_CHARS 13   // a name reply carries 13 characters and two NULs
#define KTV_SPK_CODE_MAX 24

// Byte offsets inside DEVICE_IMAGE.
#define KTV_IMG_EFFECT 32
#define KTV_IMG_MIC 184
#define KTV_IMG_MUSIC 296
#define KTV_IMG_OUT 1448
#define KTV_IMG_LOCK 1736         // LOCK_ITEM: item 36 of output 0

// Items of an output block.
#define KTV_OUT_ITEM_LEVEL 31     // on, polarity, level, delay, EQ lock, speaker code
#define KTV_OUT_ITEM_XOVER 32
#define KTV_OUT_ITEM_MIX1 33      // mix levels of sources 1..8
#define KTV_OUT_ITEM_MIX2 34      // mix levels of sources 9..16
#define KTV_OUT_ITEM_LIMIT 35
#define KTV_OUT_ITEM_NAME 36

// Items of a music-input block.
#define KTV_MUSIC_ITEM_LEVEL 31
#define KTV_MUSIC_ITEM_XOVER 32
#define KTV_MUSIC_ITEM_GATE 33
#define KTV_MUSIC_ITEM_PARAM 34
#define KTV_MUSIC_ITEM_NAME 35

// Items of the microphone block.
#define KTV_MIC_ITEM_LEVEL 9
#define KTV_MIC_ITEM_XOVER 10
#define KTV_MIC_ITEM_GATE 11
#define KTV_MIC_ITEM_PARAM 12
#define KTV_MIC_ITEM_NAME 13

// Items of the effect block.
#define KTV_EFFECT_ITEM_XOVER 15
#define KTV_EFFECT_ITEM_PARAM_A 16
#define KTV_EFFECT_ITEM_PARAM_B 17
#define KTV_EFFECT_ITEM_NAME 18

#define KTV_GAIN_CODE_0DB 600     // band gain and level codes: 600 = 0 dB, 0.1 dB per step
#define KTV_HPF_SLOPE_OFF 8
#define KTV_LOCK_MARKER_ON '!'
#define KTV_LOCK_MARKER_OFF ' '
#define KTV_LOCK_XOR 0xC5          // lock key: locked output data are XOR-ed with it
#define KTV_LOCK_PASSWORD_LEN 6

#pragma pack(push, 1)

// One equaliser band.
struct EQ_BAND_ITEM {
  WORD wFreq;       // centre frequency in Hz
  WORD wGain;       // gain code, 600 = 0 dB; a band switched off is stored with 600
  WORD wBandwidth;  // bandwidth step, index into g_dQTable
  BYTE bySlope;
  BYTE byKind;
};

// High-pass and low-pass filter pair of a channel.
struct XOVER_ITEM {
  WORD wHpfFreq;
  BYTE byHpfFamily;
  BYTE byHpfSlope;  // 8 = off
  WORD wLpfFreq;
  BYTE byLpfFamily;
  BYTE byLpfSlope;
};

// Lock record in the name item of output 0.
struct LOCK_ITEM {
  BYTE byMarker;        // '!' locked, ' ' unlocked
  BYTE byLinked;        // output links in use
  char szPassword[6];   // first six characters of the lock password
};

// One output (items 0..36).
struct OUT_BLOCK {
  EQ_BAND_ITEM band[KTV_OUT_BANDS];  // items 0..30
  BYTE byOn;                         // item 31
  BYTE byPhase;
  WORD wLevel;                       // 600 = 0 dB, 0 while muted
  WORD wDelay;                       // steps of 1/48 ms, 0..960
  BYTE byEqLock;
  BYTE bySpkCode;                    // speaker-position code 0..24
  XOVER_ITEM xover;                  // item 32
  BYTE byMix[16];                    // items 33, 34: levels 0..100 of sources 1..16
  WORD wLimThreshold;                // item 35
  WORD wLimAttack;
  WORD wLimRelease;
  BYTE byLimSpare;
  BYTE byLinkGroup;                  // link-group number written by the link badge, 0 = none
  union {                            // item 36
    char szName[8];
    LOCK_ITEM lock;                  // output 0 only
  };
};

// One music input (items 0..35).
struct MUSIC_BLOCK {
  EQ_BAND_ITEM band[KTV_MUSIC_BANDS];  // items 0..30
  BYTE bySpare248;                     // item 31
  BYTE byPhase;
  BYTE byEqLock;
  BYTE byOn;
  WORD wDelay;
  WORD wLevel;                         // 0 while muted
  XOVER_ITEM xover;                    // item 32
  BYTE byGateThreshold;                // item 33: 0 = off
  BYTE bySpare265[7];
  WORD wParam;                         // item 34
  BYTE byParam1;
  BYTE byParam2;
  BYTE bySpare276[4];
  char szName[8];                      // item 35
};

// The microphone (items 0..13).
struct MIC_BLOCK {
  EQ_BAND_ITEM band[KTV_MIC_BANDS];  // items 0..8
  BYTE byMicLevel;                   // item 9
  BYTE byPhase;
  BYTE byFlag;
  BYTE byOn;
  WORD wDelay;
  WORD wVolume;                      // 0 while muted
  XOVER_ITEM xover;                  // item 10
  BYTE byThreshold;                  // item 11: noise-gate threshold
  BYTE bySpare89[7];
  WORD wParam;                       // item 12
  BYTE byParam1;
  BYTE byParam2;
  BYTE bySpare100[4];
  char szName[8];                    // item 13
};

// The effect channel (items 0..18).
struct EFFECT_BLOCK {
  EQ_BAND_ITEM band[KTV_EFFECT_BANDS];  // items 0..7
  BYTE bySpare64[56];                   // items 8..14
  XOVER_ITEM xover;                     // item 15
  BYTE byParamA[8];                     // item 16
  BYTE byParamB[8];                     // item 17
  char szName[8];                       // item 18
};

// The whole parameter set of one preset.
struct DEVICE_IMAGE {
  char szName[KTV_NAME_SIZE];  // up to 15 characters, NUL-padded
  BYTE bySpare16[16];
  EFFECT_BLOCK effect;
  MIC_BLOCK mic;
  MUSIC_BLOCK music[KTV_MUSIC_COUNT];
  OUT_BLOCK out[KTV_OUT_COUNT];
};

// The system block; the member names are also the keys of the preset file.
struct SYSTEM_BLOCK {
  BYTE sound_delay_field[98];  // 4 modes x 12 s16 delays, [96] current mode, [97] mode index
  BYTE pc_source_set[8];       // system item 2
  BYTE system_data[8];         // system item 5: [0..1] s16 master level
  BYTE system_spk_type[16];    // system items 6 and 7: [0..11] speaker codes
  BYTE cur_password_data[8];   // system item 52: [0] stored preset of the current data
  BYTE byTransferCtl[8];       // system item 97: bulk preset write control
  BYTE bySpare146[2];
};

#pragma pack(pop)

// The processor's layout, checked where it is defined.
static_assert(sizeof(EQ_BAND_ITEM) == 8, "EQ_BAND_ITEM");
static_assert(offsetof(EQ_BAND_ITEM, wGain) == 2 && offsetof(EQ_BAND_ITEM, wBandwidth) == 4 &&
                  offsetof(EQ_BAND_ITEM, bySlope) == 6 && offsetof(EQ_BAND_ITEM, byKind) == 7,
              "EQ_BAND_ITEM fields");
static_assert(sizeof(XOVER_ITEM) == 8 && offsetof(XOVER_ITEM, wLpfFreq) == 4 &&
                  offsetof(XOVER_ITEM, byLpfSlope) == 7,
              "XOVER_ITEM");
static_assert(sizeof(LOCK_ITEM) == 8 && offsetof(LOCK_ITEM, szPassword) == 2, "LOCK_ITEM");

static_assert(sizeof(OUT_BLOCK) == 296, "OUT_BLOCK");
static_assert(offsetof(OUT_BLOCK, byOn) == 248 && offsetof(OUT_BLOCK, byPhase) == 249 &&
                  offsetof(OUT_BLOCK, wLevel) == 250 && offsetof(OUT_BLOCK, wDelay) == 252 &&
                  offsetof(OUT_BLOCK, byEqLock) == 254 && offsetof(OUT_BLOCK, bySpkCode) == 255,
              "OUT_BLOCK item 31");
static_assert(offsetof(OUT_BLOCK, xover) == 256 && offsetof(OUT_BLOCK, byMix) == 264 &&
                  offsetof(OUT_BLOCK, wLimThreshold) == 280 &&
                  offsetof(OUT_BLOCK, wLimAttack) == 282 &&
                  offsetof(OUT_BLOCK, wLimRelease) == 284 &&
                  offsetof(OUT_BLOCK, byLinkGroup) == 287 && offsetof(OUT_BLOCK, szName) == 288 &&
                  offsetof(OUT_BLOCK, lock) == 288,
              "OUT_BLOCK items 32..36");

static_assert(sizeof(MUSIC_BLOCK) == 288, "MUSIC_BLOCK");
static_assert(offsetof(MUSIC_BLOCK, byPhase) == 249 && offsetof(MUSIC_BLOCK, byEqLock) == 250 &&
                  offsetof(MUSIC_BLOCK, byOn) == 251 && offsetof(MUSIC_BLOCK, wDelay) == 252 &&
                  offsetof(MUSIC_BLOCK, wLevel) == 254 && offsetof(MUSIC_BLOCK, xover) == 256 &&
                  offsetof(MUSIC_BLOCK, byGateThreshold) == 264 &&
                  offsetof(MUSIC_BLOCK, wParam) == 272 && offsetof(MUSIC_BLOCK, byParam1) == 274 &&
                  offsetof(MUSIC_BLOCK, byParam2) == 275 && offsetof(MUSIC_BLOCK, szName) == 280,
              "MUSIC_BLOCK fields");

static_assert(sizeof(MIC_BLOCK) == 112, "MIC_BLOCK");
static_assert(offsetof(MIC_BLOCK, byMicLevel) == 72 && offsetof(MIC_BLOCK, byPhase) == 73 &&
                  offsetof(MIC_BLOCK, byFlag) == 74 && offsetof(MIC_BLOCK, byOn) == 75 &&
                  offsetof(MIC_BLOCK, wDelay) == 76 && offsetof(MIC_BLOCK, wVolume) == 78 &&
                  offsetof(MIC_BLOCK, xover) == 80 && offsetof(MIC_BLOCK, byThreshold) == 88 &&
                  offsetof(MIC_BLOCK, wParam) == 96 && offsetof(MIC_BLOCK, byParam1) == 98 &&
                  offsetof(MIC_BLOCK, byParam2) == 99 && offsetof(MIC_BLOCK, szName) == 104,
              "MIC_BLOCK fields");

static_assert(sizeof(EFFECT_BLOCK) == 152, "EFFECT_BLOCK");
static_assert(offsetof(EFFECT_BLOCK, xover) == 120 && offsetof(EFFECT_BLOCK, byParamA) == 128 &&
                  offsetof(EFFECT_BLOCK, byParamB) == 136 && offsetof(EFFECT_BLOCK, szName) == 144,
              "EFFECT_BLOCK fields");

static_assert(sizeof(DEVICE_IMAGE) == KTV_IMAGE_SIZE, "DEVICE_IMAGE");
static_assert(offsetof(DEVICE_IMAGE, effect) == KTV_IMG_EFFECT &&
                  offsetof(DEVICE_IMAGE, mic) == KTV_IMG_MIC &&
                  offsetof(DEVICE_IMAGE, music) == KTV_IMG_MUSIC &&
                  offsetof(DEVICE_IMAGE, out) == KTV_IMG_OUT,
              "DEVICE_IMAGE blocks");
static_assert(KTV_IMG_OUT + offsetof(OUT_BLOCK, lock) == KTV_IMG_LOCK, "lock record");

static_assert(sizeof(SYSTEM_BLOCK) == KTV_SYSTEM_SIZE, "SYSTEM_BLOCK");
static_assert(offsetof(SYSTEM_BLOCK, pc_source_set) == 98 &&
                  offsetof(SYSTEM_BLOCK, system_data) == 106 &&
                  offsetof(SYSTEM_BLOCK, system_spk_type) == 114 &&
                  offsetof(SYSTEM_BLOCK, cur_password_data) == 130 &&
                  offsetof(SYSTEM_BLOCK, byTransferCtl) == 138,
              "SYSTEM_BLOCK members");

// ---- Globals of the data-definition unit -----------------------------------------------------

extern DEVICE_IMAGE g_CurImage;
extern DEVICE_IMAGE g_PresetImage[KTV_PRESET_COUNT];  // stored preset p at element p-1
extern SYSTEM_BLOCK g_SysBlock;
extern const OUT_BLOCK g_DefOutBlock[KTV_OUT_COUNT];  // factory output blocks

extern std::atomic<int> g_bDevOnline;   // PC data in step with the processor; edits are sent
extern char g_szDevVersion[12];         // version text of system item 4
extern CString g_strModelName;          // "TK57"
extern CString g_strGroupName;          // current preset name as shown
extern CString g_strCustomName;         // "Custom"
extern CString g_strNull;               // "NULL": serial port name when there is none
extern int g_nSysReadItems[7];          // system items read after the version check, then 4
extern int g_nSysItem3[16];             // status bytes of the last system item 3 reply
extern int g_nOutLinkGroup[KTV_OUT_COUNT];
extern CKTV_OutData* g_pOutData[KTV_OUT_COUNT];
extern int g_bOutLinked;
extern XOVER_ITEM g_XoverTable[KTV_OUT_COUNT];
extern CSendData* g_pBuildRequest;      // made by the last request builder
extern BYTE* g_pBuildFrame;

// Storage for the main view and the output page.
extern int g_nDelayLinkMode;            // 0 none, 1 by g_nDelayLink, 2 all but subwoofers
extern int g_nDelayLink[KTV_OUT_COUNT]; // delay-link group of each output
extern int g_nDelayUnit;                // delay display unit: 1 ms, 2 cm, 3 inch
extern int g_nSpeakerLayout;            // index 0..8 of the layout list
extern int g_nEditMode;                 // 1 or 2
extern int g_nLineSet;                  // the "Line_Set" setting
extern int g_bLinkLRView;               // left/right link view on
extern char g_szPresetNameBuf[KTV_NAME_SIZE];  // scratch field of the duplicate-name test

// ---- Operations -------------------------------------------------------------------------------

// Fills the images, the system block and the related globals with the factory defaults.
void InitData();
// Applies built-in speaker layout 0..8 to the current image and the system block.
void ApplySpeakerLayout(int nLayout);
// TRUE when the current data carry layout 1.
BOOL IsDefaultSpeakerLayout();
// Repairs the high-pass filter of every tweeter output of the current image.
void EnforceTweeterHighPass();
// The same for one output's filter pair of any image, by the output's slot code.
void EnforceTweeterHighPass(int nOutput, XOVER_ITEM& xover);
// The image of preset number p (0 current, 1..6 stored); NULL for any other number.
DEVICE_IMAGE* GetPresetImage(int nPreset);

// The rest of the data-definition unit: tables and conversions, the shared state, the
// speaker table, groups and input modes.
#include "model/ChannelGroup.h"
#include "model/Conversions.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
