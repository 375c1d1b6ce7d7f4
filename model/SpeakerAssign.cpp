#include "model/SpeakerAssign.h"

#include <cstring>

SPEAKER_ASSIGN g_SpeakerAssign;
SPEAKER_ASSIGN g_SpeakerAssignDefault;
SPEAKER_PAIR g_SpeakerPair[KTV_SPEAKER_PAIRS];

namespace {

// Positions of a front side (base code 1 on the left, 7 on the right).
enum { POS_T, POS_M, POS_W, POS_MT, POS_MW, POS_F, FRONT_POSITIONS };
// Positions of a rear side (base code 13 on the left, 16 on the right).
enum { REAR_T, REAR_W, REAR_F, REAR_POSITIONS };

const int kFrontLeft = 1;
const int kFrontRight = 7;
const int kRearLeft = 13;
const int kRearRight = 16;
const int kCentre = 19;
const int kSub = 22;

BYTE& State(int nCode) { return g_SpeakerAssign.byState[nCode]; }

bool Chosen(int nCode) { return State(nCode) == SPK_CHOSEN; }

// "free": available unless it is held.
void Free(int nCode) {
  if (State(nCode) != SPK_CHOSEN)
    State(nCode) = SPK_AVAILABLE;
}

void Block(int nCode) { State(nCode) = SPK_UNAVAILABLE; }

void FreeIf(bool bCond, int nCode) {
  if (bCond)
    Free(nCode);
  else
    Block(nCode);
}

// Neither side holds the front position.
bool FrontNone(int nPos) { return !Chosen(kFrontLeft + nPos) && !Chosen(kFrontRight + nPos); }

// The other side takes this side's structure; codes it holds stay held.
void Mirror(int nFrom, int nTo, int nPositions) {
  for (int p = 0; p < nPositions; ++p) {
    if (State(nTo + p) == SPK_CHOSEN)
      continue;
    State(nTo + p) = Chosen(nFrom + p) ? SPK_AVAILABLE : State(nFrom + p);
  }
}

// The assignments of each row are made in this order: T, M, W, MT, MW, F.
void SelectFront(int nBase, int nPos) {
  const int T = nBase + POS_T, M = nBase + POS_M, W = nBase + POS_W;
  const int MT = nBase + POS_MT, MW = nBase + POS_MW, F = nBase + POS_F;
  switch (nPos) {
    case POS_T:
      State(T) = SPK_CHOSEN;
      FreeIf(FrontNone(POS_MW), M);
      FreeIf(FrontNone(POS_MW), W);
      Block(MT);
      FreeIf(FrontNone(POS_M) && FrontNone(POS_W), MW);
      Block(F);
      break;
    case POS_M:
      Free(T);
      State(M) = SPK_CHOSEN;
      Free(W);
      Block(MT);
      Block(MW);
      Block(F);
      break;
    case POS_W:
      FreeIf(FrontNone(POS_MT), T);
      FreeIf(FrontNone(POS_MT), M);
      State(W) = SPK_CHOSEN;
      FreeIf(FrontNone(POS_M) && FrontNone(POS_T), MT);
      Block(MW);
      Block(F);
      break;
    case POS_MT:
      Block(T);
      Block(M);
      Free(W);
      State(MT) = SPK_CHOSEN;
      Block(MW);
      Block(F);
      break;
    case POS_MW:
      Free(T);
      Block(M);
      Block(W);
      Block(MT);
      State(MW) = SPK_CHOSEN;
      Block(F);
      break;
    default:
      Block(T);
      Block(M);
      Block(W);
      Block(MT);
      Block(MW);
      State(F) = SPK_CHOSEN;
      break;
  }
  Mirror(nBase, nBase == kFrontLeft ? kFrontRight : kFrontLeft, FRONT_POSITIONS);
}

void SelectRear(int nBase, int nPos) {
  const int T = nBase + REAR_T, W = nBase + REAR_W, F = nBase + REAR_F;
  switch (nPos) {
    case REAR_T:
      Free(W);
      State(T) = SPK_CHOSEN;
      Block(F);
      break;
    case REAR_W:
      State(W) = SPK_CHOSEN;
      Free(T);
      Block(F);
      break;
    default:
      Block(W);
      Block(T);
      State(F) = SPK_CHOSEN;
      break;
  }
  Mirror(nBase, nBase == kRearLeft ? kRearRight : kRearLeft, REAR_POSITIONS);
}

// Centre and subwoofers: A and B exclude C.
void SelectTriple(int nBase, int nPos) {
  const int A = nBase, B = nBase + 1, C = nBase + 2;
  switch (nPos) {
    case 0:
      State(A) = SPK_CHOSEN;
      Free(B);
      Block(C);
      break;
    case 1:
      Free(A);
      State(B) = SPK_CHOSEN;
      Block(C);
      break;
    default:
      Block(A);
      Block(B);
      State(C) = SPK_CHOSEN;
      break;
  }
}

}  // namespace

void ResetSpeakerTable() { memset(&g_SpeakerAssign, SPK_AVAILABLE, sizeof(g_SpeakerAssign)); }

void SelectSpeakerCode(int nCode, int /*nOutput*/) {
  if (nCode < 0 || nCode >= SPK_CODE_COUNT)
    return;
  if (nCode == SPK_CODE_NONE)
    State(SPK_CODE_NONE) = SPK_CHOSEN;
  else if (nCode < kFrontRight)
    SelectFront(kFrontLeft, nCode - kFrontLeft);
  else if (nCode < kRearLeft)
    SelectFront(kFrontRight, nCode - kFrontRight);
  else if (nCode < kRearRight)
    SelectRear(kRearLeft, nCode - kRearLeft);
  else if (nCode < kCentre)
    SelectRear(kRearRight, nCode - kRearRight);
  else if (nCode < kSub)
    SelectTriple(kCentre, nCode - kCentre);
  else
    SelectTriple(kSub, nCode - kSub);
}

void ApplySpeakerSlots() {
  for (int i = 0; i < KTV_SPEAKER_SLOTS; ++i)
    SelectSpeakerCode(g_SpeakerAssign.bySlotCode[i], i);
}

BOOL IsTweeterCode(int nCode) {
  return (nCode == 1 || nCode == 7 || nCode == 13 || nCode == 16 || nCode == 19) ? TRUE : FALSE;
}
