// CPageStripRecord: what the output page keeps per output in its own strip records
// (never windows): the link mask, the last delay shown in the speaker map and an on state.
#pragma once

class CPageStripRecord {
public:
  int m_nLinkMask = 0;   // bit j = output j, own bit included; the page starts it at its own bit
  int m_nLastDelay = 0;  // delay code last shown for this output
  int m_bOutputOn = 0;   // taken over from a stereo partner; nothing shows it
};
