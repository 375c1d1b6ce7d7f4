/*
 * Saves the device's data as scrambled JSON text and reads such files back. Writing builds a cJSON
 * tree from the global images and the system block, prints it, scrambles the text and hands it to
 * the file store. Reading goes the other way, but parses into a LOAD, a scratch copy; only when
 * the whole file is accepted does Commit move the carried bytes to the globals, so a refused file
 * changes nothing. The key tables serve both directions and so define the file's layout once.
 */
#include "presets/JsonFile.h"

#include <algorithm>
#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "framework/SingleLock.h"
#include "framework/TextConv.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/LockRecord.h"
#include "presets/PresetFileStore.h"

namespace {

// The index is also that of strMaker and strClient in the header, and kCompanyBrand relies on
// "company_brand" being first.
const char *const kCompanyKeys[PRESET_FILE_HEADER::COMPANY_COUNT] = {
    "company_brand", "company_briefing_en", "company_briefing_zh", "company_contacts", "company_name",
    "company_qq",    "company_tel",         "company_web",         "company_weixin"};

// INFO_TEXT is kept in strInfo and INFO_NUMBER in nInfo. INFO_FALSE has no stored value: it is
// written as false, and a read only requires the key to be there.
enum InfoKind { INFO_TEXT, INFO_NUMBER, INFO_FALSE };
struct INFO_KEY {
  const char *pszKey;
  InfoKind kind;
};
// The row number is the index into strInfo and nInfo. A row inserted here shifts kInfoMachineType,
// kInfoUploadTime, the defaults in the constructor and the data_head_data index set there.
const INFO_KEY kInfoKeys[PRESET_FILE_HEADER::INFO_COUNT] = {
    {"data_android_version", INFO_TEXT}, {"data_car_brand", INFO_TEXT},     {"data_car_type", INFO_TEXT},
    {"data_eff_briefing", INFO_TEXT},    {"data_encryption_bool", INFO_FALSE}, {"data_encryption_byte", INFO_NUMBER},
    {"data_group_name", INFO_TEXT},      {"data_group_num", INFO_NUMBER},  {"data_head_data", INFO_NUMBER},
    {"data_ios_version", INFO_TEXT},     {"data_json_version", INFO_TEXT}, {"data_machine_type", INFO_TEXT},
    {"data_mcu_version", INFO_TEXT},     {"data_pc_version", INFO_TEXT},   {"data_upload_time", INFO_TEXT},
    {"data_user_info", INFO_TEXT},       {"data_user_mailbox", INFO_TEXT}, {"data_user_name", INFO_TEXT},
    {"data_user_tel", INFO_TEXT}};
const int kInfoMachineType = 11;
const int kInfoUploadTime = 14;
const int kCompanyBrand = 0;

// Written as the default header and compared when a file is read: a file with another client brand
// or machine type is refused.
const char kClientBrand[] = "20";
const char kMachineType[] = "TK57";
const char kTypeSingle[] = "single";
const char kTypeComplete[] = "complete";

// The system object: its arrays in the order written, and where each lies in the block
// (-1: sixteen zeros written, ignored when read).
struct SYSTEM_KEY {
  const char *pszKey;
  int nOffset;
  int nCount;
};
// The offsets come from offsetof, so they follow SYSTEM_BLOCK when it changes, but the counts are
// bytes typed by hand and must stay within their fields.
const SYSTEM_KEY kSystemKeys[] = {
    {"cur_password_data", (int)offsetof(SYSTEM_BLOCK, cur_password_data), 8},
    {"eff_group_name", -1, 16},
    {"out_led", -1, 16},
    {"pc_source_set", (int)offsetof(SYSTEM_BLOCK, pc_source_set), 8},
    {"sound_delay_field", (int)offsetof(SYSTEM_BLOCK, sound_delay_field), 50},  // modes 0, 1 and a part of 2
    {"system_data", (int)offsetof(SYSTEM_BLOCK, system_data), 8},
    {"system_group_name", -1, 16},
    {"system_spk_type", (int)offsetof(SYSTEM_BLOCK, system_spk_type), 16},
};

// The bytes of an image that a group carries.
const int kNameBytes = KTV_NAME_SIZE;
// The rest of a block is not written to a file, and a load leaves it as it was in memory.
const int kMusicBytes = 112;  // of each 288-byte music block
const int kOutBytes = (int)sizeof(OUT_BLOCK);

// Group 0 is the current image and group g above 0 is g_PresetImage[g - 1].
const int kGroupCount = 1 + KTV_PRESET_COUNT;

// ---- numbers ------------------------------------------------------------------------------

cJSON *ByteArray(const BYTE *p, int n) {
  // cJSON takes ints, so the bytes are widened first. The buffer sets the limit: n must not exceed
  // sizeof(OUT_BLOCK).
  int values[sizeof(OUT_BLOCK)];
  for (int i = 0; i < n; ++i)
    values[i] = p[i];
  return cJSON_CreateIntArray(values, n);
}

cJSON *ZeroArray(int n) {
  // A table row with offset -1 may therefore ask for at most 16 entries.
  static const BYTE kZeros[16] = {};
  return ByteArray(kZeros, n);
}

// Copies the array's first nSize numbers into the field; entries beyond it are ignored.
// 0 when the item is no array, holds fewer than nSize entries (files written here always
// fill their fields: a short array would leave a mixture of old and new bytes) or one of
// those entries is no number or no byte (a damaged 300 must not pass as 44).
int CopyBytes(cJSON *pArray, BYTE *pField, int nSize) {
  // A key that was not found arrives as null and fails here as well.
  if (!cJSON_IsArray(pArray))
    return 0;
  int n = 0;
  for (cJSON *p = pArray->child; p && n < nSize; p = p->next, ++n) {
    if (!cJSON_IsNumber(p) || !(p->valuedouble >= 0 && p->valuedouble <= 255))
      return 0;
    // Bytes before a bad entry are already stored when the function fails, so the field must lie
    // in scratch memory, as the fields of a LOAD do.
    pField[n] = static_cast<BYTE>(p->valueint);
  }
  return n == nSize;
}

// ---- the image ranges a file carries --------------------------------------------------------

void CopyGroupBytes(DEVICE_IMAGE &dst, const DEVICE_IMAGE &src) {
  // These are the ranges that BuildGroup writes and ParseGroup fills; whatever else the image
  // holds keeps the destination's bytes.
  memcpy(dst.szName, src.szName, kNameBytes);
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    memcpy(&dst.music[i], &src.music[i], kMusicBytes);
  memcpy(dst.out, src.out, sizeof(dst.out));
}

void CopySystemBytes(SYSTEM_BLOCK &dst, const SYSTEM_BLOCK &src) {
  for (const SYSTEM_KEY &k : kSystemKeys) {
    if (k.nOffset >= 0)
      memcpy(reinterpret_cast<BYTE *>(&dst) + k.nOffset, reinterpret_cast<const BYTE *>(&src) + k.nOffset,
             (size_t)k.nCount);
  }
}

// Files hold GBK text and memory holds UTF-8. The item must already be known to be a string, since
// valuestring is read without a check.
CString TextOf(cJSON *pItem) { return GbkToUtf8(pItem->valuestring); }

}  // namespace

