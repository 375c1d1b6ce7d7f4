// The top bar's input source, input mode, source level and speaker layout; the page
// toggles between the output page and the input-mix page; the input-mix page's and the
// gain strip's reports.
#include "app/MVR512View.h"

#include <cstring>

#include "app/ViewTexts.h"
#include "framework/SingleLock.h"
#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"
#include "model/SpeakerAssign.h"
#include "res/resource.h"

namespace {

const int kSourceTypes = 4;
const int kHiLevelSource = 1;
const int kSourceLevelMax = 60;
const int kSourceFlagByte = 4;  // system_data: cleared by a source choice
const int kMasterOnByte = 6;
// List entry -> source type and input mode.
const int kEntrySource[kSourceTypes] = {0, 2, 3, 1};
const int kEntryMode[5] = {0, 2, 3, 1, KTV_INPUT_MODE_NONE};
// Source type -> its level byte of system_spk_type.
const int kLevelByte[kSourceTypes] = {15, 12, 13, 14};

BYTE *SourceLevelByte(int nSource) {
  if (nSource < 0 || nSource >= kSourceTypes)
    return nullptr;
  return &g_SysBlock.system_spk_type[kLevelByte[nSource]];
}

// The master level: an unsigned word of system_data, which the I/O thread sends.
WORD MasterLevel() {
  WORD w = 0;
  std::memcpy(&w, &g_SysBlock.system_data[0], sizeof(w));
  return w;
}

void SetMasterLevel(WORD w) {
  CSingleLock lock(&g_csSend, TRUE);
  std::memcpy(&g_SysBlock.system_data[0], &w, sizeof(w));
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------

// At start-up the page takes its levels; its window (some hundred windows) waits for the
// page's first showing.
void CMVR512View::InitMixPage() {
  m_MixPage.m_pView = this;
  m_MixPage.m_pData = m_pKtvData;
  m_MixPage.InitLevels();
}

CMixInPutCom &CMVR512View::MixPage() {
  if (!m_MixPage.GetSafeHwnd()) {
    CRect rc;
    m_tabPages.GetClientRect(&rc);
    m_MixPage.Create(CMixInPutCom::IDD, &m_tabPages);
    m_MixPage.MoveWindow(&rc);
    m_MixPage.ShowWindow(SW_HIDE);
    m_MixPage.InitControls();
  }
  return m_MixPage;
}

void CMVR512View::ShowMixPage(BOOL bShow) {
  if (bShow)
    MixPage().ShowWindow(SW_SHOW);
  else if (m_MixPage.GetSafeHwnd())
    m_MixPage.ShowWindow(SW_HIDE);
}

void CMVR512View::CreateGainStrip() {
  m_GainStrip.SetBackBitmap(g_bChinese ? 739 : 1153);
  m_GainStrip.Create(CGainDlg::IDD, this);
  m_GainStrip.m_pView = this;
  m_GainStrip.m_pData = m_pKtvData;
  m_GainStrip.SetComboBitmaps(1148, 1147);
  for (const char *psz : {"毫秒", "厘米", "英寸"})
    m_GainStrip.AddComboString(psz);
  m_GainStrip.SetComboSel(0);
  m_GainStrip.SetSliderChannelBitmaps(357, 1310);
  m_GainStrip.SetSliderThumbBitmaps(358, 282);
  m_GainStrip.SetSliderRange(0, GAIN_LEVEL_MAX, FALSE);
  m_GainStrip.MoveWindow(GAIN_STRIP_X, GAIN_STRIP_Y, GAIN_STRIP_CX, GAIN_STRIP_CY);
  m_GainStrip.ShowWindow(SW_SHOW);
}

// The input-mix page and the gain strip show the data. A level the page's load refused
// is reported and shown clamped by the load itself; the gain strip still follows.
void CMVR512View::RefreshInputPages() {
  m_MixPage.LoadCurrentOutput();
  WORD nMaster = MasterLevel();
  if (nMaster > GAIN_LEVEL_MAX) {
    nMaster = 60;
    SetMasterLevel(nMaster);
  }
  if (m_GainStrip.GetSafeHwnd()) {
    m_GainStrip.SetValue(nMaster);
    m_GainStrip.SetMuted(g_SysBlock.system_data[kMasterOnByte] == 0);
  }
}

// The mix page shows, and edits, the current output: every change of the current output
// ends here. A refused level is reported by the load.
void CMVR512View::LoadMixPage() {
  m_MixPage.LoadCurrentOutput();
  if (m_MixPage.GetSafeHwnd())
    m_MixPage.Invalidate(TRUE);
}

void CMVR512View::ApplyInputPagesLanguage() {
  m_MixPage.ShowLevelSourceRows(g_SysBlock.pc_source_set[0]);
  m_MixPage.ApplyLanguage();
  m_GainStrip.m_editLevel.UpdateLanguage();  // "OFF" at the bottom of the master level
  m_GainStrip.ApplyLanguage();
  m_GainStrip.SetBackBitmap(g_bChinese ? 739 : 1153);
}

// ---- input source, mode and level ----------------------------------------------------------

void CMVR512View::SelectInputSource(int nType, BOOL bUser) {
  const int nEntry = SourceListEntry(nType);
  if (nEntry < 0)
    return;  // only the four sources exist
  m_cmbSource.SetCurSel(nEntry);
  if (bUser) {
    g_nCurSource = nType;
    m_bSourcePending = 1;
    BOOL bFlagCleared = FALSE;
    {
      CSingleLock lock(&g_csSend, TRUE);
      g_SysBlock.pc_source_set[0] = static_cast<BYTE>(nType);
      if (g_SysBlock.system_data[kSourceFlagByte] != 0) {
        g_SysBlock.system_data[kSourceFlagByte] = 0;
        bFlagCleared = TRUE;
      }
    }
    if (bFlagCleared)
      SendCommand(KTV_SYS_SYSTEM_DATA, 0);
    SendCommand(KTV_SYS_SOURCE_SET, 0);
  }
  ShowSourceLevel();
  m_MixPage.ShowLevelSourceRows(nType);
  if (nType == kHiLevelSource) {
    m_btnMixPage.ShowWindow(SW_SHOW);
  } else {
    if (m_btnMixPage.GetCheck()) {
      ShowEditPage(0, FALSE);
      m_btnMixPage.SetCheck(FALSE);
    }
    m_btnMixPage.ShowWindow(SW_HIDE);
  }
  FillModeList(nType, bUser);
  g_bSourceIsMode = nType == g_SysBlock.pc_source_set[4] ? 1 : 0;
  m_cmbMode.Invalidate();
  // The strips' route toggles 1..8 are the Hi.Level inputs: other sources have none.
  for (COutRoute_Dlg &s : m_OutStrips) {
    if (s.GetSafeHwnd())
      s.ShowLevelSourceButtons();
  }
}

LRESULT CMVR512View::OnComboSelChange(WPARAM wParam, LPARAM lParam) {
  const int nEntry = static_cast<int>(lParam);
  switch (wParam) {
    case 2820:
      if (nEntry >= 0 && nEntry < kSourceTypes && kEntrySource[nEntry] != g_SysBlock.pc_source_set[0])
        SelectInputSource(kEntrySource[nEntry], TRUE);
      break;
    case 1311:
      if (nEntry >= 0 && nEntry <= 8) {
        g_nSpeakerLayout = nEntry;
        SelectSpeakerLayout(nEntry);
      }
      break;
    case 1310:
      if (nEntry >= 0 && nEntry < 5 && kEntryMode[nEntry] != g_SysBlock.pc_source_set[4]) {
        {
          CSingleLock lock(&g_csSend, TRUE);
          g_SysBlock.pc_source_set[4] = static_cast<BYTE>(kEntryMode[nEntry]);
        }
        SendCommand(KTV_SYS_SOURCE_SET, 0);
        g_bSourceIsMode = g_SysBlock.pc_source_set[0] == g_SysBlock.pc_source_set[4] ? 1 : 0;
        m_cmbMode.SetHighlight(FALSE);
        m_cmbMode.Invalidate();
      }
      break;
    default:
      break;
  }
  return 0;
}

// The level of the current input source (pc_source_set byte 0). A stored level above the
// range (a file's or the processor's) is brought to the top and the processor hears it,
// so that the field, the processor and a saved file hold the same.
void CMVR512View::ShowSourceLevel() {
  BYTE *pLevel = SourceLevelByte(g_SysBlock.pc_source_set[0]);
  if (!pLevel)
    return;
  if (*pLevel > kSourceLevelMax) {
    {
      CSingleLock lock(&g_csSend, TRUE);
      *pLevel = kSourceLevelMax;
    }
    SendCommand(KTV_SYS_SPK_TYPE_B, 0);
  }
  m_spinSourceLevel.SetPos(*pLevel);
  m_edtSourceLevel.SetValue(*pLevel);
  m_sldSourceLevel.SetPos(*pLevel);
}

// The level of the current source: its byte, the three controls, and item 7.
void CMVR512View::SetSourceLevel(int nValue) {
  BYTE *pLevel = SourceLevelByte(g_SysBlock.pc_source_set[0]);
  if (!pLevel || nValue < 0 || nValue > kSourceLevelMax || *pLevel == nValue)
    return;
  *pLevel = static_cast<BYTE>(nValue);
  m_spinSourceLevel.SetPos(nValue);
  m_edtSourceLevel.SetValue(nValue);
  m_sldSourceLevel.SetPos(nValue);
  SendCommand(KTV_SYS_SPK_TYPE_B, 0);
}

LRESULT CMVR512View::OnLevelSliderMoving(WPARAM wParam, LPARAM) {
  if (wParam == IDC_VIEW_SOURCE_LEVEL_SLIDER)
    SetSourceLevel(m_sldSourceLevel.GetPos());
  return 0;
}

LRESULT CMVR512View::OnLevelSliderMoved(WPARAM wParam, LPARAM) {
  if (wParam == IDC_VIEW_SOURCE_LEVEL_SLIDER)
    SetSourceLevel(m_sldSourceLevel.GetPos());
  return 0;
}

void CMVR512View::OnLevelEdit() { SetSourceLevel(m_edtSourceLevel.GetValue()); }

void CMVR512View::OnLevelSpin() { SetSourceLevel(m_spinSourceLevel.GetPos()); }

// ---- speaker layout ----------------------------------------------------------------------------

void CMVR512View::SelectSpeakerLayout(int nLayout) {
  if (!m_pKtvData)
    return;
  {
    // Edits not yet sent (or made offline) live only in the channel objects: they go
    // into the image before the layout's reload replaces the objects from it.
    CSingleLock lock(&g_csSend, TRUE);
    m_pKtvData->SaveToImage();
    ApplySpeakerLayout(nLayout);
    m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), 0);
  }
  ClearSpeakerButtons(TRUE);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    const BYTE byCode = g_SpeakerAssign.bySlotCode[i];
    ShowLayoutCode(i, byCode);
    if (CKTV_OutData *pOut = m_pKtvData->GetOutput(i)) {
      CSingleLock lock(&g_csSend, TRUE);
      pOut->SetSpeakerCodeAndCrossover(byCode);
      // The layout's mix levels must reach the processor too, not only the image.
      pOut->SetMixRow1Changed(g_bDevOnline);
      pOut->SetMixRow2Changed(g_bDevOnline);
      if (i != g_nCurOut)  // the current output's goes with its assignment below
        QueueSpeakerCodeItem(i);
    }
    g_SysBlock.system_spk_type[i] = byCode;
  }
  SendSpeakerAssignment(g_nCurOut, FALSE);
  // RefreshAll reloads the output page, its crossover fields and graph included.
  RefreshAll();
  OnLevelEdit();
}

