/*
 * Defines the shared device state and gives it its starting values. InitData builds the current
 * image from channel objects, flat bands and open cut filters, sets up the system block, the
 * selections and the speaker tables, and then puts in the factory output blocks. The stored
 * presets come last because they copy the current image as it stands by then. Later, the layout
 * functions rewrite slot codes and mix levels in the same globals, and the tweeter rule corrects
 * crossovers according to those slot codes.
 */
#include "model/DataDefine.h"

#include <cstring>

#include "model/ChannelGroup.h"
#include "model/Conversions.h"
#include "model/Effect_Data.h"
#include "model/EqResponse.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/KTV_MicRoute.h"
#include "model/KTV_MusicRoute.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"

DEVICE_IMAGE g_CurImage;
DEVICE_IMAGE g_PresetImage[KTV_PRESET_COUNT];
SYSTEM_BLOCK g_SysBlock;

// CChannelData's SetMarked copies this into a group's change flag, so while it is 0 a setter
// stores its value but leaves the group unmarked.
std::atomic<int> g_bDevOnline{0};
char g_szDevVersion[12] = {};
CString g_strModelName("TK57");
CString g_strGroupName;
CString g_strCustomName("Custom");
CString g_strNull("NULL");
int g_nSysReadItems[7] = {};
int g_nSysItem3[16] = {};
int g_nOutLinkGroup[KTV_OUT_COUNT] = {};
CKTV_OutData* g_pOutData[KTV_OUT_COUNT] = {};
int g_bOutLinked = 0;
XOVER_ITEM g_XoverTable[KTV_OUT_COUNT] = {};
CSendData* g_pBuildRequest = nullptr;
BYTE* g_pBuildFrame = nullptr;

int g_nDelayLinkMode = 0;
int g_nDelayLink[KTV_OUT_COUNT] = {};
int g_nDelayUnit = 1;
int g_nSpeakerLayout = 0;
int g_nEditMode = 1;
int g_nLineSet = 1;
int g_bLinkLRView = 0;
char g_szPresetNameBuf[KTV_NAME_SIZE] = {};

namespace {

// ---- Factory defaults -------------------------------------------------------------------------

const WORD kDefaultBandFreq = 1000;      // inputs, microphone and effect bands
constexpr WORD kOutBandwidthStep = 42;   // Q 3.056
constexpr WORD kLimThreshold = 420;
constexpr WORD kLimAttack = 20;
constexpr WORD kLimRelease = 20;
const int kSystemReadItems[7] = {0, 52, 2, 5, 6, 7, 4};
const BYTE kSourceSetDefault[8] = {1, 0, 3, 0, 0xFF, 0, 0, 2};
const BYTE kSystemDataDefault[8] = {0x3C, 0x00, 0x00, 0x37, 0x00, 0x00, 0x01, 0x00};
const BYTE kSlotCodesDefault[KTV_OUT_COUNT] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24};

// Only what differs between the outputs; MakeDefaultOutBlock adds the values they share.
struct DefOutRow {
  BYTE bySpkCode;
  WORD wHpf;
  WORD wLpf;
  BYTE byMix[16];
};

// Family 2, slope 2 on both filters of every output.
constexpr DefOutRow kDefOutRows[KTV_OUT_COUNT] = {
    {1, 20, 500, {100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100, 0}},
    {5, 20, 500, {0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100}},
    {7, 600, 1500, {100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100, 0}},
    {11, 600, 1500, {0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100}},
    {21, 2200, 20000, {100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100, 0}},
    {18, 2200, 20000, {0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100}},
    {21, 20, 500, {0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100, 0}},
    {24, 20, 500, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100}},
    {1, 2200, 20000, {0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100, 0}},
    {5, 2200, 20000, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 100}},
    {7, 20, 20000, {50, 50, 0, 0, 0, 0, 0, 0, 50, 50, 0, 0, 100, 100, 100, 100}},
    {11, 20, 150, {100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 100, 100, 100, 100}},
};
constexpr BYTE kDefFilterFamily = 2;
constexpr BYTE kDefFilterSlope = 2;
// Item 36: an unlocked lock record in output 0, the same bytes in the others.
constexpr char kDefOutName[8] = {' ', 0, ' ', ' ', ' ', ' ', ' ', 0};