// Scratch copies of everything a read may change.
struct CJsonFile::LOAD {
  DEVICE_IMAGE cur;
  DEVICE_IMAGE presets[KTV_PRESET_COUNT];
  SYSTEM_BLOCK sys;
  int nGroups = 0;  // groups of a complete file (presets 1 .. nGroups-1 change)
  int bLocked = 0;
  CString strPassword;
  PRESET_FILE_HEADER header;
};

// Sets the header that is saved until a file has been read; Commit then replaces it, and later
// saves carry the header of the loaded file.
CJsonFile::CJsonFile() {
  static const char *const kMaker[PRESET_FILE_HEADER::COMPANY_COUNT] = {
      "TK57", "KTV digital audio processor", "KTV数字音频处理器", "000-00000000", "TK57 Audio",
      "QQ",   "000-00000000",                "http://www.example.com", "WEIXIN"};
  static const char *const kClient[PRESET_FILE_HEADER::COMPANY_COUNT] = {
      kClientBrand, "Client brand", "Client brand", "000-00000000", "Client brand",
      "QQ",         "000-00000000", "http://www.example.com", "WEIXIN"};
  for (int i = 0; i < PRESET_FILE_HEADER::COMPANY_COUNT; ++i) {
    m_Header.strMaker[i] = kMaker[i];
    m_Header.strClient[i] = kClient[i];
  }
  // In the order of kInfoKeys. The places of numbers and of the false value stay empty because
  // their text is not used, and BuildHeader fills in the upload time.
  static const char *const kInfo[PRESET_FILE_HEADER::INFO_COUNT] = {
      "1.0.0", "2016-02-30", "Sedan", "木吉他", "", "", "Share", "", "", "1.0.0", "ZEB-JSON_V1.00",
      kMachineType, "V1.00", "V1.00", "", "User", "", "User", "000-00000000"};
  for (int i = 0; i < PRESET_FILE_HEADER::INFO_COUNT; ++i) {
    m_Header.strInfo[i] = kInfo[i];
    m_Header.nInfo[i] = 0;
  }
  m_Header.nInfo[8] = 94;  // data_head_data
  m_Header.strFileType = kTypeSingle;
}

