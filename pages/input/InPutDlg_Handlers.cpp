// The input page's handlers: band edits, spins, sliders and bypass lamps; the three EQ
// buttons; the source, AUX mode, Hi.Level mode and mix source of the source panel; the
// messages of the graph, the mode bar and the level and delay page.
#include "pages/input/InPutDlg.h"

#include "controls/PageHost.h"
#include "controls/MessageBox.h"
#include "framework/win/WinApp.h"
#include "link/KTVFrame.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "model/PrivateMessages.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "res/resource.h"


// ---- bands ------------------------------------------------------------------------------

void CInPutDlg::OnBandCommand(UINT nId) {
  const int id = static_cast<int>(nId);
  const int k = (id - IDC_IN_FREQ_EDIT) % 50;
  if (k >= INPUT_BAND_COUNT)
    return;
  switch ((id - IDC_IN_FREQ_EDIT) / 50) {
    case 0: case 3: OnBandFreq(k); break;    // 3550, 3700
    case 1: case 4: OnBandQ(k); break;       // 3600, 3750
    case 2: case 5: OnBandGain(k); break;    // 3650, 3800
    case 7: OnBandBypass(k); break;          // 3900
    default: break;
  }
}

void CInPutDlg::OnBandFreq(int k) {
  CFilter *pBand = EditableBand(k);
  if (!pBand)
    return;
  const int v = m_spnFreq[k].GetPos();
  if (v != pBand->GetFreq())
    pBand->SetFreq(v, TRUE);
  ShowBandEdited(k, BAND_FREQ);
}

void CInPutDlg::OnBandQ(int k) {
  CFilter *pBand = EditableBand(k);
  if (!pBand)
    return;
  const int v = m_spnQ[k].GetPos();
  if (v != pBand->GetBandwidthStep())
    pBand->SetBandwidthStep(v);
  ShowBandEdited(k, BAND_Q);
}

// The gain edit moves the slider too.
void CInPutDlg::OnBandGain(int k) {
  CFilter *pBand = EditableBand(k);
  if (!pBand)
    return;
  const int v = m_spnGain[k].GetPos();
  m_sld[k].SetPos(v);
  TakeBandGain(pBand, k, v);
}

// A new gain from the slider moves the gain spin too.
void CInPutDlg::OnBandSlider(int k) {
  CFilter *pBand = EditableBand(k);
  if (!pBand)
    return;
  const int v = m_sld[k].GetPos();
  if (v != pBand->GetGainCode())
    m_spnGain[k].SetPos(v);
  TakeBandGain(pBand, k, v);
}

// The band takes a gain from its edit or its slider when it differs from its own, and
// shows whether it is off.
void CInPutDlg::TakeBandGain(CFilter *pBand, int k, int v) {
  if (v != pBand->GetGainCode()) {
    pBand->SetGainCode(v);
    ShowBandOff(pBand->IsOff(), k);
    UpdateBypassAllButton();
  }
  ShowBandEdited(k, BAND_GAIN);
}

// After every band edit: the graph redraws the band, which is selected with the edit of
// its kind (0 frequency, 1 Q, 2 gain).
void CInPutDlg::ShowBandEdited(int k, int nKind) {
  m_Graph.Redraw(k);
  HighlightBandLabel(k, TRUE);
  HighlightEdit(k, nKind, TRUE);
}

void CInPutDlg::OnBandBypass(int k) {
  CFilter *pBand = EditableBand(k);
  if (!pBand)
    return;
  pBand->SetFlat(!m_btnBypass[k].GetCheck());
  if (pBand->IsOff()) {
    ShowBandOff(TRUE, k);
  } else {
    m_spnGain[k].SetPos(pBand->GetGainCode());
    m_sld[k].SetPos(pBand->GetGainCode());
    m_btnBypass[k].SetCheck(FALSE);
  }
  UpdateBypassAllButton();
  ShowBandEdited(k, BAND_GAIN);
  if (m_pHiEdit)
    m_pHiEdit->SetFocus();
}

LRESULT CInPutDlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (id >= IDC_IN_SLIDER && id < IDC_IN_SLIDER + INPUT_BAND_COUNT)
    OnBandSlider(id - IDC_IN_SLIDER);
  return 1;
}

