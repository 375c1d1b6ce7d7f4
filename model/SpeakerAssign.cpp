#include "model/SpeakerAssign.h"

#include <cstring>

#include "model/DataDefine.h"
#include "model/Globals.h"

SPEAKER_ASSIGN g_SpeakerAssign;
SPEAKER_ASSIGN g_SpeakerAssignDefault;
SPEAKER_PAIR g_SpeakerPair[KTV_SPEAKER_PAIRS];
SPEAKER_PAIR g_SpeakerPairScan[KTV_SPEAKER_PAIRS];

namespace {

// Per code: the code of the other side's same driver and the side.
struct CodeInfo {
  int nPartner;
  int nSide;
};
const int L = SPK_SIDE_LEFT, R = SPK_SIDE_RIGHT, N = SPK_SIDE_NONE;
const CodeInfo kCodeInfo[SPK_CODE_COUNT] = {
    {-1, N},                                                      // 0 none
    {7, L},  {8, L},  {9, L},  {10, L}, {11, L}, {12, L},         // 1..6 front left
    {1, R},  {2, R},  {3, R},  {4, R},  {5, R},  {6, R},          // 7..12 front right
    {16, L}, {17, L}, {18, L},                                    // 13..15 rear left
    {13, R}, {14, R}, {15, R},                                    // 16..18 rear right
    {-1, N}, {-1, N}, {-1, N},                                    // 19..21 centre
    {23, L}, {22, R}, {-1, N},                                    // 22..24 subwoofers
};
const UINT kCaptionEnglish = 6200;
const UINT kCaptionChinese = 6300;

// Codes of one speaker with more than one driver (full range excluded).
struct DriverSet {
  int nFirst;
  int nLast;
};
const DriverSet kDriverSets[] = {{1, 5}, {7, 11}, {13, 14}, {16, 17}, {19, 20}};

bool ValidCode(int nCode) { return nCode >= 0 && nCode < SPK_CODE_COUNT; }

int SlotCode(int nOutput) {
  if (nOutput < 0 || nOutput >= KTV_SPEAKER_SLOTS)
    return -1;
  return g_SpeakerAssign.bySlotCode[nOutput];
}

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

void SetAvailable(int nCode) { State(nCode) = SPK_AVAILABLE; }

// None of the front part drivers (all but full range) is held on either side.
bool NoFrontParts() {
  for (int p = POS_T; p < POS_F; ++p) {
    if (!FrontNone(p))
      return false;
  }
  return true;
}

bool NoRearParts() {
  return !Chosen(SPK_CODE_RL_TWEETER) && !Chosen(SPK_CODE_RL_TWEETER + 1) &&
         !Chosen(SPK_CODE_RR_TWEETER) && !Chosen(SPK_CODE_RR_TWEETER + 1);
}

void ReleaseFront(const SpeakerSet& set, int nPos) {
  const int b = set.nFirst;
  switch (nPos) {
    case POS_T:
      SetAvailable(b + POS_T);
      if (FrontNone(POS_M) && FrontNone(POS_T) && FrontNone(POS_MW))
        SetAvailable(b + POS_MT);
      break;
    case POS_M:
      SetAvailable(b + POS_M);
      if (FrontNone(POS_M)) {
        if (State(b + POS_T) == SPK_AVAILABLE)
          SetAvailable(b + POS_MT);
        if (State(b + POS_W) == SPK_AVAILABLE)
          SetAvailable(b + POS_MW);
      }
      break;
    case POS_W:
      SetAvailable(b + POS_W);
      if (FrontNone(POS_M) && FrontNone(POS_W) && FrontNone(POS_MT))
        SetAvailable(b + POS_MW);
      break;
    case POS_MT:
      SetAvailable(b + POS_MT);
      if (FrontNone(POS_MT)) {
        SetAvailable(b + POS_T);
        SetAvailable(b + POS_M);
      }
      if (FrontNone(POS_MT) && FrontNone(POS_W))
        SetAvailable(b + POS_MW);
      break;
    case POS_MW:
      SetAvailable(b + POS_MW);
      if (FrontNone(POS_MW)) {
        SetAvailable(b + POS_M);
        SetAvailable(b + POS_W);
      }
      if (FrontNone(POS_MW) && FrontNone(POS_T))
        SetAvailable(b + POS_MT);
      break;
    default:  // full range: the parts come back only when the other side is not full range
      if (!Chosen(set.nMirror + POS_F)) {
        for (int p = POS_T; p < POS_F; ++p)
          SetAvailable(b + p);
      }
      SetAvailable(b + POS_F);
      Mirror(set);
      return;
  }
  State(b + POS_F) = NoFrontParts() ? SPK_AVAILABLE : SPK_UNAVAILABLE;
  Mirror(set);
}

// Rear side: tweeter, woofer, full range; mirrored like the front.
void ReleaseRear(const SpeakerSet& set, int nPos) {
  const int b = set.nFirst;
  if (nPos == 2) {
    if (!Chosen(set.nMirror + 2)) {
      SetAvailable(b + 1);
      SetAvailable(b);
    }
    SetAvailable(b + 2);
  } else {
    SetAvailable(b + nPos);
    State(b + 2) = NoRearParts() ? SPK_AVAILABLE : SPK_UNAVAILABLE;
  }
  Mirror(set);
}

// Centre and subwoofers: the third code stays blocked while the other part is held.
void ReleaseTriple(const SpeakerSet& set, int nPos) {
  const int a = set.nFirst, c = set.nFirst + 2;
  if (nPos == 2) {
    SetAvailable(a);
    SetAvailable(a + 1);
    SetAvailable(c);
    return;
  }
  SetAvailable(a + nPos);
  State(c) = Chosen(a + 1 - nPos) ? SPK_UNAVAILABLE : SPK_AVAILABLE;
}

const SpeakerSet* FindSet(int nCode) {
  for (const SpeakerSet& set : kSets) {
    if (nCode >= set.nFirst && nCode < set.nFirst + set.nCount)
      return &set;
  }
  return nullptr;
}

// Fills the six entries with the pairs of partner codes, in output order.
BOOL FillPairs(SPEAKER_PAIR* pPairs) {
  for (int k = 0; k < KTV_SPEAKER_PAIRS; ++k)
    pPairs[k].nFlag = 0;
  BOOL bAny = FALSE;
  for (int i = 0; i < KTV_SPEAKER_SLOTS - 1; ++i) {
    const int nPartner = GetSpeakerPartner(SlotCode(i));
    if (nPartner < 0)
      continue;
    for (int j = i + 1; j < KTV_SPEAKER_SLOTS; ++j) {
      if (SlotCode(j) != nPartner)
        continue;
      for (int k = 0; k < KTV_SPEAKER_PAIRS; ++k) {
        if (!pPairs[k].nFlag) {
          pPairs[k] = {i, j, 1};
          bAny = TRUE;
          break;
        }
      }
      break;  // only the first holder of the partner; a seventh pair is dropped
    }
  }
  return bAny;
}

}  // namespace