CJsonFile::~CJsonFile() = default;

// XORs each byte with its position in its block, modulo 256. Doing it twice restores the data, so
// the same call serves writing and reading, provided m_nBlockSize is the same for both. A block
// size of 0 or less makes the whole text one block.
void CJsonFile::ScrambleByPosition(BYTE *pData, size_t nLength, int nBlockSize) {
  const size_t nBlock = nBlockSize > 0 ? (size_t)nBlockSize : nLength;
  for (size_t nStart = 0; nStart < nLength; nStart += nBlock) {
    // The last block may be short: 10 bytes in blocks of 4 run over 0 to 3, 4 to 7 and 8 to 9, and
    // the position restarts at 0 in each.
    const size_t nEnd = nLength - nStart < nBlock ? nLength : nStart + nBlock;
    for (size_t i = nStart; i < nEnd; ++i)
      pData[i] ^= static_cast<BYTE>((i - nStart) & 0xFF);
  }
}

// ---- writing ------------------------------------------------------------------------------

int CJsonFile::WriteSingleFile(const char *, DEVICE_IMAGE *, const char *pszPath) {
  // The unnamed parameters are not used: the data come from the globals, and only the path
  // matters.
  cJSON *pRoot = cJSON_CreateObject();
  BuildSingle(pRoot);
  return WriteTree(pRoot, pszPath);
}

int CJsonFile::WriteCompleteFile(const char *pszPath) {
  cJSON *pRoot = cJSON_CreateObject();
  BuildComplete(pRoot);
  return WriteTree(pRoot, pszPath);
}

// Takes over pRoot and deletes it on every path, so callers must not touch the tree afterwards.
int CJsonFile::WriteTree(cJSON *pRoot, const char *pszPath) {
  char *pszText = cJSON_Print(pRoot);
  cJSON_Delete(pRoot);
  if (!pszText)
    return 0;
  // The length has to be taken before scrambling, which can produce zero bytes: a space, 32, at
  // position 32 becomes 0.
  const size_t n = strlen(pszText);
  BYTE *p = reinterpret_cast<BYTE *>(pszText);
  ScrambleByPosition(p, n, m_nBlockSize);
  // A store set in m_pStore comes first. Otherwise a disk store is created at the first use and
  // kept for later reads and writes.
  if (!m_pStore && !m_pDiskStore)
    m_pDiskStore.reset(new CPresetFileStore);
  CPresetFileStore *pStore = m_pStore ? m_pStore : m_pDiskStore.get();
  const BOOL bOk = pszPath && pStore->Replace(pszPath, p, n);
  cJSON_free(pszText);
  return bOk ? 1 : 0;
}

CString CJsonFile::UploadTime() const {
  // A pinned time replaces the clock, which makes the written text repeatable.
  if (!m_strPinnedTime.IsEmpty())
    return m_strPinnedTime;
  const time_t now = time(nullptr);
  const struct tm *t = localtime(&now);
  if (!t)
    return CString();
  // localtime counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
  return FormatUploadTime(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
}

CString CJsonFile::FormatUploadTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
  CString s;
  // Gives, for example, "2024-01-05 09:03:07".
  s.Format("%4d-%02d-%02d %02d:%02d:%02d", nYear, nMonth, nDay, nHour, nMinute, nSecond);
  return s;
}

