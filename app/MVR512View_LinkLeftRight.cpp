// Button 4701: link or unlink the left and right outputs of the stereo pairs. Linking
// asks the direction of the first copy; the link byte of the lock record goes to the
// processor with output 0's name.
#include "app/MVR512View.h"

#include "controls/logic/MessageBoxRules.h"
#include "controls/TimedMessageBox.h"
#include "framework/SingleLock.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"
#include "pages/output/All_Link_Dlg.h"

void CMVR512View::SetLockLinkByte(BYTE b) {
  CSingleLock lock(&g_csSend, TRUE);
  g_CurImage.out[0].lock.byLinked = b;
}

void CMVR512View::OnLinkLeftRight() {
  if (RefuseWhileLocked())
    return;
  CKTV_OutData *pFirst = m_pKtvData ? m_pKtvData->GetOutput(0) : nullptr;
  if (g_bOutLinked) {
    m_btnLinkLR.SetCheck(FALSE);
    g_bOutLinked = 0;
    SetLockLinkByte(0);
    if (pFirst)
      pFirst->SetName(g_strMachineType);
    g_bLinkLRView = 0;
    ApplyLinkView();
    for (int i = 0; i < STRIP_COUNT; ++i) {
      if (i == g_nCurOut)
        continue;
      m_OutStrips[i].SetTitleCheck(FALSE);
      m_OutStrips[i].SetSelectedLook(FALSE);
    }
    return;
  }
  if (!FindSpeakerPairs()) {
    TimedMessageBox(this, g_bChinese ? "没有左右通道可以联调!" : "No link L&R output !", nullptr, MB_OK, 0,
                    g_bChinese ? MSGCODE_PROMPT_CN : MSGCODE_PROMPT_EN);
    return;
  }
  CAll_Link_Dlg dlg(this);
  if (dlg.DoModal() != IDOK)
    return;
  if (!g_bLinkLRView) {
    g_bLinkLRView = 1;
    m_btnLinkLR.SetCheck(TRUE);
    ApplyLinkView();
  }
  if (FindStereoPairs() && LinkStereoPairs(dlg.m_nDirection == 1 ? 1 : 0))
    RefreshAll();
  else
    m_OutputPage.CopyPairOnStates(dlg.m_nDirection);
  g_bOutLinked = 1;
  SetLockLinkByte(1);
  if (pFirst)
    pFirst->SetName(g_strMachineType);
  HighlightLinkedOutputs(g_nCurOut);
}
