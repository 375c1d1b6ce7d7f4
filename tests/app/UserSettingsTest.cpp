/*
 * Checks how CUserSettings loads and saves through the registry, with real keys under a program
 * key name used only here. A test plants raw values with Write or lets a load create the key, then
 * compares the loaded fields with what Read finds stored. The expectations fix the fallback rules:
 * an unusable text leaves the caller's field as it was, while an unusable folder becomes the
 * documents folder. SetUp must name the key before anything else touches the registry, since the
 * helpers work relative to that name.
 */
#include "app/UserSettings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "app/AppRegistry.h"
#include "link/win/UsbInUseList.h"

namespace {

// Every test runs against a key of its own and removes it again.
class UserSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    CAppRegistry::SetProgramKeyName("TK57EditorSettingsTest");
    // Clears what an interrupted earlier run may have left, so that first-start tests really find
    // no key.
    CAppRegistry::DeleteKeyTree("");
  }
  void TearDown() override { CAppRegistry::DeleteKeyTree(""); }

  // A failed assertion here leaves only this helper; the calling test goes on.
  static void Write(const char *pszKey, const char *pszValue, const std::string &text) {
    HKEY h = CAppRegistry::CreateKey(pszKey);
    ASSERT_NE(nullptr, h);
    CAppRegistry::WriteText(h, pszValue, text);
    RegCloseKey(h);
  }
  // The marker survives a missing key as well as a missing value, which keeps both apart from a
  // value stored as empty text.
  static std::string Read(const char *pszKey, const char *pszValue) {
    std::string s = "<absent>";
    HKEY h = CAppRegistry::OpenKey(pszKey);
    if (h) {
      CAppRegistry::ReadText(h, pszValue, 1000, &s);
      RegCloseKey(h);
    }
    return s;
  }
};

TEST_F(UserSettingsTest, FirstStartCreatesTheKeyFromTheCurrentValues) {
  UserSettingsValues v;
  v.strFolder = CUserSettings::DocumentsFolder();
  CUserSettings::Load(&v);
  EXPECT_EQ("", v.strLanguage);
  // Empty rather than "<absent>": the first load stores the language even when it has no text.
  EXPECT_EQ("", Read("ZudOdo", "Language"));
  EXPECT_EQ(v.strFolder, Read("ZudOdo", "Path"));

  v.strLanguage = "Chinese";
  CUserSettings::Save(v);
  UserSettingsValues again;
  CUserSettings::Load(&again);
  EXPECT_EQ("Chinese", again.strLanguage);
}

TEST_F(UserSettingsTest, SaveWritesNothingBeforeTheKeyExists) {
  UserSettingsValues v;
  v.strLanguage = "English";
  CUserSettings::Save(v);
  EXPECT_EQ("<absent>", Read("ZudOdo", "Language"));
}

TEST_F(UserSettingsTest, OverLongValuesCountAsAbsent) {
  Write("ZudOdo", "Language", "Chinese123");  // ten characters: no room for the terminator
  Write("ZudOdo", "Name", std::string(300, 'n'));
  Write("ZudOdo", "Path", std::string(MAX_PATH, 'p'));
  UserSettingsValues v;
  v.strLanguage = "before";
  v.strFwPath = "C:\\fw.bin";
  CUserSettings::Load(&v);
  EXPECT_EQ("before", v.strLanguage);
  EXPECT_EQ("C:\\fw.bin", v.strFwPath);
  EXPECT_EQ(CUserSettings::DocumentsFolder(), v.strFolder);

  Write("ZudOdo", "Language", "English");
  // The longest name accepted: 299 characters and a terminator make 300, so the 300 characters
  // above were one too many.
  Write("ZudOdo", "Name", std::string(299, 'n'));
  CUserSettings::Load(&v);
  EXPECT_EQ("English", v.strLanguage);
  EXPECT_EQ(std::string(299, 'n'), v.strFwPath);
}

TEST_F(UserSettingsTest, ValueWithoutTerminatorIsReadToItsEnd) {
  HKEY h = CAppRegistry::CreateKey("ZudOdo");
  ASSERT_NE(nullptr, h);
  const wchar_t text[] = {L'E', L'n', L'g', L'l', L'i', L's', L'h'};  // stored without a terminator
  // The size given is 14 bytes, seven characters with no zero counted, so the reader must end the
  // text itself.
  RegSetValueExW(h, L"Language", 0, REG_SZ, reinterpret_cast<const BYTE *>(text), sizeof(text));
  RegCloseKey(h);
  UserSettingsValues v;
  CUserSettings::Load(&v);
  EXPECT_EQ("English", v.strLanguage);
}

TEST_F(UserSettingsTest, MissingFolderFallsBackToDocuments) {
  Write("ZudOdo", "Path", "C:\\no\\such\\folder");
  UserSettingsValues v;
  CUserSettings::Load(&v);
  EXPECT_EQ(CUserSettings::DocumentsFolder(), v.strFolder);

  std::string folders[PC_FOLDER_COUNT];
  CUserSettings::LoadPcFolder(0, folders);  // creates the key with the documents folder
  EXPECT_EQ(CUserSettings::DocumentsFolder(), Read("PC_File", "Map_Path"));
  Write("PC_File", "File_Path", "C:\\gone");
  CUserSettings::LoadPcFolder(1, folders);
  EXPECT_EQ(CUserSettings::DocumentsFolder(), folders[0]);
  EXPECT_EQ(CUserSettings::DocumentsFolder(), Read("PC_File", "File_Path"));  // corrected
}

TEST_F(UserSettingsTest, LineSettingAndUsbList) {
  // With no key yet, the caller's 1 serves as the default and is stored.
  int n = 1;
  CUserSettings::LoadLineSetting(&n);
  EXPECT_EQ("1", Read("Line_Set", "Line_Set"));
  Write("Line_Set", "Line_Set", "3");
  CUserSettings::LoadLineSetting(&n);
  EXPECT_EQ(3, n);
  // Forty digits fit no int, and n must keep the 3 from the load before.
  Write("Line_Set", "Line_Set", std::string(40, '7'));
  CUserSettings::LoadLineSetting(&n);
  EXPECT_EQ(3, n);

  Write("USB", "\\\\?\\hid#vid_0483", "1");
  // The list takes its path from Software down, unlike Write and Read.
  std::string strUsbKey = std::string("Software\\") + CAppRegistry::ProgramKeyName() + "\\USB";
  CUsbInUseList(strUsbKey.c_str()).Reset();
  EXPECT_EQ("<absent>", Read("USB", "\\\\?\\hid#vid_0483"));
  // The key must exist after the reset, so "<absent>" above means the value went, not the key.
  HKEY h = CAppRegistry::OpenKey("USB");
  EXPECT_NE(nullptr, h);
  if (h)
    RegCloseKey(h);
}

}  // namespace