// Adds the maker, client and information objects. Texts go from UTF-8 to GBK, which TextOf undoes
// when reading.
void CJsonFile::BuildHeader(cJSON *pRoot) {
  cJSON *pMaker = cJSON_CreateObject();
  cJSON *pClient = cJSON_CreateObject();
  for (int i = 0; i < PRESET_FILE_HEADER::COMPANY_COUNT; ++i) {
    cJSON_AddItemToObject(pMaker, kCompanyKeys[i], cJSON_CreateString(Utf8ToGbk(m_Header.strMaker[i]).c_str()));
    cJSON_AddItemToObject(pClient, kCompanyKeys[i], cJSON_CreateString(Utf8ToGbk(m_Header.strClient[i]).c_str()));
  }
  cJSON_AddItemToObject(pRoot, "zeb", pMaker);
  cJSON_AddItemToObject(pRoot, "client", pClient);
  // Stored in m_Header itself, so the header in memory shows the time of the latest save.
  m_Header.strInfo[kInfoUploadTime] = UploadTime();
  cJSON *pInfo = cJSON_CreateObject();
  for (int i = 0; i < PRESET_FILE_HEADER::INFO_COUNT; ++i) {
    cJSON *pValue = nullptr;
    switch (kInfoKeys[i].kind) {
      case INFO_FALSE: pValue = cJSON_CreateFalse(); break;
      case INFO_NUMBER: pValue = cJSON_CreateNumber(m_Header.nInfo[i]); break;
      default: pValue = cJSON_CreateString(Utf8ToGbk(m_Header.strInfo[i]).c_str()); break;
    }
    cJSON_AddItemToObject(pInfo, kInfoKeys[i].pszKey, pValue);
  }
  cJSON_AddItemToObject(pRoot, "data_info", pInfo);
}

// Walks the same table as ParseSystem, so every key required there is written here. The returned
// object belongs to the caller until it is added to a tree.
cJSON *CJsonFile::BuildSystem() const {
  cJSON *pSystem = cJSON_CreateObject();
  const BYTE *pBlock = reinterpret_cast<const BYTE *>(&g_SysBlock);
  for (const SYSTEM_KEY &k : kSystemKeys) {
    cJSON *pArray = k.nOffset < 0 ? ZeroArray(k.nCount) : ByteArray(pBlock + k.nOffset, k.nCount);
    cJSON_AddItemToObject(pSystem, k.pszKey, pArray);
  }
  return pSystem;
}

// The arrays sit one level deeper than their names suggest, as "music" inside "music" and "output"
// inside "output"; ParseGroup looks them up by the same nesting.
cJSON *CJsonFile::BuildGroup(const DEVICE_IMAGE &image) {
  cJSON *pGroup = cJSON_CreateObject();
  cJSON_AddItemToObject(pGroup, "group_name", ByteArray(reinterpret_cast<const BYTE *>(image.szName), kNameBytes));
  cJSON *pMusic = cJSON_CreateArray();
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    cJSON_AddItemToArray(pMusic, ByteArray(reinterpret_cast<const BYTE *>(&image.music[i]), kMusicBytes));
  cJSON *pMusicObj = cJSON_CreateObject();
  cJSON_AddItemToObject(pMusicObj, "music", pMusic);
  cJSON_AddItemToObject(pGroup, "music", pMusicObj);
  cJSON *pOut = cJSON_CreateArray();
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    cJSON_AddItemToArray(pOut, ByteArray(reinterpret_cast<const BYTE *>(&image.out[i]), kOutBytes));
  cJSON *pOutObj = cJSON_CreateObject();
  cJSON_AddItemToObject(pOutObj, "output", pOut);
  cJSON_AddItemToObject(pGroup, "output", pOutObj);
  return pGroup;
}

// The current image with the lock step: the record is set in the image, the outputs go
// into the file scrambled from a copy, so the image stays plain.
cJSON *CJsonFile::BuildCurrentImageGroup() {
  std::unique_ptr<DEVICE_IMAGE> pCopy(new DEVICE_IMAGE);
  {
    // The lock covers both setting the record and taking the copy, so the copy holds one
    // consistent state. Building the JSON needs no lock, since it works on the copy.
    CSingleLock lock(&g_csSend, TRUE);
    LOCK_ITEM &rec = g_CurImage.out[0].lock;
    if (g_bDataLocked)
      SetLockRecord(g_CurImage, KTV_LOCK_MARKER_ON, rec.byLinked, g_strLockPassword);
    else
      rec.byMarker = KTV_LOCK_MARKER_OFF;
    *pCopy = g_CurImage;
  }
  // Scrambling comes after the record is set, because LockStep unscrambles the outputs before it
  // takes the password from them.
  if (g_bDataLocked)
    XorOutputBlocks(*pCopy);
  return BuildGroup(*pCopy);
}

