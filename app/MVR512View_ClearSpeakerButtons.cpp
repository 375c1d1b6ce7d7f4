// Releasing every output's speaker code before a new assignment (speaker layout, remap).
#include "app/MVR512View.h"

#include "model/DataDefine.h"
#include "model/SpeakerAssign.h"

// The codes themselves stay; the output page's position buttons go with them (code 0 has
// no button), so the page shows no position until the caller shows the new ones. A caller
// that shows these same codes at once keeps their buttons up (a hide and a show again are
// six requests to Wine's server each, at every start-up); the centre pair, whose places
// depend on each other, is still laid out from hidden.
void CMVR512View::ClearSpeakerButtons(BOOL bShownAgain) {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const BYTE byCode = g_SpeakerAssign.bySlotCode[i];
    ReleaseSpeakerCode(byCode, i);
    if (!bShownAgain || IsCentrePairCode(byCode))
      m_OutputPage.HideSpeakerButton(byCode);
  }
}
