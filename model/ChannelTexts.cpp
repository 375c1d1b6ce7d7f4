/*
 * Formats raw device codes as the short texts shown for a channel, undoing each code's offset and
 * scale.
 */
#include "model/ChannelTexts.h"

#include "model/Globals.h"

CString ChannelPhaseText(int nPhase) {
  if (g_bChinese)
    return CString(nPhase ? "反相" : "正相");
  return CString(nPhase ? "Pol-" : "Pol+");
}

CString ChannelOnText(int nOn) { return CString(nOn ? "On" : "OFF"); }

CString ChannelDelayText(int nDelay) {
  CString s;
  // Code 99 gives 9.9 ms and code 100 gives 10.0 ms, so the two scales meet without a gap.
  s.Format("%0.1fms", nDelay < 100 ? nDelay * 0.1 : nDelay - 100 + 10.0);
  return s;
}

CString ChannelGateText(int nThreshold) {
  if (nThreshold == 0)
    return CString("OFF");
  CString s;
  s.Format("%0.1fdBu", nThreshold - 120.0);
  return s;
}

CString ChannelParamWordText(int nWord) {
  CString s;
  s.Format("%0.1f", nWord * 0.1 - 30);
  return s;
}

CString ChannelInputLevelText(int nLevel) {
  CString s;
  s.Format("%ddB", nLevel - 80);
  return s;
}
