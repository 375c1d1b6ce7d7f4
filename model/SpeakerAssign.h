// Speaker-position codes of the outputs and the table of which codes are held and which may
// still be chosen.
#pragma once

#include "framework/WinTypes.h"

// Speaker-position codes.
enum {
  SPK_CODE_NONE = 0,
  SPK_CODE_FL_TWEETER = 1,   // front left: 1 T, 2 M, 3 W, 4 MT, 5 MW, 6 full
  SPK_CODE_FL_FULL = 6,
  SPK_CODE_FR_TWEETER = 7,   // front right: 7..12 as on the left
  SPK_CODE_FR_FULL = 12,
  SPK_CODE_RL_TWEETER = 13,  // rear left: 13 T, 14 W, 15 full
  SPK_CODE_RR_TWEETER = 16,  // rear right: 16..18
  SPK_CODE_C_TWEETER = 19,   // centre: 19 T, 20 W, 21 full
  SPK_CODE_SUB_LEFT = 22,    // subwoofers: 22 left, 23 right, 24 mono
  SPK_CODE_SUB_MONO = 24,
  SPK_CODE_COUNT = 25
};

// State of a code in the table.
#define SPK_UNAVAILABLE 1
#define SPK_CHOSEN 2
#define SPK_AVAILABLE 3

#define KTV_SPEAKER_SLOTS 12
#define KTV_SPEAKER_PAIRS 6

#pragma pack(push, 1)
struct SPEAKER_ASSIGN {
  BYTE byState[SPK_CODE_COUNT];           // state of codes 0..24
  BYTE bySpare25;
  BYTE bySlotCode[KTV_SPEAKER_SLOTS];      // code held by outputs 0..11
};
#pragma pack(pop)
static_assert(sizeof(SPEAKER_ASSIGN) == 38, "SPEAKER_ASSIGN");

// A left/right output pair.
struct SPEAKER_PAIR {
  int nSlotA;
  int nSlotB;
  int nFlag;  // 1 = entry used
};

extern SPEAKER_ASSIGN g_SpeakerAssign;
extern SPEAKER_ASSIGN g_SpeakerAssignDefault;  // the table as start-up left it
extern SPEAKER_PAIR g_SpeakerPair[KTV_SPEAKER_PAIRS];      // left output in nSlotA
extern SPEAKER_PAIR g_SpeakerPairScan[KTV_SPEAKER_PAIRS];  // search order; tells whether any exist

// Side of a code in GetSpeakerSide and the code table.
#define SPK_SIDE_NONE (-1)
#define SPK_SIDE_LEFT 0
#define SPK_SIDE_RIGHT 1

// Every byte of the table, the slot codes included, becomes SPK_AVAILABLE.
void ResetSpeakerTable();
// Applies the select rule of every output's code in output order; codes above 24 are skipped.
void ApplySpeakerSlots();
// Applies the select rule of one code (the output matters to no rule).
void SelectSpeakerCode(int nCode, int nOutput);
// Applies the release rule of one code; the output matters only to code 0.
void ReleaseSpeakerCode(int nCode, int nOutput);
// A code held by two outputs stays with the first; later holders get code 0.
// nSlots: the outputs from 0 that take part (a read of item 6 brings only the first eight).
BOOL RemoveDuplicateSpeakerCodes(int nSlots = KTV_SPEAKER_SLOTS);
BOOL IsAnySpeakerAssigned();
// Left/right output pairs: g_SpeakerPairScan in search order, g_SpeakerPair left first.
BOOL FindSpeakerPairs();
BOOL FindStereoPairs();
// SPK_SIDE_LEFT, SPK_SIDE_RIGHT or SPK_SIDE_NONE for the output's code.
int GetSpeakerSide(int nOutput);
// Another output has the same link-group entry as output n.
BOOL HasLinkedOutput(int nOutput);
// Both outputs hold codes of the same multi-driver speaker.
BOOL IsSameDriverGroup(int nOutputA, int nOutputB);
BOOL IsTweeterCode(int nCode);
// The centre tweeter and woofer: the places of their position buttons depend on each other.
BOOL IsCentrePairCode(int nCode);

// The code table: the code of the other side (-1 none), the side, and the string-table id
// of the code's caption in the current language.
int GetSpeakerPartner(int nCode);
int GetSpeakerCodeSide(int nCode);
UINT GetSpeakerCaptionId(int nCode);