// The one place where a layout's new code of an output reaches the position map, the
// page's position button and its strip's caption.
void CMVR512View::ShowLayoutCode(int nOutput, BYTE byCode) {
  m_OutputPage.ShowSpeakerButton(byCode, nOutput == g_nCurOut, nOutput);
  SelectSpeakerCode(byCode, 0);
  m_OutStrips[nOutput].UpdateSpeakerName();
}

// ---- page toggles ---------------------------------------------------------------------------

// The one place that shows the output page or the input-mix page (or the locked notice).
void CMVR512View::ShowEditPage(int, BOOL bMixPage) {
  if (m_btnLock.GetCheck()) {
    EncryptPage().ShowWindow(SW_SHOW);
    ShowOutputPage(FALSE);
    ShowMixPage(FALSE);
  } else {
    if (m_EncryptPage.GetSafeHwnd())
      m_EncryptPage.ShowWindow(SW_HIDE);
    ShowOutputPage(!bMixPage);
    if (bMixPage && !m_MixPage.ShowsOutput(g_nCurOut))
      LoadMixPage();
    ShowMixPage(bMixPage);
  }
  Invalidate();
}

LRESULT CMVR512View::OnShowEditPage(WPARAM wParam, LPARAM lParam) {
  ShowEditPage(static_cast<int>(wParam), static_cast<BOOL>(lParam));
  return 0;
}

