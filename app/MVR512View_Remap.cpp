// The remap button (4702): the speaker map of all twelve outputs emptied or put back to
// the codes start-up left, each output's crossover following its new code, and the link
// state started afresh (no left/right link, every output its own group).
//
// The output page's position buttons, the strips, the input-mix page's default mix and the
// page's delay link mode are not part of the view yet; their steps join here with them.
#include "app/MVR512View.h"

#include "app/ReMap_Dlg.h"
#include "framework/SingleLock.h"
#include "link/KTVFrame.h"
#include "link/RequestBuilders.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"

void CMVR512View::OnRemapOutputs() {
  if (RefuseWhileLocked())
    return;
  CReMap_Dlg dlg(this);
  dlg.DoModal();
  if (dlg.m_nResult != CReMap_Dlg::RESULT_EMPTY && dlg.m_nResult != CReMap_Dlg::RESULT_DEFAULT)
    return;
  RemapOutputs(dlg.m_nResult == CReMap_Dlg::RESULT_EMPTY);
}

void CMVR512View::RemapOutputs(BOOL bEmpty) {
  if (!m_pKtvData)
    return;
  g_nScanOrder = bEmpty ? 1 : 0;
  ClearSpeakerButtons();
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const BYTE byCode = bEmpty ? 0 : g_SpeakerAssignDefault.bySlotCode[i];
    ReleaseSpeakerCode(g_SpeakerAssign.bySlotCode[i], i);
    g_SpeakerAssign.bySlotCode[i] = byCode;
    SelectSpeakerCode(byCode, 0);
    m_pKtvData->GetOutput(i)->SetSpeakerCodeAndCrossover(byCode);
    g_SysBlock.system_spk_type[i] = byCode;
  }
  if (m_bConnected) {
    CSingleLock lock(&g_csSend, TRUE);
    m_Command.AddRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0));
    m_Command.AddRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_B, 0));
  }
  ResetLinksAfterRemap();
  RefreshOutputPage();
}

// No left/right link after a remap: the lock record's link byte goes to the processor
// with output 0's name, and every output is its own group again.
void CMVR512View::ResetLinksAfterRemap() {
  {
    CSingleLock lock(&g_csSend, TRUE);
    g_bOutLinked = 0;
    g_CurImage.out[0].lock.byLinked = 0;
  }
  ApplyOutputLinkState();  // takes the link view down and unchecks 4701
  m_pKtvData->GetOutput(0)->SetName(g_strMachineType);
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    g_nOutLinkGroup[i] = i;
}
