/*
 * Keeps the user's settings in the registry through CAppRegistry, with one key for each group of
 * values. Load and LoadLineSetting make a missing key from the caller's values, while Save and
 * SaveLineSetting write only to a key that exists, so a load has to come first. The PC folder
 * functions make their key themselves, filled with the documents folder. Text is held as UTF-8 and
 * turned to or from UTF-16 around the Windows calls. No key handle outlives the call that opened
 * it.
 */
#include "app/UserSettings.h"

#include <cstring>

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

#include "app/AppRegistry.h"

const char *const CUserSettings::KEY_SETTINGS = "ZudOdo";
const char *const CUserSettings::KEY_LINE_SET = "Line_Set";
const char *const CUserSettings::KEY_PC_FILE = "PC_File";

namespace {

// Longest texts each value may hold, terminator included.
const size_t kNameChars = 300, kPathChars = MAX_PATH, kLanguageChars = 10, kLineSetChars = 16;

// Indexed by nWhich - 1, so 4 picks entry 3, "Hex". Reordering the entries would bring stored
// folders back under another number.
const char *const kPcFolderValue[PC_FOLDER_COUNT] = {"File_Path", "AllFile_Path", "Map_Path", "Hex"};

void WriteSettings(HKEY hKey, const UserSettingsValues &v) {
  CAppRegistry::WriteText(hKey, "Name", v.strFwPath);
  CAppRegistry::WriteText(hKey, "Path", v.strFolder);
  CAppRegistry::WriteText(hKey, "Language", v.strLanguage);
}

std::string Utf8(const wchar_t *w) {
  // Length -1 makes the count include the terminator: "abc" gives n = 4 and a string of 3. An
  // empty text gives 1 and a failed conversion 0; both return an empty string.
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1)
    return std::string();
  std::string s(static_cast<size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
  return s;
}

// Overwrites all four entries of the caller's array, not just the one asked for, so that the array
// and the new key start out alike.
void CreatePcFolderKey(std::string folders[PC_FOLDER_COUNT]) {
  HKEY hKey = CAppRegistry::CreateKey(CUserSettings::KEY_PC_FILE);
  for (int i = 0; i < PC_FOLDER_COUNT; ++i) {
    folders[i] = CUserSettings::DocumentsFolder();
    CAppRegistry::WriteText(hKey, kPcFolderValue[i], folders[i]);
  }
  if (hKey)
    RegCloseKey(hKey);
}

}  // namespace

void CUserSettings::Load(UserSettingsValues *pValues) {
  HKEY hKey = CAppRegistry::OpenKey(KEY_SETTINGS);
  if (!hKey) {
    hKey = CAppRegistry::CreateKey(KEY_SETTINGS);
    WriteSettings(hKey, *pValues);
  } else {
    CAppRegistry::ReadText(hKey, "Name", kNameChars, &pValues->strFwPath);
    // The replacement is made only in memory; the key keeps the old text until Save runs.
    if (!CAppRegistry::ReadText(hKey, "Path", kPathChars, &pValues->strFolder) || IsMissingFolder(pValues->strFolder))
      pValues->strFolder = DocumentsFolder();
    CAppRegistry::ReadText(hKey, "Language", kLanguageChars, &pValues->strLanguage);
  }
  if (hKey)
    RegCloseKey(hKey);
}

void CUserSettings::Save(const UserSettingsValues &values) {
  HKEY hKey = CAppRegistry::OpenKey(KEY_SETTINGS);
  if (!hKey)
    return;
  WriteSettings(hKey, values);
  RegCloseKey(hKey);
}

void CUserSettings::LoadLineSetting(int *pnLineSet) {
  HKEY hKey = CAppRegistry::OpenKey(KEY_LINE_SET);
  if (!hKey) {
    hKey = CAppRegistry::CreateKey(KEY_LINE_SET);
    CAppRegistry::WriteText(hKey, "Line_Set", std::to_string(*pnLineSet));
  } else {
    std::string text;
    // The number is stored as decimal text. The longest int, "-2147483648", takes 12 characters
    // with its terminator and fits the limit of 16. Text that does not start with a number reads
    // as 0.
    if (CAppRegistry::ReadText(hKey, "Line_Set", kLineSetChars, &text))
      *pnLineSet = std::atoi(text.c_str());
  }
  if (hKey)
    RegCloseKey(hKey);
}

void CUserSettings::SaveLineSetting(int nLineSet) {
  HKEY hKey = CAppRegistry::OpenKey(KEY_LINE_SET);
  if (!hKey)
    return;
  CAppRegistry::WriteText(hKey, "Line_Set", std::to_string(nLineSet));
  RegCloseKey(hKey);
}

void CUserSettings::LoadPcFolder(int nWhich, std::string folders[PC_FOLDER_COUNT]) {
  HKEY hKey = CAppRegistry::OpenKey(KEY_PC_FILE);
  if (!hKey) {
    CreatePcFolderKey(folders);
    return;
  }
  if (nWhich >= 1 && nWhich <= PC_FOLDER_COUNT) {
    std::string &folder = folders[nWhich - 1];
    // Unlike Load, this writes the replacement back at once, so the key no longer names the
    // missing folder.
    if (!CAppRegistry::ReadText(hKey, kPcFolderValue[nWhich - 1], kPathChars, &folder) || IsMissingFolder(folder)) {
      folder = DocumentsFolder();
      CAppRegistry::WriteText(hKey, kPcFolderValue[nWhich - 1], folder);
    }
  }
  RegCloseKey(hKey);
}

void CUserSettings::SavePcFolder(int nWhich, std::string folders[PC_FOLDER_COUNT]) {
  HKEY hKey = CAppRegistry::OpenKey(KEY_PC_FILE);
  if (!hKey) {
    CreatePcFolderKey(folders);
    return;
  }
  if (nWhich >= 1 && nWhich <= PC_FOLDER_COUNT) {
    std::string &folder = folders[nWhich - 1];
    if (!CAppRegistry::WriteText(hKey, kPcFolderValue[nWhich - 1], folder)) {
      folder = DocumentsFolder();
      CAppRegistry::WriteText(hKey, kPcFolderValue[nWhich - 1], folder);
    }
  }
  RegCloseKey(hKey);
}

bool CUserSettings::StoreFolder(const std::string &strFolder, char *pBuffer) {
  // The comparison is strict to leave room for the terminator: with MAX_PATH at 260 the buffer has
  // 780 bytes, so 779 fit and 780 are refused.
  const bool bFits = strFolder.size() < static_cast<size_t>(PC_FOLDER_BYTES);
  const size_t n = bFits ? strFolder.size() : 0;
  std::memcpy(pBuffer, strFolder.data(), n);
  pBuffer[n] = '\0';
  return bFits;
}

bool CUserSettings::IsMissingFolder(const std::string &strPath) {
  if (strPath.empty())
    return true;
  int n = MultiByteToWideChar(CP_UTF8, 0, strPath.c_str(), -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, strPath.c_str(), -1, &w[0], n);
  DWORD attr = GetFileAttributesW(w.c_str());
  // A path that names a file counts as missing too, as does one whose attributes cannot be read,
  // such as a folder on an unplugged drive.
  return attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CUserSettings::DocumentsFolder() {
  wchar_t path[MAX_PATH] = {0};
  // On failure the result is empty, which IsMissingFolder counts as missing, so a later load looks
  // the folder up again.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
    return std::string();
  return Utf8(path);
}
