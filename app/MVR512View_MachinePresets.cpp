// Machine presets: the slot picker's two buttons, the manager's three menu commands and
// the operations both dialogs call for a slot (load, save under a name, delete the name).
#include "app/MVR512View.h"

#include "controls/logic/MessageBoxRules.h"
#include "controls/TimedMessageBox.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "presets/LoadSaveDlg.h"
#include "presets/MachinePresetName.h"
#include "presets/ProgramDlg.h"
#include "presets/SaveDlg.h"
#include "res/resource.h"

#include <cstring>

namespace {

// Slots count from 1 while g_PresetImage counts from 0: slot 1 is element 0. This check must come
// before each [nSlot - 1], as slot 0 would index before the array.
bool IsSlot(int nSlot) { return nSlot >= 1 && nSlot <= KTV_PRESET_COUNT; }

int PromptCode() { return g_bChinese ? MSGCODE_PROMPT_CN : MSGCODE_PROMPT_EN; }

}  // namespace

// TRUE means refused, with the user already told, so a caller just returns. Both flags are tested
// because m_bLocked follows g_bDataLocked only when ShowPagesForLock runs.
BOOL CMVR512View::RefuseWhileLocked() {
  if (!m_bLocked && !g_bDataLocked)
    return FALSE;
  TimedMessageBox(this, g_bChinese ? "数据已加密!" : "The data is encrypting!", nullptr, MB_OK, 0, MSGCODE_PROMPT_2S);
  return TRUE;
}

void CMVR512View::OnLoadMachinePresetSlots() { RunMachinePresetSlots(TRUE); }

void CMVR512View::OnSaveMachinePresetSlots() { RunMachinePresetSlots(FALSE); }

void CMVR512View::RunMachinePresetSlots(BOOL bLoad) {
  if (RefuseWhileLocked())
    return;
  CLoadSaveDlg dlg(this);
  dlg.m_pView = this;
  dlg.SetLoadMode(bLoad);
  dlg.DoModal();
}

void CMVR512View::OnMachinePresetManager(UINT nID) {
  CProgramDlg dlg(this);
  dlg.m_pView = this;
  // The mode is the command's distance from the first manager id: the first command gives 0, the
  // next 1.
  dlg.m_nMode = static_cast<int>(nID) - ID_PRESET_MANAGER_FIRST;
  dlg.DoModal();
  // The dialog is a local and ends with this method, so the global pointer must not be left
  // pointing at it.
  g_pProgramDlg = nullptr;
}

BOOL CMVR512View::RefuseWhileOffline() {
  if (g_bDevOnline)
    return FALSE;
  AfxMessageBox(g_bChinese ? "未连接设备!" : "Not connected to device!");
  return TRUE;
}

// The slot's known name goes into the current image before the read is started. The lock covers
// only the copy and is released before ReadPreset, whose outcome is not looked at: TRUE means that
// the slot and connection checks passed.
BOOL CMVR512View::LoadMachinePreset(int nSlot) {
  if (!IsSlot(nSlot) || RefuseWhileOffline())
    return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    memcpy(g_CurImage.szName, g_PresetImage[nSlot - 1].szName, KTV_NAME_SIZE);
  }
  ReadPreset(nSlot);
  return TRUE;
}

BOOL CMVR512View::AcceptMachinePresetName(const CString &strName, int nSlot, BOOL bTimedEmptyPrompt) {
  const CMachinePresetName::Verdict v = CMachinePresetName::Check(strName, nSlot);
  if (v == CMachinePresetName::NAME_OK)
    return TRUE;
  // Only an empty name with bTimedEmptyPrompt set gets this text; an empty name without it, like
  // every other verdict, gets the message of CMachinePresetName.
  if (v == CMachinePresetName::NAME_EMPTY && bTimedEmptyPrompt)
    TimedMessageBox(this, g_bChinese ? "请输入场景名!" : "Please enter the preset name!", nullptr, MB_OK, 0,
                    MSGCODE_PROMPT_2S);
  else
    TimedMessageBox(this, CMachinePresetName::Message(v, g_bChinese), nullptr, MB_OK, 0, PromptCode());
  return FALSE;
}

BOOL CMVR512View::StoreMachinePreset(int nSlot, const CString &strName, BOOL bTimedEmptyPrompt) {
  // Nothing changes before every check has passed, the connection first.
  if (!IsSlot(nSlot) || RefuseWhileOffline() || !AcceptMachinePresetName(strName, nSlot, bTimedEmptyPrompt))
    return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    // The slot's name is written first because the current image copies it from there, already cut
    // to the fixed size. Both must be in place before SendPreset.
    StringToFixed(g_PresetImage[nSlot - 1].szName, KTV_NAME_SIZE, strName);
    memcpy(g_CurImage.szName, g_PresetImage[nSlot - 1].szName, KTV_NAME_SIZE);
  }
  ShowPresetName(TRUE);
  SendPreset(nSlot, TRUE);
  return TRUE;
}

// Only a completed save returns a name. A load returns an empty string even when it went through,
// just as a refusal or a cancelled dialog does.
CString CMVR512View::LoadOrSaveMachinePreset(BOOL bLoad, int nSlot) {
  if (!IsSlot(nSlot) || RefuseWhileOffline())
    return CString();
  if (bLoad) {
    LoadMachinePreset(nSlot);
    return CString();
  }
  CSaveDlg dlg(this);
  dlg.m_nPreset = nSlot;
  if (dlg.DoModal() != IDOK)
    return CString();
  if (!StoreMachinePreset(nSlot, dlg.m_strName, TRUE))
    return CString();
  return dlg.m_strName;
}

// Deleting clears the slot's name only; the rest of its image is not touched.
BOOL CMVR512View::DeleteMachinePreset(int nSlot) {
  // Offline nothing could be deleted: say so rather than ask.
  if (!IsSlot(nSlot) || RefuseWhileOffline())
    return FALSE;
  CString strAsk;
  strAsk.Format(g_bChinese ? "是否删除第%d组场景?" : "Are you delete No.%d preset?", nSlot);
  if (TimedMessageBox(this, strAsk, nullptr, MB_YESNO, 0, PromptCode()) != IDYES)
    return FALSE;
  if (RefuseWhileOffline())  // the link may have gone while the question was open
    return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    memset(g_PresetImage[nSlot - 1].szName, 0, KTV_NAME_SIZE);
  }
  // The name is cleared by now, so what follows concerns the empty one. With slot 3 current,
  // deleting 3 goes through SendPresetName, while deleting 5 sends the group name command for slot
  // 5.
  if (g_SysBlock.cur_password_data[0] == nSlot)
    SendPresetName(nSlot);
  else
    SendCommand(KTV_SYS_GROUP_NAME, nSlot);
  return TRUE;
}
