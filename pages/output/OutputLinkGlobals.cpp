#include "pages/output/OutputLinkGlobals.h"

int g_nSpkDelayUnit = 1;
int g_bPairDelayLink = 0;
int g_bAllDelayLink = 0;
int g_bPairLinkShown = 0;
int g_bPairLinkApplied = 0;
int g_nLinkFormStrip = -1;
int g_bLinkForming = 0;

namespace {

const int kMaskValue = 0x10000;   // above every output index
const int kBadgeValue = 0x20000;  // above every mask value
const int kAllOutputs = 0xFFF;
const int kBadgeGroups = 12;

}  // namespace

// A mask without the output's own bit names no group: the output stays on its own.
int LinkMaskValue(int nOutput, int nMask) {
  nMask &= kAllOutputs;
  const bool bOwnBit = nOutput >= 0 && nOutput < kBadgeGroups && ((nMask >> nOutput) & 1);
  return bOwnBit ? kMaskValue | nMask : nOutput;
}

int LinkBadgeValue(int nGroup) { return kBadgeValue + nGroup; }

int LinkBadgeGroup(int nEntry) {
  const int g = nEntry - kBadgeValue;
  return g >= 0 && g < kBadgeGroups ? g : -1;
}
