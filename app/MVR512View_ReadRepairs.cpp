// Repairs the program applies to data just read from the processor, and what the
// processor hears of them. An output's speaker code lives twice in the processor: in its
// slot (system items 6 and 7) and in its level item. The slot's is the one the menus and
// strips show, so the level item takes it, and one that held another goes back, so that
// both copies agree. The tweeter high-pass rule may then change an output's filter item;
// the item goes back too, or the program would show filters the processor does not have.
#include "app/MVR512View.h"

#include <cstring>

#include "controls/NumSpin.h"
#include "framework/SingleLock.h"
#include "framework/win/MDIFrameWnd.h"
#include "link/RequestBuilders.h"
#include "link/SendData.h"
#include "model/Globals.h"
#include "model/OutputRanges.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"

namespace {

BOOL HasOutputOutOfRange(const DEVICE_IMAGE &image) {
  for (const OUT_BLOCK &out : image.out) {
    if (COutputRanges::IsOutOfRange(out))
      return TRUE;
  }
  return FALSE;
}

// A stored preset's outputs by the same rules; they go out whole with the preset.
void ClampStoredOutputs(DEVICE_IMAGE &image) {
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (COutputRanges::Clamp(image.out[i]))
      EnforceTweeterHighPass(i, image.out[i].xover);
  }
}

}  // namespace

void CMVR512View::EnforceTweeterHighPassAndSend() {
  XOVER_ITEM before[KTV_OUT_COUNT];
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    before[i] = g_CurImage.out[i].xover;
  WriteSlotCodesToImage(m_bRepairedLevelItems);
  EnforceTweeterHighPass();
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    m_bRepairedFilters[i] = std::memcmp(&before[i], &g_CurImage.out[i].xover, sizeof(XOVER_ITEM)) != 0;
}

// The level items take the slots' codes; bChanged says which held another.
void CMVR512View::WriteSlotCodesToImage(BOOL bChanged[KTV_OUT_COUNT]) {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    BYTE &byCode = g_CurImage.out[i].bySpkCode;
    bChanged[i] = byCode != g_SpeakerAssign.bySlotCode[i];
    byCode = g_SpeakerAssign.bySlotCode[i];
  }
}

// A file's image gets a read's repairs before it is shown and sent whole: the slots'
// codes, the tweeter high-pass and the range question, which for a complete file covers
// its stored presets too. FALSE when the window was closed while the question was up.
BOOL CMVR512View::RepairLoadedImage(BOOL bStoredPresets) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    BOOL bChanged[KTV_OUT_COUNT];
    WriteSlotCodesToImage(bChanged);
    EnforceTweeterHighPass();
  }
  RepairOutOfRangeOutputs(bStoredPresets);
  for (BOOL &b : m_bRepairedOutputs)
    b = FALSE;  // the whole image goes out next
  return !IsClosing();
}

// After the channel objects have taken the repaired image.
void CMVR512View::SendRepairedFilters() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (m_bRepairedLevelItems[i])
      QueueSpeakerCodeItem(i);
    m_bRepairedLevelItems[i] = FALSE;
    if (!m_bRepairedFilters[i])
      continue;
    m_bRepairedFilters[i] = FALSE;
    CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
    if (pOut && m_bConnected)
      QueueRequest(pOut->SendFilters(), FALSE);
  }
}

// Codes beyond what the output page's controls take: the user is asked once per read.
// The controls can show nothing but the nearest allowed code, so with either answer the
// image takes that code and the processor gets the output back: the screen, a saved file
// and the processor hold the same. Yes (restore) also reports the range error. When the
// window is closed, or the link of the read (nLink) goes, while the question is up,
// nothing changes. Returns the answer, or 0 when nothing was out of range.
// bStoredPresets: a complete file's six stored presets go to the processor too. They are
// one file with the current data, so one question covers all seven images, and either
// answer brings a stored preset in as it does the current data: nothing out of range
// reaches the processor, and a file damaged only in a stored preset is not loaded in
// silence.
int CMVR512View::RepairOutOfRangeOutputs(BOOL bStoredPresets, int nLink) {
  const int nImages = bStoredPresets ? 1 + KTV_PRESET_COUNT : 1;
  BOOL bAny = FALSE;
  for (int p = 0; p < nImages; ++p)
    bAny = bAny || HasOutputOutOfRange(*GetPresetImage(p));
  if (!bAny)
    return 0;
  const int nAnswer = CNumSpin::AskRangeQuestion();
  if (IsClosing() || (nLink != NO_LINK && !IsSameLink(nLink)) || (nAnswer != IDYES && nAnswer != IDNO))
    return nAnswer;
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    m_bRepairedOutputs[i] = COutputRanges::Clamp(g_CurImage.out[i]);
  // A slope brought into range can be "off": a tweeter gets its high-pass back, and the
  // block that goes back carries it.
  EnforceTweeterHighPass();
  for (int p = 1; p < nImages; ++p)
    ClampStoredOutputs(*GetPresetImage(p));
  if (nAnswer == IDYES)
    ReportValueOutOfRange();
  return nAnswer;
}

void CMVR512View::SendRepairedOutputs() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (!m_bRepairedOutputs[i])
      continue;
    m_bRepairedOutputs[i] = FALSE;
    if (!m_bConnected)
      continue;
    CSingleLock lock(&g_csSend, TRUE);
    m_Command.AddRequest(BuildBlockRequest(0, KTV_CAT_OUTPUT, i, TRUE, FALSE));
  }
}

BOOL CMVR512View::IsClosing() const {
  const CMDIFrameWnd *pFrame = dynamic_cast<CMDIFrameWnd *>(AfxGetMainWnd());
  return pFrame && pFrame->IsClosePending();
}

void CMVR512View::ApplyOutputSpeakerCodes() {
  if (!m_pKtvData)
    return;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (CKTV_OutData *pOut = m_pKtvData->GetOutput(i))
      pOut->SetSpeakerCode(g_SpeakerAssign.bySlotCode[i]);
  }
}

// The level item carries the output's code: it goes with every new code of a slot.
void CMVR512View::QueueSpeakerCodeItem(int nOutput) {
  CKTV_OutData *pOut = m_pKtvData ? m_pKtvData->GetOutput(nOutput) : nullptr;
  if (pOut && m_bConnected)
    QueueRequest(pOut->SaveLevelToImage(TRUE), FALSE);
}
