// The remap button (4702): the speaker map of all twelve outputs emptied or put back to
// the codes start-up left, each output's crossover, position button, strip and default mix
// following its new code, and the link state started afresh (no left/right link, every
// output its own group).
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
  if (bEmpty) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      ApplyDefaultMix(i, 0);
  }
  ClearSpeakerButtons();
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    RemapOutput(i, bEmpty ? 0 : g_SpeakerAssignDefault.bySlotCode[i], bEmpty);
  if (!bEmpty) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      ApplyDefaultMix(i, g_SpeakerAssign.bySlotCode[i]);
      ShowStripRoutes(i);
    }
  }
  if (m_bConnected) {
    CSingleLock lock(&g_csSend, TRUE);
    m_Command.AddRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_A, 0));
    m_Command.AddRequest(BuildSystemRequest(KTV_SYS_SPK_TYPE_B, 0));
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      QueueSpeakerCodeItem(i);
  }
  if (g_nCurOut >= 0 && g_nCurOut < KTV_OUT_COUNT)
    ApplyDefaultMix(g_nCurOut, g_SpeakerAssign.bySlotCode[g_nCurOut]);
  m_OutputPage.RefreshCrossover();
  if (m_OutputPage.m_hWnd)
    m_OutputPage.SendMessage(WM_RESET_LINK_MODE, 0, 0);
  SwitchPairDelayLinkOff();  // the page's mode is none now, and the page does not say so
  ResetLinksAfterRemap();
}

// One output's new code: its position button, strip caption and crossover follow it.
void CMVR512View::RemapOutput(int i, BYTE byCode, BOOL bRoutes) {
  const BYTE byOld = g_SpeakerAssign.bySlotCode[i];
  ReleaseSpeakerCode(byOld, i);
  m_OutputPage.HideSpeakerButton(byOld);
  g_SpeakerAssign.bySlotCode[i] = byCode;
  m_OutputPage.ShowSpeakerButton(byCode, i == g_nCurOut, i);
  SelectSpeakerCode(byCode, 0);
  m_OutStrips[i].m_nChannel = i;
  m_OutStrips[i].UpdateSpeakerName();
  if (bRoutes)
    ShowStripRoutes(i);
  m_pKtvData->GetOutput(i)->SetSpeakerCodeAndCrossover(byCode);
  g_SysBlock.system_spk_type[i] = byCode;
}

// No left/right link after a remap: the lock record's link byte goes to the processor
// with output 0's name, every output is its own group again, and only the current
// output's strip keeps its title check and selected look.
void CMVR512View::ResetLinksAfterRemap() {
  if (g_bLinkLRView) {
    g_bLinkLRView = 0;
    ApplyLinkView();
  }
  if (m_OutputPage.m_pGraph)
    m_OutputPage.m_pGraph->Redraw(-1);
  g_bOutLinked = 0;
  SetLockLinkByte(0);
  m_pKtvData->GetOutput(0)->SetName(g_strMachineType);
  if (m_btnLinkLR.GetCheck())
    m_btnLinkLR.SetCheck(FALSE);
  // The link masks too: the channel link dialog's next OK must not bring old groups back.
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    g_nOutLinkGroup[i] = i;
  m_OutputPage.ResetLinkMasks();
  for (int i = 0; i < STRIP_COUNT; ++i) {
    m_OutStrips[i].m_nLinkMask = 1 << i;
    m_OutStrips[i].SetTitleCheck(i == g_nCurOut);
    m_OutStrips[i].SetSelectedLook(i == g_nCurOut);
  }
}
