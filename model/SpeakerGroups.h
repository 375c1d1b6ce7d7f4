// Which outputs play the centre, the front sides (with their number of ways), the rear sides
// and the subwoofer, summarised from the speaker codes of the twelve outputs.
#pragma once

#include "framework/WinTypes.h"

class CSpeakerGroups {
public:
  // Every field becomes -1.
  void Reset();
  // Rebuilds the groups from the slot codes of g_SpeakerAssign.
  void Rebuild();
  // Count 2 or 3: state 0; 0 or 1: -1; above 3: unchanged.
  void SetGroupState(unsigned nCount, int* pState);
  void SetFrontLeftWays(unsigned nCount, int* pState);
  void SetFrontRightWays(unsigned nCount, int* pState);
  // The group of a speaker code, with its state and member list; FALSE for none (full
  // range, mono subwoofer, 0 and codes outside 0..24).
  BOOL GroupOfCode(int nCode, int** ppState, const int** ppMembers);

  int nCentreState;
  int nCentreMember[12];
  int nFrontLeftState;
  int nFrontLeftWays;
  int nFrontLeftCode[3];
  int nFrontLeftMember[12];
  int nFrontRightState;
  int nFrontRightWays;
  int nFrontRightCode[3];
  int nFrontRightMember[12];
  int nRearLeftState;
  int nRearLeftMember[12];
  int nRearRightState;
  int nRearRightMember[12];
  int nSubState;
  int nSubMember[12];

private:
  static void SetFrontWays(unsigned nCount, const int* pCodes, int nTweeter, int nWoofer,
                           int* pState, int* pWays);
};

extern CSpeakerGroups g_SpeakerGroups;