void ResetSpeakerTable() { memset(&g_SpeakerAssign, SPK_AVAILABLE, sizeof(g_SpeakerAssign)); }

void SelectSpeakerCode(int nCode, int /*nOutput*/) {
  if (nCode == SPK_CODE_NONE) {
    State(SPK_CODE_NONE) = SPK_CHOSEN;
    return;
  }
  // Codes outside 0..24 change nothing.
  if (const SpeakerSet* pSet = FindSet(nCode))
    SelectInSet(*pSet, nCode - pSet->nFirst);
}

void ReleaseSpeakerCode(int nCode, int nOutput) {
  if (nCode == SPK_CODE_NONE) {
    BOOL bOtherNone = FALSE;
    for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i) {
      if (i != nOutput && SlotCode(i) == SPK_CODE_NONE)
        bOtherNone = TRUE;
    }
    State(SPK_CODE_NONE) = bOtherNone ? SPK_CHOSEN : SPK_AVAILABLE;
    return;
  }
  const SpeakerSet* pSet = FindSet(nCode);
  if (!pSet)
    return;
  const int nPos = nCode - pSet->nFirst;
  if (pSet->nCount == FRONT_POSITIONS)
    ReleaseFront(*pSet, nPos);
  else if (pSet->nMirror)
    ReleaseRear(*pSet, nPos);
  else
    ReleaseTriple(*pSet, nPos);
}