// Starts from a zeroed block, so a field not set here is 0. The bands take the first KTV_OUT_BANDS
// entries of g_nIsoFreq, so that count must not exceed its 31 entries. nOutput is not checked and
// has to be a valid row of kDefOutRows.
constexpr OUT_BLOCK MakeDefaultOutBlock(int nOutput) {
  const DefOutRow& row = kDefOutRows[nOutput];
  OUT_BLOCK b{};
  for (int i = 0; i < KTV_OUT_BANDS; ++i) {
    b.band[i].wFreq = static_cast<WORD>(g_nIsoFreq[i]);
    b.band[i].wGain = KTV_GAIN_CODE_0DB;
    b.band[i].wBandwidth = kOutBandwidthStep;
  }
  b.byOn = 1;
  b.wLevel = KTV_GAIN_CODE_0DB;
  b.bySpkCode = row.bySpkCode;
  b.xover.wHpfFreq = row.wHpf;
  b.xover.byHpfFamily = kDefFilterFamily;
  b.xover.byHpfSlope = kDefFilterSlope;
  b.xover.wLpfFreq = row.wLpf;
  b.xover.byLpfFamily = kDefFilterFamily;
  b.xover.byLpfSlope = kDefFilterSlope;
  for (int i = 0; i < 16; ++i)
    b.byMix[i] = row.byMix[i];
  b.wLimThreshold = kLimThreshold;
  b.wLimAttack = kLimAttack;
  b.wLimRelease = kLimRelease;
  for (int i = 0; i < 8; ++i)
    b.szName[i] = kDefOutName[i];
  return b;
}

void SetFlatBands(EQ_BAND_ITEM* pBands, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    pBands[i].wFreq = kDefaultBandFreq;
    pBands[i].wGain = KTV_GAIN_CODE_0DB;
    pBands[i].wBandwidth = 0;
    pBands[i].bySlope = 0;
    pBands[i].byKind = 0;
  }
}

// Cut filters wide open, 20 Hz .. 20 kHz, as the input, microphone and effect objects
// start them: zero bytes would load as a 20 Hz low-pass.
constexpr XOVER_ITEM OpenXover(BYTE bySlope) {
  return XOVER_ITEM{EQ_MIN_FREQ, EQ_FAMILY_BUTTERWORTH, bySlope, EQ_MAX_FREQ, EQ_FAMILY_BUTTERWORTH, bySlope};
}
constexpr BYTE kInputCutSlope = 0;   // the inputs' and the microphone's
constexpr BYTE kEffectCutSlope = 2;  // the effect keeps the filters' own

// The inputs' and the effect's blocks as their channel objects start them, the routes'
// set-up included: zero bytes would load as music inputs muted and off with their gates
// off, and a muted, unnamed microphone. Their bands and cut filters come from the table.
void WriteChannelStartBlocks() {
  // The channel objects here are temporary: they exist to supply their starting values, and only
  // what they save outlives this function.
  CKTV_MusicRoute music;
  for (int i = 0; i < music.GetCount(); ++i)
    music.GetAt(i)->SaveToImage();
  CKTV_MicRoute mic;
  mic.GetAt(0)->SaveToImage();
  mic.GetAt(0)->SendName(FALSE);  // the block export leaves the name out
  CEffect_Data effect;
  effect.SaveToImage();
}

void InitImages() {
  // The order matters: clearing after the export would wipe the channel blocks, and the steps
  // below must come after it so that their bands and cut filters are the ones that stay.
  memset(&g_CurImage, 0, sizeof(g_CurImage));
  WriteChannelStartBlocks();
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i) {
    SetFlatBands(g_CurImage.music[i].band, KTV_MUSIC_BANDS);
    g_CurImage.music[i].byEqLock = 1;
    g_CurImage.music[i].xover = OpenXover(kInputCutSlope);
  }
  SetFlatBands(g_CurImage.mic.band, KTV_MIC_BANDS);
  g_CurImage.mic.xover = OpenXover(kInputCutSlope);
  SetFlatBands(g_CurImage.effect.band, KTV_EFFECT_BANDS);
  g_CurImage.effect.xover = OpenXover(kEffectCutSlope);
}

