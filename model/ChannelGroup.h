// A group marker of the outputs, reset with every load of the current data.
#pragma once

class CChannelGroup {
public:
  // No group, no member.
  void Reset();

  int nGroupId;      // -1 = no group
  int bMember[12];   // per output, 0 = not a member
};

extern CChannelGroup g_ChannelGroup;