LRESULT CInPutDlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (id >= IDC_IN_SLIDER && id < IDC_IN_SLIDER + INPUT_BAND_COUNT) {
    OnBandSlider(id - IDC_IN_SLIDER);
    if (m_pHiEdit)
      m_pHiEdit->SetFocus();
  }
  return 1;
}

LRESULT CInPutDlg::OnEqGraphChange(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(lParam) == MusicInputOfSource(g_nCurSource))
    LoadBand(static_cast<int>(wParam));
  return 0;
}

LRESULT CInPutDlg::OnBandFocus(WPARAM wParam, LPARAM lParam) {
  const int k = static_cast<int>(wParam);
  if (static_cast<int>(lParam) == g_nCurSource && k >= 0 && k < INPUT_BAND_COUNT) {
    HighlightBandLabel(k, TRUE);
    HighlightEdit(k, 2, TRUE);
    m_edtGain[k].SetFocus();
  }
  return 0;
}

// ---- the three EQ buttons ---------------------------------------------------------------

BOOL CInPutDlg::AskYesNo(const CString &strCn, const CString &strEn) {
  CMessageBox box(this);
  box.SetMessage(g_bChinese ? strCn : strEn, MB_YESNO, 0, g_bChinese ? -2 : -3);
  box.DoModal();
  return box.GetAnswer() == IDYES;
}

void CInPutDlg::OnBypassAll() {
  if (!m_pMusic || !SourceOwnsEq(g_nCurSource))
    return;
  HighlightBandLabel(0, FALSE);
  HighlightEdit(0, 0, FALSE);
  m_Graph.Redraw(-1);
  CBitButton &btn = m_btn[IN_BTN_BYPASS_ALL];
  const BOOL bBypass = !btn.GetCheck();
  m_bAllOff = bBypass;
  m_pMusic->SetAllBypass(m_bAllOff);
  if (!bBypass && m_pMusic->UpdateAllOff()) {
    m_pMusic->SetAllBypass(TRUE);
    btn.SetCheck(TRUE);
    return;
  }
  m_bAllOff = m_pMusic->UpdateAllOff();
  if (!AskYesNo(bBypass ? g_strBypassEqCn : g_strRestoreEqCn, bBypass ? g_strBypassEqEn : g_strRestoreEqEn)) {
    m_pMusic->SetAllBypass(!bBypass);
    m_bAllOff = !bBypass;
    btn.SetCheck(!bBypass);
    return;
  }
  for (int k = 0; k < INPUT_BAND_COUNT; ++k) {
    if (!bBypass) {
      m_spnGain[k].SetPos(Band(k)->GetGainCode());
      m_sld[k].SetPos(Band(k)->GetGainCode());
    }
    ShowBandOff(Band(k)->IsOff(), k);
  }
  if (m_pView)
    m_pView->ResendMusicInput(MusicInputOfSource(g_nCurSource));
  btn.SetCheck(m_bAllOff);
  m_Graph.Redraw(-1);
}

void CInPutDlg::OnResetEq() {
  if (!SourceOwnsEq(g_nCurSource) || !AskYesNo(g_strResetEqCn, g_strResetEqEn))
    return;
  if (m_pView)
    m_pView->ResetMusicEq(MusicInputOfSource(g_nCurSource));
  LoadInput();  // the bands now hold other values
  m_Graph.Redraw(-1);
}

void CInPutDlg::OnEqMode() {
  if (!m_pMusic || !SourceOwnsEq(g_nCurSource))
    return;
  const BOOL bGeq = !m_btn[IN_BTN_EQ_MODE].GetCheck();
  if (!AskYesNo(bGeq ? g_strPeqToGeqCn : g_strGeqToPeqCn, bGeq ? g_strPeqToGeqEn : g_strGeqToPeqEn))
    return;
  m_btn[IN_BTN_EQ_MODE].SetCheck(bGeq);
  m_bGeqMode = bGeq;
  ShowGeqLayout(bGeq);
  m_pMusic->SetFreqLock(bGeq);
  if (m_pView)
    m_pView->ResetMusicEq(MusicInputOfSource(g_nCurSource));
  LoadInput();  // the reset gave the bands other values
  m_Graph.Redraw(-1);
}