void CMVR512View::OnMixPageButton() {
  if (RefuseWhileLocked())
    return;
  const BOOL bChecked = !m_btnMixPage.GetCheck();
  ShowEditPage(0, bChecked);
  m_btnMixPage.SetCheck(bChecked);
}

void CMVR512View::OnSecondPageButton() {
  const BOOL bChecked = !m_btnPageToggle2.GetCheck();
  m_btnPageToggle2.SetCheck(bChecked);
  ShowOutputPage(!bChecked);
  if (bChecked && !m_MixPage.ShowsOutput(g_nCurOut))
    LoadMixPage();
  ShowMixPage(bChecked);
}

// ---- reports of the input-mix page and the gain strip --------------------------------------

// The level of one source of one output changed: its strip's route toggle follows.
LRESULT CMVR512View::OnMixLevelChanged(WPARAM wParam, LPARAM lParam) {
  MIX_SOURCE_REF ref;
  int nLevel = 0;
  if (!UnpackMixRef(wParam, lParam, &ref, &nLevel))
    return 0;
  m_OutStrips[ref.nOutput].SetRoute(ref.nSource, nLevel != 0);
  return 0;
}

void CMVR512View::ApplyDefaultMix(int nOutput, int nCode) { m_MixPage.ApplyDefaultMix(nOutput, nCode); }

// A level change unmutes.
LRESULT CMVR512View::OnGainStripChanged(WPARAM, LPARAM) {
  const int nValue = m_GainStrip.GetSliderPos();
  if (nValue < 0 || nValue == MasterLevel())
    return 0;
  SetMasterLevel(static_cast<WORD>(nValue));
  {
    CSingleLock lock(&g_csSend, TRUE);
    if (g_SysBlock.system_data[kMasterOnByte] == 0)
      g_SysBlock.system_data[kMasterOnByte] = 1;
  }
  if (m_GainStrip.IsMuted())
    m_GainStrip.SetMuted(FALSE);
  MarkSystemDataDirty(TRUE);
  return 0;
}
