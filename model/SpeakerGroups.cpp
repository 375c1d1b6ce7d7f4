/*
 * Sorts the twelve outputs into speaker groups by looking up each output's speaker code in one
 * table. Rebuild clears every field, walks the slot codes of g_SpeakerAssign once to note and
 * count the members, then turns each count into a state: 0 for a group with two or three drivers,
 * -1 otherwise. The two front sides also get a way number worked out from the drivers they hold.
 * GroupOfCode hands out pointers to these results, so Rebuild has to run again whenever the slot
 * codes change.
 */
#include "model/SpeakerGroups.h"

#include "model/SpeakerAssign.h"

CSpeakerGroups g_SpeakerGroups;

namespace {

// Rebuild and GroupOfCode both switch over these values, so a new group needs a case in each of
// them as well as entries in kGroupOfCode.
enum Group { GROUP_NONE, GROUP_CENTRE, GROUP_FRONT_LEFT, GROUP_FRONT_RIGHT, GROUP_REAR_LEFT,
             GROUP_REAR_RIGHT, GROUP_SUB };

// Group of each speaker code 0..24; full-range and mono codes belong to none.
const Group kGroupOfCode[SPK_CODE_COUNT] = {
    GROUP_NONE,                                                     // 0
    GROUP_FRONT_LEFT,  GROUP_FRONT_LEFT,  GROUP_FRONT_LEFT,  GROUP_FRONT_LEFT,  GROUP_FRONT_LEFT,
    GROUP_NONE,                                                     // 6
    GROUP_FRONT_RIGHT, GROUP_FRONT_RIGHT, GROUP_FRONT_RIGHT, GROUP_FRONT_RIGHT, GROUP_FRONT_RIGHT,
    GROUP_NONE,                                                     // 12
    GROUP_REAR_LEFT,   GROUP_REAR_LEFT,   GROUP_NONE,               // 13..15
    GROUP_REAR_RIGHT,  GROUP_REAR_RIGHT,  GROUP_NONE,               // 16..18
    GROUP_CENTRE,      GROUP_CENTRE,      GROUP_NONE,               // 19..21
    GROUP_SUB,         GROUP_SUB,         GROUP_NONE,               // 22..24
};

void Fill(int* p, int n) {
  for (int i = 0; i < n; ++i)
    p[i] = -1;
}

}  // namespace

void CSpeakerGroups::Reset() {
  nCentreState = -1;
  Fill(nCentreMember, 12);
  nFrontLeftState = nFrontLeftWays = -1;
  Fill(nFrontLeftCode, 3);
  Fill(nFrontLeftMember, 12);
  nFrontRightState = nFrontRightWays = -1;
  Fill(nFrontRightCode, 3);
  Fill(nFrontRightMember, 12);
  nRearLeftState = -1;
  Fill(nRearLeftMember, 12);
  nRearRightState = -1;
  Fill(nRearRightMember, 12);
  nSubState = -1;
  Fill(nSubMember, 12);
}

void CSpeakerGroups::Rebuild() {
  // The loop below writes only the entries it finds, so without this reset outputs that have left
  // a group would stay listed from the previous run.
  Reset();
  unsigned nCentre = 0, nLeft = 0, nRight = 0, nRearL = 0, nRearR = 0, nSub = 0;
  for (int k = 0; k < KTV_SPEAKER_SLOTS; ++k) {
    // The slot code is a BYTE and cannot be negative, which is why the upper bound is the only one
    // tested here.
    int nCode = g_SpeakerAssign.bySlotCode[k];
    // Codes outside 0..24 belong to no group.
    Group g = (nCode < SPK_CODE_COUNT) ? kGroupOfCode[nCode] : GROUP_NONE;
    switch (g) {
      case GROUP_CENTRE:
        // Member lists are indexed by output, not packed: with centre codes on outputs 2 and 5,
        // entries 2 and 5 hold 2 and 5 and the other ten stay -1.
        nCentreMember[k] = k;
        ++nCentre;
        break;
      case GROUP_FRONT_LEFT:
        nFrontLeftMember[k] = k;
        // Unlike the member list, the code list is packed in output order and has room for three;
        // a fourth driver is still counted but its code is not kept.
        if (nLeft < 3)
          nFrontLeftCode[nLeft] = nCode;
        ++nLeft;
        break;
      case GROUP_FRONT_RIGHT:
        nFrontRightMember[k] = k;
        if (nRight < 3)
          nFrontRightCode[nRight] = nCode;
        ++nRight;
        break;
      case GROUP_REAR_LEFT:
        nRearLeftMember[k] = k;
        ++nRearL;
        break;
      case GROUP_REAR_RIGHT:
        nRearRightMember[k] = k;
        ++nRearR;
        break;
      case GROUP_SUB:
        nSubMember[k] = k;
        ++nSub;
        break;
      case GROUP_NONE:
        break;
    }
  }
  SetGroupState(nCentre, &nCentreState);
  SetFrontLeftWays(nLeft, &nFrontLeftState);
  SetFrontRightWays(nRight, &nFrontRightState);
  SetGroupState(nRearL, &nRearLeftState);
  SetGroupState(nRearR, &nRearRightState);
  SetGroupState(nSub, &nSubState);
}

