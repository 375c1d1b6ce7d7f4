// Releasing every output's speaker code before a new assignment (speaker layout, remap).
#include "app/MVR512View.h"

#include "model/DataDefine.h"
#include "model/SpeakerAssign.h"

// The codes themselves stay; the output page's position buttons go back to the empty
// one here once the page has them.
void CMVR512View::ClearSpeakerButtons() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    ReleaseSpeakerCode(g_SpeakerAssign.bySlotCode[i], i);
}
