// Display texts the channel classes share: the same value means the same text on every
// channel that has it.
#pragma once

#include "framework/String.h"

CString ChannelPhaseText(int nPhase);            // "Pol+" / "Pol-", or the Chinese pair
CString ChannelOnText(int nOn);                  // "On" / "OFF"
CString ChannelDelayText(int nDelay);            // 0.1 ms steps to 10 ms, then 1 ms steps
CString ChannelGateText(int nThreshold);         // "OFF" at 0, else dBu
CString ChannelParamWordText(int nWord);         // 0.1 steps from -30
CString ChannelInputLevelText(int nLevel);       // whole dB from -80