int CJsonFile::BuildSingle(cJSON *pRoot) {
  BuildHeader(pRoot);
  cJSON *pData = BuildCurrentImageGroup();
  // In a single file the system object lies inside "data"; a complete file has it at the top
  // level, because "data" is an array there.
  cJSON_AddItemToObject(pData, "system", BuildSystem());
  cJSON_AddItemToObject(pRoot, "data", pData);
  cJSON_AddItemToObject(pRoot, "fileType", cJSON_CreateString(kTypeSingle));
  return 1;
}

int CJsonFile::BuildComplete(cJSON *pRoot) {
  BuildHeader(pRoot);
  cJSON_AddItemToObject(pRoot, "fileType", cJSON_CreateString(kTypeComplete));
  cJSON_AddItemToObject(pRoot, "system", BuildSystem());
  cJSON *pArray = cJSON_CreateArray();
  // The order of the array is the only thing that tells the groups apart, so the current image
  // must go first.
  for (int g = 0; g < kGroupCount; ++g)
    BuildGroups(pArray, g);
  cJSON_AddItemToObject(pRoot, "data", pArray);
  return 1;
}

void CJsonFile::BuildGroups(cJSON *pArray, int nGroup) {
  // Only the current image goes through the lock step; presets are written as they are in memory.
  cJSON_AddItemToArray(pArray, nGroup == 0 ? BuildCurrentImageGroup() : BuildGroup(g_PresetImage[nGroup - 1]));
}

// ---- reading ------------------------------------------------------------------------------

int CJsonFile::ReadSingleFile(const char *, DEVICE_IMAGE *, const char *pszPath) { return ReadPath(pszPath, FALSE); }

int CJsonFile::ReadCompleteFile(const char *pszPath) { return ReadPath(pszPath, TRUE); }

int CJsonFile::ReadPath(const char *pszPath, BOOL bComplete) {
  if (!pszPath)
    return 0;
  if (!m_pStore && !m_pDiskStore)
    m_pDiskStore.reset(new CPresetFileStore);
  CPresetFileStore *pStore = m_pStore ? m_pStore : m_pDiskStore.get();
  std::vector<BYTE> data;
  if (!pStore->ReadAll(pszPath, MAX_FILE_SIZE, data))
    return 0;
  return ReadFileBytes(data.data(), data.size(), bComplete);
}

int CJsonFile::ReadFileBytes(const BYTE *pData, size_t nLength, BOOL bComplete) {
  // The size is checked here as well as in ReadPath, since bytes can be handed in without a file.
  if (!pData || nLength == 0 || nLength > MAX_FILE_SIZE)
    return 0;
  // Unscrambling works on a copy, so the caller's bytes stay as they are.
  std::vector<BYTE> text(pData, pData + nLength);
  ScrambleByPosition(text.data(), nLength, m_nBlockSize);
  // The text ends at its first zero byte, as a C string would: what follows is not read.
  const size_t nText = static_cast<size_t>(std::find(text.begin(), text.end(), 0) - text.begin());
  cJSON *pRoot = cJSON_ParseWithLength(reinterpret_cast<const char *>(text.data()), nText);
  if (!pRoot)
    return 0;
  std::unique_ptr<LOAD> pLoad(new LOAD);
  {
    // The scratch copy starts from the live data, so bytes that a file does not carry hold real
    // values. The lock is released during parsing; Commit takes it again and copies only the
    // carried ranges, so changes made meanwhile to other bytes survive.
    CSingleLock lock(&g_csSend, TRUE);
    pLoad->cur = g_CurImage;
    for (int i = 0; i < KTV_PRESET_COUNT; ++i)
      pLoad->presets[i] = g_PresetImage[i];
    pLoad->sys = g_SysBlock;
  }
  const int nResult = bComplete ? ParseComplete(pRoot, *pLoad) : ParseSingle(pRoot, *pLoad);
  // The tree can go before Commit, which needs only what the parser placed in the LOAD.
  cJSON_Delete(pRoot);
  if (nResult)
    Commit(*pLoad, bComplete);
  return nResult;
}

