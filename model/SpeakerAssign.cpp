#include "model/SpeakerAssign.h"

#include <cstring>

SPEAKER_ASSIGN g_SpeakerAssign;
SPEAKER_ASSIGN g_SpeakerAssignDefault;
SPEAKER_PAIR g_SpeakerPair[KTV_SPEAKER_PAIRS];

namespace {

// What a select rule does to one state byte.
enum Action {
  CHOSEN,       // the code just chosen
  FREE,         // available unless it is held
  BLOCK,        // unavailable, whatever it was
  FREE_NO_MW,   // free when neither front side holds the midrange-woofer, else block
  FREE_NO_M_W,  // ... neither midrange nor woofer
  FREE_NO_MT,   // ... no midrange-tweeter
  FREE_NO_M_T,  // ... neither midrange nor tweeter
};

// Front side positions: tweeter, midrange, woofer, midrange-tweeter, midrange-woofer, full.
enum { POS_T, POS_M, POS_W, POS_MT, POS_MW, POS_F, FRONT_POSITIONS };

// Row: the position chosen; columns: the side's six positions, applied in this order.
const Action kFrontRules[FRONT_POSITIONS][FRONT_POSITIONS] = {
    {CHOSEN, FREE_NO_MW, FREE_NO_MW, BLOCK, FREE_NO_M_W, BLOCK},    // T
    {FREE, CHOSEN, FREE, BLOCK, BLOCK, BLOCK},                      // M
    {FREE_NO_MT, FREE_NO_MT, CHOSEN, FREE_NO_M_T, BLOCK, BLOCK},    // W
    {BLOCK, BLOCK, FREE, CHOSEN, BLOCK, BLOCK},                     // MT
    {FREE, BLOCK, BLOCK, BLOCK, CHOSEN, BLOCK},                     // MW
    {BLOCK, BLOCK, BLOCK, BLOCK, BLOCK, CHOSEN},                    // F
};

// Rear sides (tweeter, woofer, full), the centre (tweeter, woofer, full) and the
// subwoofers (left, right, mono): two parts that exclude the third.
const Action kTripleRules[3][3] = {
    {CHOSEN, FREE, BLOCK},
    {FREE, CHOSEN, BLOCK},
    {BLOCK, BLOCK, CHOSEN},
};

// Codes that one rule table governs; the partner side (0 = none) mirrors it.
struct SpeakerSet {
  int nFirst;
  int nCount;
  int nMirror;
};
const SpeakerSet kSets[] = {
    {1, 6, 7}, {7, 6, 1},      // front left, front right
    {13, 3, 16}, {16, 3, 13},  // rear left, rear right
    {19, 3, 0},                // centre
    {22, 3, 0},                // subwoofers
};

const int kFrontLeft = 1;
const int kFrontRight = 7;

BYTE& State(int nCode) { return g_SpeakerAssign.byState[nCode]; }

bool Chosen(int nCode) { return State(nCode) == SPK_CHOSEN; }

// Neither front side holds the position.
bool FrontNone(int nPos) { return !Chosen(kFrontLeft + nPos) && !Chosen(kFrontRight + nPos); }

// The conditions read the table as it stands when the byte is written.
void Apply(Action action, int nCode) {
  bool bFree = false;
  switch (action) {
    case CHOSEN:
      State(nCode) = SPK_CHOSEN;
      return;
    case FREE:
      bFree = true;
      break;
    case BLOCK:
      break;
    case FREE_NO_MW:
      bFree = FrontNone(POS_MW);
      break;
    case FREE_NO_M_W:
      bFree = FrontNone(POS_M) && FrontNone(POS_W);
      break;
    case FREE_NO_MT:
      bFree = FrontNone(POS_MT);
      break;
    case FREE_NO_M_T:
      bFree = FrontNone(POS_M) && FrontNone(POS_T);
      break;
  }
  if (!bFree)
    State(nCode) = SPK_UNAVAILABLE;
  else if (!Chosen(nCode))
    State(nCode) = SPK_AVAILABLE;
}

// The partner side takes this side's structure; codes it holds stay held.
void Mirror(const SpeakerSet& set) {
  for (int p = 0; p < set.nCount; ++p) {
    BYTE& to = State(set.nMirror + p);
    if (to != SPK_CHOSEN)
      to = Chosen(set.nFirst + p) ? SPK_AVAILABLE : State(set.nFirst + p);
  }
}

void SelectInSet(const SpeakerSet& set, int nPos) {
  for (int p = 0; p < set.nCount; ++p) {
    Action action = set.nCount == FRONT_POSITIONS ? kFrontRules[nPos][p] : kTripleRules[nPos][p];
    Apply(action, set.nFirst + p);
  }
  if (set.nMirror)
    Mirror(set);
}

}  // namespace

void ResetSpeakerTable() { memset(&g_SpeakerAssign, SPK_AVAILABLE, sizeof(g_SpeakerAssign)); }

void SelectSpeakerCode(int nCode, int /*nOutput*/) {
  if (nCode == SPK_CODE_NONE) {
    State(SPK_CODE_NONE) = SPK_CHOSEN;
    return;
  }
  for (const SpeakerSet& set : kSets) {
    if (nCode >= set.nFirst && nCode < set.nFirst + set.nCount) {
      SelectInSet(set, nCode - set.nFirst);
      return;
    }
  }
  // Codes outside 0..24 change nothing.
}

void ApplySpeakerSlots() {
  for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i)
    SelectSpeakerCode(g_SpeakerAssign.bySlotCode[i], i);
}

BOOL IsTweeterCode(int nCode) {
  return (nCode == 1 || nCode == 7 || nCode == 13 || nCode == 16 || nCode == 19) ? TRUE : FALSE;
}
