/*
 * Holds the single global output group marker and clears it.
 */
#include "model/ChannelGroup.h"

CChannelGroup g_ChannelGroup;

void CChannelGroup::Reset() {
  nGroupId = -1;
  for (int& b : bMember)
    b = 0;
}
