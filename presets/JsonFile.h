// CJsonFile: the PC preset files. A "single" file (.jssh) holds the current data, a
// "complete" file (.jsah) the current data and the six stored presets; both carry the
// system data and three header blocks, as cJSON's formatted text scrambled by position.
// The header values pass from the last file read into every file written.
//
// A read checks the whole file into scratch copies and changes nothing unless the file is
// accepted; then the image, the stored presets, the system block, the lock state and the
// header values change together under g_csSend. A write goes to a temporary file beside
// the target and replaces it only when every byte was written.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/DataDefine.h"

class CKTV_Data;
class CPresetFileStore;
struct cJSON;

// The header blocks of a file ("zeb", "client", "data_info") and its file type.
struct PRESET_FILE_HEADER {
  enum { COMPANY_COUNT = 9, INFO_COUNT = 19 };
  CString strMaker[COMPANY_COUNT];
  CString strClient[COMPANY_COUNT];
  CString strInfo[INFO_COUNT];  // the text members of "data_info"
  int nInfo[INFO_COUNT];        // its number members
  CString strFileType;
};

class CJsonFile {
public:
  CJsonFile();
  ~CJsonFile();
  CJsonFile(const CJsonFile &) = delete;
  CJsonFile &operator=(const CJsonFile &) = delete;

  // 1 written / read and accepted, 0 otherwise. The single-file operations work on the
  // shared data; the version text and image arguments are the caller's habit only.
  int WriteSingleFile(const char *pszDevVersion, DEVICE_IMAGE *pImage, const char *pszPath);
  int ReadSingleFile(const char *pszDevVersion, DEVICE_IMAGE *pImage, const char *pszPath);
  int WriteCompleteFile(const char *pszPath);
  int ReadCompleteFile(const char *pszPath);

  // A file's bytes as they lie on disk, read as a single or a complete file.
  int ReadFileBytes(const BYTE *pData, size_t nLength, BOOL bComplete);

  // The file layer (null: the disk). Not owned.
  void SetFileStore(CPresetFileStore *pStore) { m_pStore = pStore; }
  // Channel objects whose pending changes an accepted read drops (they belong to the
  // data it replaces). Not owned; may be null.
  void SetChannelData(CKTV_Data *pData) { m_pChannels = pData; }
  // A fixed upload time for the files written (empty: the local time of writing).
  void SetUploadTime(const char *pszTime) { m_strPinnedTime = pszTime ? pszTime : ""; }

  const PRESET_FILE_HEADER &Header() const { return m_Header; }

  // Position scrambling: byte k XOR (k mod 256), worked through in blocks.
  static void ScrambleByPosition(BYTE *pData, size_t nLength, int nBlockSize);
  // "2024-03-07 09:05:03"
  static CString FormatUploadTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);
  // Files above this size are refused before they are read (a real one is ~150 KB).
  static const size_t MAX_FILE_SIZE = 4 * 1024 * 1024;

private:
  struct LOAD;

  // Writing.
  int WriteTree(cJSON *pRoot, const char *pszPath);
  int BuildSingle(cJSON *pRoot);
  int BuildComplete(cJSON *pRoot);
  void BuildGroups(cJSON *pArray, int nGroup);
  void BuildHeader(cJSON *pRoot);
  cJSON *BuildSystem() const;
  cJSON *BuildCurrentImageGroup();
  static cJSON *BuildGroup(const DEVICE_IMAGE &image);
  CString UploadTime() const;

  // Reading.
  int ReadPath(const char *pszPath, BOOL bComplete);
  int ParseSingle(cJSON *pRoot, LOAD &load);
  int ParseComplete(cJSON *pRoot, LOAD &load);
  int ParseGroups(cJSON *pArray, int nGroup, LOAD &load);
  static int ParseHeader(cJSON *pRoot, PRESET_FILE_HEADER &header);
  static int ParseSystem(cJSON *pSystem, SYSTEM_BLOCK &sys);
  static int ParseGroup(cJSON *pGroup, DEVICE_IMAGE &image);
  static int LockStep(LOAD &load);
  void Commit(const LOAD &load, BOOL bComplete);

  PRESET_FILE_HEADER m_Header;
  int m_nBlockSize = 0x8000;
  CPresetFileStore *m_pStore = nullptr;
  std::unique_ptr<CPresetFileStore> m_pDiskStore;
  CKTV_Data *m_pChannels = nullptr;
  CString m_strPinnedTime;
};