void ApplySpeakerSlots() {
  for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i)
    SelectSpeakerCode(g_SpeakerAssign.bySlotCode[i], i);
}

BOOL RemoveDuplicateSpeakerCodes(int nSlots) {
  if (nSlots > KTV_SPEAKER_SLOTS)
    nSlots = KTV_SPEAKER_SLOTS;
  BOOL bCleared = FALSE;
  for (int i = 0; i < nSlots - 1; ++i) {
    const BYTE code = g_SpeakerAssign.bySlotCode[i];
    if (code == SPK_CODE_NONE)
      continue;
    for (int j = i + 1; j < nSlots; ++j) {
      if (g_SpeakerAssign.bySlotCode[j] == code) {
        g_SpeakerAssign.bySlotCode[j] = SPK_CODE_NONE;
        bCleared = TRUE;
      }
    }
  }
  return bCleared;
}

BOOL IsAnySpeakerAssigned() {
  for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i) {
    if (g_SpeakerAssign.bySlotCode[i] != SPK_CODE_NONE)
      return TRUE;
  }
  return FALSE;
}

BOOL FindSpeakerPairs() { return FillPairs(g_SpeakerPairScan); }

BOOL FindStereoPairs() {
  if (!FillPairs(g_SpeakerPair))
    return FALSE;
  for (SPEAKER_PAIR& pair : g_SpeakerPair) {
    if (pair.nFlag && GetSpeakerSide(pair.nSlotA) == SPK_SIDE_RIGHT) {
      const int n = pair.nSlotA;
      pair.nSlotA = pair.nSlotB;
      pair.nSlotB = n;
    }
  }
  return TRUE;
}

int GetSpeakerSide(int nOutput) { return GetSpeakerCodeSide(SlotCode(nOutput)); }

BOOL HasLinkedOutput(int nOutput) {
  if (nOutput < 0 || nOutput >= KTV_OUT_COUNT)
    return FALSE;
  for (int j = 0; j < KTV_OUT_COUNT; ++j) {
    if (j != nOutput && g_nOutLinkGroup[j] == g_nOutLinkGroup[nOutput])
      return TRUE;
  }
  return FALSE;
}

BOOL IsSameDriverGroup(int nOutputA, int nOutputB) {
  const int a = SlotCode(nOutputA), b = SlotCode(nOutputB);
  for (const DriverSet& set : kDriverSets) {
    if (a >= set.nFirst && a <= set.nLast)
      return (b >= set.nFirst && b <= set.nLast) ? TRUE : FALSE;
  }
  return FALSE;
}

int GetSpeakerPartner(int nCode) { return ValidCode(nCode) ? kCodeInfo[nCode].nPartner : -1; }

int GetSpeakerCodeSide(int nCode) { return ValidCode(nCode) ? kCodeInfo[nCode].nSide : SPK_SIDE_NONE; }

UINT GetSpeakerCaptionId(int nCode) {
  if (!ValidCode(nCode))
    nCode = SPK_CODE_NONE;
  return (g_bChinese ? kCaptionChinese : kCaptionEnglish) + static_cast<UINT>(nCode);
}

BOOL IsCentrePairCode(int nCode) { return nCode == SPK_CODE_C_TWEETER || nCode == SPK_CODE_C_TWEETER + 1; }

BOOL IsTweeterCode(int nCode) {
  return (nCode == 1 || nCode == 7 || nCode == 13 || nCode == 16 || nCode == 19) ? TRUE : FALSE;
}
