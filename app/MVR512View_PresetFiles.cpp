// The PC preset-file commands of the preset menu: load and save a single preset file
// (723, 725), load a complete file (724), and save one (726: the file is chosen first,
// the six stored presets are read, the end of the read writes it).
#include "app/MVR512View.h"

#include "model/PrivateMessages.h"
#include "app/ViewTexts.h"
#include "framework/SingleLock.h"
#include "framework/win/FileDialog.h"
#include "framework/win/WinApp.h"
#include "model/InputModes.h"
#include "model/KTV_Data.h"

namespace {

const TextPair kReadSingleError = {"读场景文件错误!", "Read presets file  error!"};
const TextPair kReadAllError = {"读整机场景文件错误!", "Read all presets file error!"};
const TextPair kSaveSingleError = {"保存场景文件错误!", "Save presets file error!"};
const TextPair kSaveAllError = {"保存整机场景文件错误!", "Save all presets file error!"};

// Zero-based indexes into m_szPcFolder. LoadPcFolder and SavePcFolder get the same slot counted
// from 1, hence the "+ 1" at each of their calls.
const int kSingleSlot = 0;  // "File_Path"
const int kAllSlot = 1;     // "AllFile_Path"

void ShowFileError(const TextPair &text) {
  AfxMessageBox(Pick(text, g_bChinese), MB_OK, static_cast<UINT>(g_bChinese ? -2 : -3));
}

// The chosen path with the type's extension (compared case-sensitively) appended when it
// has another.
CString WithExtension(const CFileDialog &dlg, const CString &strExt) {
  CString path = dlg.GetPathName();
  // The extension is compared and appended without its dot, so strExt must not bring one. If
  // strExt were "abc", a path ending in show.v2 would become show.v2.abc, and show.ABC would
  // become show.ABC.abc.
  if (dlg.GetFileExt() != strExt)
    path += "." + strExt;
  return path;
}

// The file name of a path without its folder and its last extension.
CString TitleOf(const CString &strPath) {
  // The later of the two separators counts. With neither in the path nSlash stays -1, and Mid(0)
  // below takes the whole string.
  int nSlash = strPath.ReverseFind('\\');
  if (strPath.ReverseFind('/') > nSlash)
    nSlash = strPath.ReverseFind('/');
  CString name = strPath.Mid(nSlash + 1);
  // The dot is looked for in the name alone, so a dot in a folder name cuts nothing:
  // C:\a.b\show.v2.abc gives show.v2.
  const int nDot = name.ReverseFind('.');
  return nDot < 0 ? name : name.Left(nDot);
}

}  // namespace

// ---- the four commands ----------------------------------------------------------------------

void CMVR512View::OnUpdateLoadPresetFile(CCmdUI *) { LoadPresetFile(); }
// The results of the four commands are dropped here: a cancelled dialog ends quietly, and a file
// that fails has already shown its error box.
void CMVR512View::OnUpdateSavePresetFile(CCmdUI *) { SavePresetFile(); }
void CMVR512View::OnUpdateLoadAllPresets(CCmdUI *) { LoadAllPresetsFile(); }
void CMVR512View::OnUpdateSaveAllPresets(CCmdUI *) { ReadAllPresetsToFile(); }

BOOL CMVR512View::SavePresetFile() {
  LoadPcFolder(kSingleSlot + 1);
  // No file-must-exist: a save names a new file.
  CFileDialog dlg(FALSE, g_strSingleExt, nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, g_strSingleFilter, this);
  dlg.SetInitialDir(m_szPcFolder[kSingleSlot]);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  const CString path = WithExtension(dlg, g_strSingleExt);
  {
    // The lock covers only the copy from the channel objects into the image. It is released before
    // the file is written, so a slow disk does not hold up whoever waits for g_csSend.
    CSingleLock lock(&g_csSend, TRUE);
    if (m_pKtvData)
      m_pKtvData->SaveTargetsToImage();
  }
  if (!m_JsonFile.WriteSingleFile(g_szDevVersion, &g_CurImage, path)) {
    ShowFileError(kSaveSingleError);
    return FALSE;
  }
  // The preset takes the file's name only after a successful write; a cancelled or failed save
  // leaves the old name.
  SetPresetName(TitleOf(path));
  g_bCheckGroupName = 0;
  return TRUE;
}

