// The user settings kept under the program's registry key: "ZudOdo" (last firmware
// file and folder, language), "Line_Set" and the four "PC_File" folders. The "USB" list
// belongs to the USB link (CUsbInUseList). Failures are never reported: a missing key is
// made with defaults.
#pragma once
#include <windows.h>

#include <string>

struct UserSettingsValues {
  std::string strFwPath;    // "Name"
  std::string strFolder;    // "Path": the last firmware folder
  std::string strLanguage;  // "Language": "Chinese", "English", or empty before the first start
};

const int PC_FOLDER_COUNT = 4;
// A folder of up to MAX_PATH - 1 UTF-16 units in UTF-8 (at most three bytes a unit), with its end.
const int PC_FOLDER_BYTES = 3 * MAX_PATH;

class CUserSettings {
public:
  static const char *const KEY_SETTINGS;  // "ZudOdo"
  static const char *const KEY_LINE_SET;  // "Line_Set"
  static const char *const KEY_PC_FILE;   // "PC_File"

  // Reads the three values, or makes the key from the given values on the first start.
  // A stored folder that is gone becomes the documents folder.
  static void Load(UserSettingsValues *pValues);
  // Writes the three values when the key exists.
  static void Save(const UserSettingsValues &values);

  static void LoadLineSetting(int *pnLineSet);
  static void SaveLineSetting(int nLineSet);

  // which 1..4: "File_Path", "AllFile_Path", "Map_Path", "Hex" in folders[which - 1];
  // 0 only makes sure the key exists.
  static void LoadPcFolder(int nWhich, std::string folders[PC_FOLDER_COUNT]);
  static void SavePcFolder(int nWhich, std::string folders[PC_FOLDER_COUNT]);

  static bool IsMissingFolder(const std::string &strPath);
  // Copies a folder into a PC_FOLDER_BYTES buffer; one that does not fit whole is refused
  // (the buffer gets an empty text and the result is false), never cut inside a character.
  static bool StoreFolder(const std::string &strFolder, char *pBuffer);
  static std::string DocumentsFolder();
};