// Each count comes from a fresh Rebuild, where the state is already -1, so a group with four or
// more members also ends at -1.
void CSpeakerGroups::SetGroupState(unsigned nCount, int* pState) {
  if (nCount == 2 || nCount == 3)
    *pState = 0;
  else if (nCount < 2)
    *pState = -1;
}

void CSpeakerGroups::SetFrontLeftWays(unsigned nCount, int* pState) {
  SetFrontWays(nCount, nFrontLeftCode, SPK_CODE_FL_TWEETER, SPK_CODE_FL_TWEETER + 2, pState,
               &nFrontLeftWays);
}

void CSpeakerGroups::SetFrontRightWays(unsigned nCount, int* pState) {
  SetFrontWays(nCount, nFrontRightCode, SPK_CODE_FR_TWEETER, SPK_CODE_FR_TWEETER + 2, pState,
               &nFrontRightWays);
}

// Ways: 4 for three drivers; for two, 2 with tweeter and woofer, 1 with the tweeter and
// another, 3 without the tweeter.
void CSpeakerGroups::SetFrontWays(unsigned nCount, const int* pCodes, int nTweeter, int nWoofer,
                                  int* pState, int* pWays) {
  if (nCount == 3) {
    *pState = 0;
    *pWays = 4;
  } else if (nCount == 2) {
    *pState = 0;
    // Only the first two codes matter here, in either order. On the left, codes 3 and 1 give 2
    // ways, 1 and 5 give 1, and 2 and 3 give 3.
    bool bTweeter = pCodes[0] == nTweeter || pCodes[1] == nTweeter;
    bool bWoofer = pCodes[0] == nWoofer || pCodes[1] == nWoofer;
    *pWays = bTweeter ? (bWoofer ? 2 : 1) : 3;
  } else if (nCount < 2) {
    *pState = -1;
  }
}

// The pointers lead into this object and follow later rebuilds; the state can be written through
// its pointer. When FALSE is returned neither output argument has been set.
BOOL CSpeakerGroups::GroupOfCode(int nCode, int** ppState, const int** ppMembers) {
  switch (nCode >= 0 && nCode < SPK_CODE_COUNT ? kGroupOfCode[nCode] : GROUP_NONE) {
    case GROUP_CENTRE: *ppState = &nCentreState, *ppMembers = nCentreMember; return TRUE;
    case GROUP_FRONT_LEFT: *ppState = &nFrontLeftState, *ppMembers = nFrontLeftMember; return TRUE;
    case GROUP_FRONT_RIGHT: *ppState = &nFrontRightState, *ppMembers = nFrontRightMember; return TRUE;
    case GROUP_REAR_LEFT: *ppState = &nRearLeftState, *ppMembers = nRearLeftMember; return TRUE;
    case GROUP_REAR_RIGHT: *ppState = &nRearRightState, *ppMembers = nRearRightMember; return TRUE;
    case GROUP_SUB: *ppState = &nSubState, *ppMembers = nSubMember; return TRUE;
    case GROUP_NONE: break;
  }
  return FALSE;
}