BOOL CMVR512View::LoadPresetFile() {
  LoadPcFolder(kSingleSlot + 1);
  CFileDialog dlg(TRUE, g_strSingleExt, nullptr,
                  OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, g_strSingleFilter,
                  this);
  dlg.SetInitialDir(m_szPcFolder[kSingleSlot]);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  // The folder is stored before the file is read, so the next dialog opens there even when this
  // file turns out to be unreadable.
  std::snprintf(m_szPcFolder[kSingleSlot], MAX_PATH, "%s", dlg.GetFolderPath().GetString());
  SavePcFolder(kSingleSlot + 1);
  if (!m_JsonFile.ReadSingleFile(g_szDevVersion, &g_CurImage, dlg.GetPathName())) {
    ShowFileError(kReadSingleError);
    return FALSE;
  }
  // Must come before the repair, which copies the slot codes of g_SpeakerAssign into the level
  // items and applies the tweeter rule.
  TakeSystemSpeakerCodes();
  if (!RepairLoadedImage(FALSE))
    return FALSE;
  // The channel objects load only after the repair, so that they take the corrected values and not
  // the file's raw ones.
  if (m_pKtvData)
    m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
  ApplyOutputLinkState();
  ReloadSpeakerSlots(FALSE);
  ShowDeviceSource(g_SysBlock.pc_source_set[0]);
  SetPresetName(TitleOf(dlg.GetPathName()));
  SendPreset(0, FALSE);
  PostMessage(WM_PRESET_FILE_LOADED, 0, 0);
  return TRUE;
}

BOOL CMVR512View::LoadAllPresetsFile() {
  LoadPcFolder(kAllSlot + 1);
  CFileDialog dlg(TRUE, g_strAllExt, nullptr,
                  OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, g_strAllFilter, this);
  dlg.SetInitialDir(m_szPcFolder[kAllSlot]);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  std::snprintf(m_szPcFolder[kAllSlot], MAX_PATH, "%s", dlg.GetFolderPath().GetString());
  SavePcFolder(kAllSlot + 1);
  // Only the path is passed: the result arrives in the globals, from which the steps below take
  // the source, the speaker codes and the images.
  if (!m_JsonFile.ReadCompleteFile(dlg.GetPathName())) {
    ShowFileError(kReadAllError);
    return FALSE;
  }
  // A pointer into g_SysBlock, not a copy: ShowDeviceSource further down reads the block as it is
  // then.
  const BYTE *pSource = g_SysBlock.pc_source_set;
  g_nCurSource = pSource[0];
  g_nSubMode = pSource[1];
  g_InputModes.SelectMode(pSource[0], pSource[1]);
  TakeInputMode();
  TakeSystemSpeakerCodes();
  // TRUE extends the range question to the stored presets, as SendAllPresets follows. FALSE comes
  // back when the window is closing, and then nothing is loaded into the objects or sent.
  if (!RepairLoadedImage(TRUE))
    return FALSE;
  if (m_pKtvData)
    m_pKtvData->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
  ShowDeviceSource(pSource[0]);
  ApplyOutputLinkState();
  ReloadSpeakerSlots(FALSE);
  SendAllPresets();
  RefreshAll();
  ShowImagePresetName();
  PostMessage(WM_PRESET_FILE_LOADED, 0, 0);
  return TRUE;
}

void CMVR512View::ShowImagePresetName() {
  const CString name = FixedToString(g_CurImage.szName, KTV_NAME_SIZE);
  m_btnPresetName.SetCheck(!name.IsEmpty());
  // The custom name is kept in the image as one fixed string and only its display follows the
  // language, so the comparison must use the raw name and not the shown text.
  const CString shown = name == g_strCustomName ? CString(Pick(g_TextCustom, g_bChinese)) : name;
  m_btnPresetName.SetWindowText(shown);
  m_edtPresetName.SetWindowText(shown);
  g_bSendGroupName = 1;
}

// ---- the complete file of command 726 -------------------------------------------------------

BOOL CMVR512View::ChooseAllPresetsFile() { return RunAllPresetsSaveDialog(); }

// Only chooses the target: the path waits in g_strAllFilePath until WriteAllPresetsFile uses it.
// Cancel returns FALSE and leaves an earlier path in place, so the caller must not go on to the
// write then.
BOOL CMVR512View::RunAllPresetsSaveDialog() {
  LoadPcFolder(kAllSlot + 1);
  CFileDialog dlg(FALSE, g_strAllExt, nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, g_strAllFilter, this);
  dlg.SetInitialDir(m_szPcFolder[kAllSlot]);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  std::snprintf(m_szPcFolder[kAllSlot], MAX_PATH, "%s", dlg.GetFolderPath().GetString());
  SavePcFolder(kAllSlot + 1);
  g_strAllFilePath = WithExtension(dlg, g_strAllExt);
  return TRUE;
}

BOOL CMVR512View::WriteAllPresetsFile() {
  if (!m_JsonFile.WriteCompleteFile(g_strAllFilePath)) {
    ShowFileError(kSaveAllError);
    return FALSE;
  }
  return TRUE;
}