// Every key of the tables must be present with its expected type, otherwise the file is refused.
// Whether the brand and types fit is left to ParseSingle and ParseComplete.
int CJsonFile::ParseHeader(cJSON *pRoot, PRESET_FILE_HEADER &header) {
  cJSON *pMaker = cJSON_GetObjectItem(pRoot, "zeb");
  cJSON *pClient = cJSON_GetObjectItem(pRoot, "client");
  cJSON *pInfo = cJSON_GetObjectItem(pRoot, "data_info");
  cJSON *pType = cJSON_GetObjectItem(pRoot, "fileType");
  if (!cJSON_IsObject(pMaker) || !cJSON_IsObject(pClient) || !cJSON_IsObject(pInfo) || !cJSON_IsString(pType))
    return 0;
  for (int i = 0; i < PRESET_FILE_HEADER::COMPANY_COUNT; ++i) {
    cJSON *pM = cJSON_GetObjectItem(pMaker, kCompanyKeys[i]);
    cJSON *pC = cJSON_GetObjectItem(pClient, kCompanyKeys[i]);
    if (!cJSON_IsString(pM) || !cJSON_IsString(pC))
      return 0;
    header.strMaker[i] = TextOf(pM);
    header.strClient[i] = TextOf(pC);
  }
  for (int i = 0; i < PRESET_FILE_HEADER::INFO_COUNT; ++i) {
    cJSON *pValue = cJSON_GetObjectItem(pInfo, kInfoKeys[i].pszKey);
    // For an INFO_FALSE key this is the only test; its value is not looked at.
    if (!pValue)
      return 0;
    if (kInfoKeys[i].kind == INFO_NUMBER) {
      if (!cJSON_IsNumber(pValue))
        return 0;
      header.nInfo[i] = pValue->valueint;
    } else if (kInfoKeys[i].kind == INFO_TEXT) {
      if (!cJSON_IsString(pValue))
        return 0;
      header.strInfo[i] = TextOf(pValue);
    }
  }
  header.strFileType = TextOf(pType);
  return 1;
}

int CJsonFile::ParseSystem(cJSON *pSystem, SYSTEM_BLOCK &sys) {
  if (!cJSON_IsObject(pSystem))
    return 0;
  for (const SYSTEM_KEY &k : kSystemKeys) {
    cJSON *pArray = cJSON_GetObjectItem(pSystem, k.pszKey);
    // Keys whose content is ignored must still be present.
    if (!pArray)
      return 0;
    if (k.nOffset >= 0 && !CopyBytes(pArray, reinterpret_cast<BYTE *>(&sys) + k.nOffset, k.nCount))
      return 0;
  }
  return 1;
}

// Every music and output array must be there, each with all its bytes.
int CJsonFile::ParseGroup(cJSON *pGroup, DEVICE_IMAGE &image) {
  if (!cJSON_IsObject(pGroup))
    return 0;
  cJSON *pName = cJSON_GetObjectItem(pGroup, "group_name");
  // cJSON's lookup in a null object gives null, so a missing outer object is caught by the array
  // test below.
  cJSON *pMusic = cJSON_GetObjectItem(cJSON_GetObjectItem(pGroup, "music"), "music");
  cJSON *pOut = cJSON_GetObjectItem(cJSON_GetObjectItem(pGroup, "output"), "output");
  if (!CopyBytes(pName, reinterpret_cast<BYTE *>(image.szName), kNameBytes) || !cJSON_IsArray(pMusic) ||
      !cJSON_IsArray(pOut))
    return 0;
  // Counts the accepted blocks. Extra entries in the file are ignored, while too few leave i below
  // the count and refuse the group.
  int i = 0;
  for (cJSON *p = pMusic->child; p && i < KTV_MUSIC_COUNT; p = p->next, ++i) {
    if (!CopyBytes(p, reinterpret_cast<BYTE *>(&image.music[i]), kMusicBytes))
      return 0;
  }
  if (i < KTV_MUSIC_COUNT)
    return 0;
  i = 0;
  for (cJSON *p = pOut->child; p && i < KTV_OUT_COUNT; p = p->next, ++i) {
    if (!CopyBytes(p, reinterpret_cast<BYTE *>(&image.out[i]), kOutBytes))
      return 0;
  }
  return i == KTV_OUT_COUNT;
}