// The stored presets start with the current image's blocks under a blank name: a complete
// file holds only the first 112 bytes of each music block, and its load sends the rest of
// each stored preset's music inputs from here (zero bytes were inputs muted and off).
void InitStoredPresets() {
  for (DEVICE_IMAGE& img : g_PresetImage) {
    img = g_CurImage;
    // FixedToString trims the blanks, so this name reads as empty text.
    memset(img.szName, ' ', KTV_NAME_SIZE - 1);
    img.szName[KTV_NAME_SIZE - 1] = 0;
  }
}

void InitSystemBlock() {
  memset(&g_SysBlock, 0, sizeof(g_SysBlock));
  memcpy(g_SysBlock.pc_source_set, kSourceSetDefault, sizeof(kSourceSetDefault));
  memcpy(g_SysBlock.system_data, kSystemDataDefault, sizeof(kSystemDataDefault));
}

void InitSharedState() {
  g_nPage = 1;
  g_nCurOut = 0;
  // Read from the system block, so InitSystemBlock has to run first; its defaults make this 1.
  g_nCurSource = g_SysBlock.pc_source_set[0];
  g_nSubMode = 0;
  memset(g_nSysItem3, 0, sizeof(g_nSysItem3));
  memcpy(g_nSysReadItems, kSystemReadItems, sizeof(kSystemReadItems));
}

// system_spk_type mirrors the twelve slot codes; its level bytes are cleared.
void CopySlotCodesToSystem() {
  memcpy(g_SysBlock.system_spk_type, g_SpeakerAssign.bySlotCode, KTV_OUT_COUNT);
  memset(g_SysBlock.system_spk_type + KTV_OUT_COUNT, 0,
         sizeof(g_SysBlock.system_spk_type) - KTV_OUT_COUNT);
}

void InitSpeakers() {
  ResetSpeakerTable();
  memcpy(g_SpeakerAssign.bySlotCode, kSlotCodesDefault, KTV_OUT_COUNT);
  // Keeps the whole assignment, not only the slot codes, because ApplyFactoryLayout later assigns
  // this copy back. It has to be taken after the default codes are in place.
  g_SpeakerAssignDefault = g_SpeakerAssign;
  CopySlotCodesToSystem();
  g_SpeakerGroups.Rebuild();
  ApplySpeakerSlots();
  for (int i = 0; i < KTV_SPEAKER_PAIRS; ++i)
    g_SpeakerPair[i].nFlag = 0;
  g_bOutLinked = 0;
  g_bOutAllUnassigned = 0;
  ResetLinkStateWords();
  g_InputModes.Init();
  g_ChannelGroup.Reset();
  memset(g_bCurveShow, 0, sizeof(g_bCurveShow));
}

// ---- Speaker layouts --------------------------------------------------------------------------

#define SRC(n) (1u << ((n) - 1))

// Slot codes and routing for the twelve outputs. Source n is bit n-1: SRC(1) | SRC(3) is 5, which
// ApplyNumberedLayout turns into level 100 for sources 1 and 3 and level 0 for the other four.
struct SpeakerLayout {
  BYTE bySlotCode[KTV_OUT_COUNT];
  unsigned nSources[KTV_OUT_COUNT];  // sources 1..6 routed at full level, as bits
};

