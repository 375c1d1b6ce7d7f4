// State that the output page, the strips and the view share about delay links, the
// position units and the link badge's groups.
#pragma once

extern int g_nSpkDelayUnit;      // unit button of the position fields: 1 ms, 2 cm, 3 inch
extern int g_bPairDelayLink;     // delay link button 2819 on
extern int g_bAllDelayLink;      // delay link button 2933 on
extern int g_bPairLinkShown;     // the view's pair delay link is on
extern int g_bPairLinkApplied;   // the last link report switched it on
extern int g_nLinkFormStrip;     // the output whose badge started the group being formed, -1
extern int g_bLinkForming;       // a newly started group still takes members by single clicks

// Outputs whose g_nOutLinkGroup entries are equal are edited together. Each writer keeps
// to a range of its own, so that no two of them name one group by chance: an output on
// its own (or a stereo partner) holds an output index 0..11, the channel link dialog and
// the link menu a mask value, the link badge a badge value.
int LinkMaskValue(int nOutput, int nMask);  // nOutput's entry for its link mask
int LinkBadgeValue(int nGroup);             // the entry of a member of badge group 0..11
int LinkBadgeGroup(int nEntry);             // the badge group an entry names, -1 for none