// The current data of a file: only '!' locks; locked outputs are unscrambled. The
// password is taken here, before anything can be sent.
int CJsonFile::LockStep(LOAD &load) {
  // The marker is read before the outputs are unscrambled, because it decides whether they are
  // scrambled at all.
  load.bLocked = IsLockingMarker(load.cur.out[0].lock.byMarker) ? 1 : 0;
  if (!load.bLocked)
    return 1;
  // Must come before GetLockPassword, which would otherwise read the password from scrambled
  // outputs.
  XorOutputBlocks(load.cur);
  load.strPassword = GetLockPassword(load.cur);
  return 1;
}

// Reads a file that holds only the current data; a complete file is refused by its "fileType". A
// failure may leave the LOAD half filled, which does no harm because it is then thrown away.
int CJsonFile::ParseSingle(cJSON *pRoot, LOAD &load) {
  if (!ParseHeader(pRoot, load.header))
    return 0;
  const PRESET_FILE_HEADER &h = load.header;
  if (h.strClient[kCompanyBrand] != kClientBrand || h.strInfo[kInfoMachineType] != kMachineType ||
      h.strFileType != kTypeSingle)
    return 0;
  cJSON *pData = cJSON_GetObjectItem(pRoot, "data");
  if (!ParseGroup(pData, load.cur) || !ParseSystem(cJSON_GetObjectItem(pData, "system"), load.sys))
    return 0;
  // Last, because it needs the outputs that ParseGroup has filled in.
  return LockStep(load);
}

int CJsonFile::ParseComplete(cJSON *pRoot, LOAD &load) {
  if (!ParseHeader(pRoot, load.header))
    return 0;
  const PRESET_FILE_HEADER &h = load.header;
  if (h.strClient[kCompanyBrand] != kClientBrand || h.strInfo[kInfoMachineType] != kMachineType ||
      h.strFileType != kTypeComplete)
    return 0;
  if (!ParseSystem(cJSON_GetObjectItem(pRoot, "system"), load.sys))
    return 0;
  cJSON *pArray = cJSON_GetObjectItem(pRoot, "data");
  if (!cJSON_IsArray(pArray))
    return 0;
  const int nSize = cJSON_GetArraySize(pArray);
  if (nSize < 1)
    return 0;  // without the current data there is no lock step
  // A file may hold fewer groups than there are presets: with 3 groups the current data and
  // presets 1 and 2 are replaced and the others stay. Groups beyond kGroupCount are ignored.
  load.nGroups = nSize < kGroupCount ? nSize : kGroupCount;
  for (int g = 0; g < load.nGroups; ++g) {
    if (!ParseGroups(pArray, g, load))
      return 0;
  }
  return 1;
}

int CJsonFile::ParseGroups(cJSON *pArray, int nGroup, LOAD &load) {
  // A missing group comes back as null, which ParseGroup refuses.
  cJSON *pGroup = cJSON_GetArrayItem(pArray, nGroup);
  if (nGroup > 0)
    return ParseGroup(pGroup, load.presets[nGroup - 1]);
  // The lock step runs only once the whole group has been read.
  return ParseGroup(pGroup, load.cur) && LockStep(load);
}

// Everything is replaced under one hold of g_csSend, so code that takes the same lock sees either
// the old data or the new, not a mixture. Nothing in here can fail halfway, as all checks were
// made on the LOAD.
void CJsonFile::Commit(const LOAD &load, BOOL bComplete) {
  CSingleLock lock(&g_csSend, TRUE);
  CopyGroupBytes(g_CurImage, load.cur);
  if (bComplete) {
    // Starts at 1 because group 0 is the current image copied above; with one group in the file no
    // preset changes.
    for (int g = 1; g < load.nGroups; ++g)
      CopyGroupBytes(g_PresetImage[g - 1], load.presets[g - 1]);
  }
  CopySystemBytes(g_SysBlock, load.sys);
  g_bDataLocked = load.bLocked;
  // A file without the lock leaves the earlier password text in place.
  if (load.bLocked)
    g_strLockPassword = load.strPassword;
  m_Header = load.header;
  // Changes pending for the replaced data must not reach the processor over the new.
  g_bSendGroupName = 0;
  g_bSendSystemData = 0;
  g_bSendSourceSet = 0;
  // The channel object is optional; where it is set, its change marks are cleared for the same
  // reason as the send flags.
  if (m_pChannels)
    m_pChannels->SetAllChanged(FALSE);
}