// Layouts 1..8.
const SpeakerLayout kSpeakerLayouts[8] = {
    {{1, 7, 3, 9, 13, 16, 14, 17, 19, 0, 22, 23},
     {SRC(1), SRC(2), SRC(1), SRC(2), SRC(3), SRC(4), SRC(3), SRC(4), 0, 0, SRC(1), SRC(2)}},
    {{1, 7, 3, 9, 15, 18, 21, 0, 0, 0, 22, 23},
     {SRC(1), SRC(2), SRC(1), SRC(2), SRC(3), SRC(4), SRC(1), 0, 0, 0, SRC(1), SRC(2)}},
    {{1, 7, 3, 9, 15, 18, 21, 0, 0, 0, 22, 23},
     {SRC(1), SRC(2), SRC(1), SRC(2), SRC(3), SRC(4), SRC(5), 0, 0, 0, SRC(3), SRC(4)}},
    {{1, 7, 3, 9, 15, 18, 19, 20, 0, 0, 22, 23},
     {SRC(1), SRC(2), SRC(1), SRC(2), SRC(3), SRC(4), SRC(5), SRC(2), 0, 0, SRC(3), SRC(4)}},
    {{1, 7, 3, 9, 15, 18, 19, 20, 0, 0, 22, 23},
     {SRC(1), SRC(2), SRC(3), SRC(4), SRC(5), SRC(6), SRC(5), SRC(6), 0, 0, SRC(3), SRC(4)}},
    {{1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23},
     {SRC(1), SRC(2), SRC(3), SRC(4), SRC(5), SRC(6), SRC(5), SRC(6), SRC(1), SRC(2), SRC(3),
      SRC(4)}},
    {{1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23},
     {SRC(1), SRC(2), SRC(3), SRC(4), SRC(5), SRC(6), SRC(1) | SRC(3), SRC(2) | SRC(4),
      SRC(3) | SRC(5), SRC(4) | SRC(6), SRC(5), SRC(6)}},
    {{1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23},
     {SRC(1), SRC(2), SRC(3), SRC(4), SRC(5), SRC(6), SRC(1) | SRC(3) | SRC(5),
      SRC(2) | SRC(4) | SRC(6), SRC(1) | SRC(3) | SRC(5), SRC(2) | SRC(4) | SRC(6), SRC(5),
      SRC(6)}},
};
#undef SRC

// Layout 0 restores the factory routing of sources 1..8.
struct DefaultMix {
  BYTE byLevel[8];
};
// These equal the first eight mix levels of each row in kDefOutRows, so layout 0 matches the
// factory output blocks. A change in one table needs the same change in the other.
const DefaultMix kLayout0Mix[KTV_OUT_COUNT] = {
    {{100, 0, 0, 0, 0, 0, 0, 0}}, {{0, 100, 0, 0, 0, 0, 0, 0}}, {{100, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 100, 0, 0, 0, 0, 0, 0}}, {{100, 0, 0, 0, 0, 0, 0, 0}}, {{0, 100, 0, 0, 0, 0, 0, 0}},
    {{0, 0, 100, 0, 0, 0, 0, 0}}, {{0, 0, 0, 100, 0, 0, 0, 0}}, {{0, 0, 100, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 100, 0, 0, 0, 0}}, {{50, 50, 0, 0, 0, 0, 0, 0}}, {{100, 100, 0, 0, 0, 0, 0, 0}},
};

const int kLayoutSources = 6;

void ApplyNumberedLayout(const SpeakerLayout& layout) {
  memcpy(g_SpeakerAssign.bySlotCode, layout.bySlotCode, KTV_OUT_COUNT);
  for (int o = 0; o < KTV_OUT_COUNT; ++o) {
    // Writes sources 1 to 6 only, setting those without a bit to 0. The remaining mix levels of
    // the output keep their values.
    for (int s = 0; s < kLayoutSources; ++s)
      g_CurImage.out[o].byMix[s] = (layout.nSources[o] & (1u << s)) ? 100 : 0;
  }
}

// Puts back the whole saved assignment and the first eight mix levels of each output. That covers
// the six levels a numbered layout changes; sources 9 to 16 are left as they are.
void ApplyFactoryLayout() {
  g_SpeakerAssign = g_SpeakerAssignDefault;
  for (int o = 0; o < KTV_OUT_COUNT; ++o)
    memcpy(g_CurImage.out[o].byMix, kLayout0Mix[o].byLevel, sizeof(kLayout0Mix[o].byLevel));
}