// ---- source panel ----------------------------------------------------------------------

void CInPutDlg::SendSourceSet() {
  if (m_pView)
    m_pView->SendCommand(KTV_SYS_SOURCE_SET, 0);
}

// A new source, as the view's own choice: the processor's next report that differs may
// still name the old one, and is not taken.
void CInPutDlg::SendSourceChoice() {
  if (m_pView)
    m_pView->MarkSourcePending();
  SendSourceSet();
}

void CInPutDlg::BeforeSourceChange() {
  if (g_pLevelDelayDlg && ::IsWindow(g_pLevelDelayDlg->GetSafeHwnd()))
    g_pLevelDelayDlg->PostMessage(WM_INPUT_TYPE_SYNC, g_SysBlock.system_data[4], g_nCurSource);
  if (g_SysBlock.system_data[4]) {
    g_SysBlock.system_data[4] = 0;
    m_btn[IN_BTN_MIX].SetCheck(FALSE);
    if (m_pView)
      m_pView->SendCommand(KTV_SYS_SYSTEM_DATA, 0);
    ApplySceneLock();
  }
}

void CInPutDlg::DrainViewMessages() {
  CWnd *pViewWnd = m_pView ? m_pView->HostWnd() : nullptr;
  if (!pViewWnd)
    return;
  MSG msg;
  while (::PeekMessageW(&msg, pViewWnd->GetSafeHwnd(), 0, 0, PM_REMOVE)) {
    // A report from before the change would undo it: dropped, but the engine may post
    // the next one, as after the view's own handler.
    if (msg.message == WM_DEVICE_STATUS) {
      LinkState().EndStatusPost();
      continue;
    }
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void CInPutDlg::UncheckSourceButton(int s) {
  if (s >= 0 && s < INPUT_SOURCE_COUNT)
    SourceButton(s).SetCheck(FALSE);
}

void CInPutDlg::UpdateSourceForMode(int nSource, int nMode) {
  if (!KeepMixSourceAllowed(nSource, nMode))
    SetMixPictures(KTV_INPUT_MODE_NONE);
}

// A source from its button: the source shown already changes nothing.
void CInPutDlg::SelectSource(int s) {
  BeforeSourceChange();
  if (g_nCurSource == s)
    return;
  UncheckSourceButton(g_nCurSource);
  KeepSource(s);
  SendAndShowSource(FALSE);
}

// A source from the mode bar, which also takes the source shown.
void CInPutDlg::ChooseSourceFromModeBar(int s) {
  BeforeSourceChange();
  if (s != g_nCurSource)
    UncheckSourceButton(g_nCurSource);
  KeepSource(s);
  SendAndShowSource(TRUE);
}

void CInPutDlg::KeepSource(int s) {
  g_nCurSource = s;
  g_SysBlock.pc_source_set[0] = static_cast<BYTE>(s);
}

// The source kept is told to the processor and shown; what the view had queued before is
// handled first.
void CInPutDlg::SendAndShowSource(BOOL bChanged) {
  UpdateSourceForMode(g_nCurSource, g_nSubMode);
  SendSourceChoice();
  RefreshSource(bChanged);
  DrainViewMessages();
}

void CInPutDlg::OnSourceButton(UINT nId) { SelectSource(static_cast<int>(nId) - 3960); }

LRESULT CInPutDlg::OnInputModeSelected(WPARAM, LPARAM lParam) {
  const int s = static_cast<int>(lParam);
  if (s >= 0 && s < INPUT_SOURCE_COUNT)
    ChooseSourceFromModeBar(s);
  return 0;
}

void CInPutDlg::ShowSource(int s) {
  if (s == g_nCurSource || g_nCurSource < 0 || g_nCurSource > 6)
    return;
  UncheckSourceButton(g_nCurSource);
  KeepSource(s);
  RefreshSource(FALSE);
}

LRESULT CInPutDlg::OnSourceRefresh(WPARAM, LPARAM lParam) {
  const int s = static_cast<int>(lParam);
  if (s >= 0 && s <= INPUT_SOURCE_NONE)
    ShowSource(s);
  return 0;
}

LRESULT CInPutDlg::OnInputTypeSync(WPARAM wParam, LPARAM lParam) {
  if (wParam) {
    m_btn[IN_BTN_MIX].SetCheck(FALSE);
    ApplySceneLock();
  }
  const int nOld = static_cast<int>(lParam);
  if (nOld != g_nCurSource && nOld >= 0 && nOld <= 6) {
    UncheckSourceButton(nOld);
    RefreshSource(FALSE);
  }
  return 0;
}

// The input buttons a mode hid come back when it is left.
void CInPutDlg::ShowAuxModeHidden(int nOldMode) {
  if (nOldMode == 2)
    SourceButton(4).ShowWindow(SW_SHOW);
  if (nOldMode == 1 || nOldMode == 2)
    SourceButton(5).ShowWindow(SW_SHOW);
}

void CInPutDlg::SetAuxMode(int nMode) {
  BeforeSourceChange();
  if (nMode == g_nSubMode)
    return;
  ShowAuxModeHidden(g_nSubMode);
  g_nSubMode = nMode;
  ClearAuxModeButtons();
  const int nSource = AuxModeSource(nMode, g_nCurSource);
  UncheckSourceButton(g_nCurSource);
  g_SysBlock.pc_source_set[1] = static_cast<BYTE>(nMode);
  KeepSource(nSource);
  SendAndShowSource(TRUE);
}

void CInPutDlg::OnAuxModeButton(UINT nId) { SetAuxMode(static_cast<int>(nId) - 3956); }

void CInPutDlg::SetAuxModeAndSource(int nMode, int nSource) {
  if (nMode != g_nSubMode)
    ShowAuxModeHidden(g_nSubMode);
  UncheckSourceButton(g_nCurSource);
  g_nSubMode = nMode;
  g_SysBlock.pc_source_set[1] = static_cast<BYTE>(nMode);
  KeepSource(nSource);
  SendSourceChoice();
  RefreshSource(TRUE);
}

void CInPutDlg::OnHiLevel1Way() { SetHiLevelMode(0); }

void CInPutDlg::OnHiLevel2Way() { SetHiLevelMode(1); }

// Hi.Level mode 0 (one way) or 1 (two ways); the mode already set does nothing.
void CInPutDlg::SetHiLevelMode(int nMode) {
  if (g_SysBlock.pc_source_set[3] == nMode)
    return;
  m_btn[IN_BTN_HI_1WAY].SetCheck(nMode == 0);
  m_btn[IN_BTN_HI_2WAY].SetCheck(nMode == 1);
  g_SysBlock.pc_source_set[3] = static_cast<BYTE>(nMode);
  SendSourceSet();
}

// ---- mix source -------------------------------------------------------------------------

void CInPutDlg::OnMixButton() {
  CMenu *pPopup = m_MixMenu.GetSubMenu(0);
  if (!pPopup)
    return;
  static const char *const kCn[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
  static const char *const kEn[7] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
  for (int i = 0; i < KTV_INPUT_MODES; ++i) {
    const UINT nItem = static_cast<UINT>(ID_MIX_SOURCE_FIRST + i);
    pPopup->ModifyMenu(nItem, MF_BYCOMMAND | MF_STRING, nItem, g_bChinese ? kCn[i] : kEn[i]);
    // Not allowed: disabled, drawn as the others.
    pPopup->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (g_InputModes.nModeRow[i] ? MF_ENABLED : MF_DISABLED));
  }
  CRect rc;
  m_btn[IN_BTN_MIX].GetWindowRect(&rc);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

// The menu's items act as the update probe of their command would: by SetMixSource.
void CInPutDlg::OnMixMenuItem(UINT nId) { SetMixSource(static_cast<int>(nId) - ID_MIX_SOURCE_FIRST); }

void CInPutDlg::SetMixSource(int s) {
  if (s < 0 || s >= KTV_INPUT_MODES || s == g_InputModes.nMode || !g_InputModes.nModeRow[s])
    return;
  g_InputModes.nMode = s;
  g_SysBlock.pc_source_set[4] = MixSourceByte(s);
  UpdateMixButton();
  SendSourceSet();
}