// (output, source 1..16) pairs that layout 1 routes at full level.
struct MixPoint {
  int nOutput;
  int nSource;
};
// Outputs count from 0 and sources from 1. The ten pairs are the routed points of the first entry
// in kSpeakerLayouts, so both tables must change together or IsDefaultSpeakerLayout stops
// recognising that layout.
const MixPoint kLayout1Check[] = {{0, 1},  {2, 1}, {10, 1}, {1, 2}, {3, 2},
                                  {11, 2}, {4, 3}, {6, 3},  {5, 4}, {7, 4}};

}  // namespace

const OUT_BLOCK g_DefOutBlock[KTV_OUT_COUNT] = {
    MakeDefaultOutBlock(0), MakeDefaultOutBlock(1), MakeDefaultOutBlock(2),
    MakeDefaultOutBlock(3), MakeDefaultOutBlock(4), MakeDefaultOutBlock(5),
    MakeDefaultOutBlock(6), MakeDefaultOutBlock(7), MakeDefaultOutBlock(8),
    MakeDefaultOutBlock(9), MakeDefaultOutBlock(10), MakeDefaultOutBlock(11)};

void InitData() {
  InitImages();
  InitSystemBlock();
  InitSharedState();
  InitSpeakers();
  // Replaces the whole output part, so nothing written there by the earlier steps remains.
  memcpy(g_CurImage.out, g_DefOutBlock, sizeof(g_CurImage.out));
  InitStoredPresets();
}

void ApplySpeakerLayout(int nLayout) {
  if (nLayout == 0)
    ApplyFactoryLayout();
  else if (nLayout >= 1 && nLayout <= 8)
    ApplyNumberedLayout(kSpeakerLayouts[nLayout - 1]);
  // Runs for any number: one outside 0..8 changes no slot code or mix level, but the system
  // block's copy is still refreshed.
  CopySlotCodesToSystem();
}

// Tests for layout 1, not for the factory state of layout 0. The slot codes must match exactly,
// while of the mix only the listed points are checked: a further source mixed into an output does
// not change the answer, but a listed level of 99 does.
BOOL IsDefaultSpeakerLayout() {
  if (memcmp(g_SpeakerAssign.bySlotCode, kSpeakerLayouts[0].bySlotCode, KTV_OUT_COUNT) != 0)
    return FALSE;
  for (const MixPoint& pt : kLayout1Check) {
    if (g_CurImage.out[pt.nOutput].byMix[pt.nSource - 1] != 100)
      return FALSE;
  }
  return TRUE;
}

// Applies the rule to all outputs of the current image, using the slot codes assigned at the
// moment, so it belongs after a change of either.
void EnforceTweeterHighPass() {
  for (int o = 0; o < KTV_OUT_COUNT; ++o)
    EnforceTweeterHighPass(o, g_CurImage.out[o].xover);
}

void EnforceTweeterHighPass(int nOutput, XOVER_ITEM& x) {
  // The range test comes first because nOutput indexes the slot codes. An output without a tweeter
  // code keeps its crossover untouched.
  if (nOutput < 0 || nOutput >= KTV_OUT_COUNT || !IsTweeterCode(g_SpeakerAssign.bySlotCode[nOutput]))
    return;
  if (x.wHpfFreq < 20)
    x.wHpfFreq = 20;
  // Compares against the high-pass already corrected above. A high-pass of 0 with a low-pass of 10
  // becomes 20 and 20000: the low-pass is opened fully instead of staying below the high-pass.
  if (x.wLpfFreq < x.wHpfFreq)
    x.wLpfFreq = 20000;
  // Only a high-pass that is switched off gets slope code 7; a slope already chosen is kept.
  if (x.byHpfSlope == KTV_HPF_SLOPE_OFF)
    x.byHpfSlope = 7;
}

// Number 0 is the current image, and stored presets count from 1, so preset 1 is g_PresetImage[0].
// The pointer leads to the global itself, so writing through it changes that image. Any other
// number gives null, which the caller has to check for.
DEVICE_IMAGE* GetPresetImage(int nPreset) {
  if (nPreset == 0)
    return &g_CurImage;
  if (nPreset >= 1 && nPreset <= KTV_PRESET_COUNT)
    return &g_PresetImage[nPreset - 1];
  return nullptr;
}
