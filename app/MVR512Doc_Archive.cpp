// The document's four binary archive formats. Readers take the whole file into scratch
// first and change the program's data only once every byte has arrived, so a short file
// (an end-of-file exception from the archive) leaves everything as it was.
#include "app/MVR512Doc.h"

#include <cstring>
#include <memory>

#include "framework/Archive.h"
#include "model/DataDefine.h"

namespace {

const char kAllPresetsMarker[] = "MVR5120_ALLFile_2.0";
const char kSinglePresetMarker[] = "MVR5120_File_2.0";
const char kOutputMapMarker[] = "MVR5120_Map";
const char kModeFileMarker[] = "Mode_File";

// The all-presets file keeps the first bytes of the image and two single bytes plain.
const int kPlainEnd = 2024;
const int kPlainByteA = 2312;
const int kPlainByteB = 2313;
const int kSystemBytes = 31;
const int kDelayModes = 4;
const int kDelayModeBytes = 24;
const int kMapSpeakerBytes = 16;
const int kMapRecordBytes = 8;

BOOL ReadMarker(CArchive &ar, const char *pszMarker) {
  CString strMarker;
  ar >> strMarker;
  return strMarker == pszMarker;
}

void ReadBytes(CArchive &ar, void *pBuf, UINT nCount) {
  // A short read is the archive's end of file: raise it as its typed reads do.
  if (ar.Read(pBuf, nCount) != nCount)
    throw CArchiveException(CArchiveException::endOfFile, CString());
}

bool IsAlwaysPlain(int nOffset, bool bPlainHead) {
  if (nOffset == kPlainByteA || nOffset == kPlainByteB)
    return true;
  return bPlainHead && nOffset < kPlainEnd;
}

// Scrambles or unscrambles the image's locked range in place (the same operation).
void XorLockedRange(BYTE *pImage, bool bPlainHead) {
  for (int i = 0; i < KTV_IMAGE_SIZE; ++i) {
    if (!IsAlwaysPlain(i, bPlainHead))
      pImage[i] ^= KTV_LOCK_XOR;
  }
}

// Puts the lock marker and the password's first six bytes into the current image.
void StampLockRecord() {
  BYTE byField[16] = {};
  // A password the field cannot take leaves it zero; the routine says why.
  StringToFixed(byField, sizeof byField, g_strLockPassword);
  BYTE *pImage = reinterpret_cast<BYTE *>(&g_CurImage);
  pImage[KTV_IMG_LOCK] = KTV_LOCK_MARKER_ON;
  memcpy(pImage + KTV_IMG_LOCK + 2, byField, KTV_LOCK_PASSWORD_LEN);
}

void WriteImage(CArchive &ar, bool bLocked, bool bPlainHead) {
  BYTE *pImage = reinterpret_cast<BYTE *>(&g_CurImage);
  if (bLocked) {
    StampLockRecord();
    BYTE byOut[KTV_IMAGE_SIZE];
    memcpy(byOut, pImage, sizeof byOut);
    XorLockedRange(byOut, bPlainHead);
    ar.Write(byOut, sizeof byOut);
  } else {
    pImage[KTV_IMG_LOCK] = KTV_LOCK_MARKER_OFF;
    ar.Write(pImage, KTV_IMAGE_SIZE);
  }
}

// The 31 system bytes of the all-presets file, as pointers into the system block in file
// order (source byte 0 twice: on reading the second copy stays).
void SystemBytePlaces(SYSTEM_BLOCK &sys, BYTE *pPlaces[kSystemBytes]) {
  BYTE *src = sys.pc_source_set;
  BYTE *data = sys.system_data;
  BYTE *const head[] = {&src[0],  &data[2], &data[0], &data[1], &src[1], &data[3], &src[0], &src[3],
                        &src[4],  &src[5],  &src[6],  &src[7],  &data[4], &data[5], &data[6]};
  int n = 0;
  for (BYTE *p : head)
    pPlaces[n++] = p;
  for (int i = 0; i < kMapSpeakerBytes; ++i)
    pPlaces[n++] = &sys.system_spk_type[i];
}

// Puts the current source back where the layout mode says the stored one cannot stand.
void CorrectInputSource() {
  BYTE &bySource = g_SysBlock.pc_source_set[0];
  const BYTE bySubstitute = static_cast<BYTE>(g_nCurSource);
  switch (g_SysBlock.pc_source_set[2]) {
  case 0:
    if (bySource == 0 || bySource == 2)
      bySource = bySubstitute;
    break;
  case 1:
    if (bySource == 0)
      bySource = bySubstitute;
    break;
  case 2:
    if (bySource == 2)
      bySource = bySubstitute;
    break;
  default:
    break;
  }
}

struct AllPresetsFile {
  DEVICE_IMAGE presets[KTV_PRESET_COUNT];
  DEVICE_IMAGE current;
  BYTE system[kSystemBytes];
};

}  // namespace

BOOL CMVR512Doc::ArchiveAllPresets(CArchive &ar) {
  if (ar.IsStoring()) {
    ar << CString(kAllPresetsMarker);
    ar.Write(g_PresetImage, sizeof g_PresetImage);
    m_KtvData.SaveTargetsToImage();
    WriteImage(ar, g_bDataLocked != 0, true);
    BYTE *pPlaces[kSystemBytes];
    SystemBytePlaces(g_SysBlock, pPlaces);
    for (BYTE *p : pPlaces)
      ar << *p;
    return TRUE;
  }
  if (!ReadMarker(ar, kAllPresetsMarker))
    return FALSE;
  std::unique_ptr<AllPresetsFile> file(new AllPresetsFile);
  ReadBytes(ar, file->presets, sizeof file->presets);
  ReadBytes(ar, &file->current, sizeof file->current);
  ReadBytes(ar, file->system, sizeof file->system);

  BYTE *pCurrent = reinterpret_cast<BYTE *>(&file->current);
  const bool bLocked = pCurrent[KTV_IMG_LOCK] != KTV_LOCK_MARKER_OFF;
  if (bLocked)
    XorLockedRange(pCurrent, true);
  memcpy(g_PresetImage, file->presets, sizeof g_PresetImage);
  g_CurImage = file->current;
  g_bDataLocked = bLocked ? 1 : 0;
  BYTE *pPlaces[kSystemBytes];
  SystemBytePlaces(g_SysBlock, pPlaces);
  for (int i = 0; i < kSystemBytes; ++i)
    *pPlaces[i] = file->system[i];
  m_KtvData.LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
  CorrectInputSource();
  return TRUE;
}

BOOL CMVR512Doc::ArchiveSinglePreset(CArchive &ar) {
  if (ar.IsStoring()) {
    ar << CString(kSinglePresetMarker);
    m_KtvData.SaveTargetsToImage();
    WriteImage(ar, g_bDataLocked == 1, false);
    return TRUE;
  }
  if (!ReadMarker(ar, kSinglePresetMarker))
    return FALSE;
  std::unique_ptr<DEVICE_IMAGE> image(new DEVICE_IMAGE);
  ReadBytes(ar, image.get(), sizeof(DEVICE_IMAGE));
  BYTE *pImage = reinterpret_cast<BYTE *>(image.get());
  const bool bLocked = pImage[KTV_IMG_LOCK] != KTV_LOCK_MARKER_OFF;
  if (bLocked)
    XorLockedRange(pImage, false);
  g_CurImage = *image;
  g_bDataLocked = bLocked ? 1 : 0;
  EnforceTweeterHighPass();
  m_KtvData.LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), -1);
  return TRUE;
}

BOOL CMVR512Doc::ArchiveModeFile(CArchive &ar) {
  BYTE *pDelays = g_SysBlock.sound_delay_field;
  if (ar.IsStoring()) {
    const BYTE byMode = pDelays[96];
    if (byMode >= kDelayModes)
      return FALSE;  // no such mode to write
    ar << CString(kModeFileMarker);
    ar << byMode;
    ar.Write(pDelays + kDelayModeBytes * byMode, kDelayModeBytes);
    return TRUE;
  }
  if (!ReadMarker(ar, kModeFileMarker))
    return FALSE;
  BYTE byMode = 0;
  ar >> byMode;
  // The system block holds four delay modes; a larger number names none of them.
  if (byMode >= kDelayModes)
    return FALSE;
  BYTE byDelays[kDelayModeBytes];
  ReadBytes(ar, byDelays, sizeof byDelays);
  pDelays[97] = byMode;
  memcpy(pDelays + kDelayModeBytes * byMode, byDelays, sizeof byDelays);
  return TRUE;
}

BOOL CMVR512Doc::ArchiveOutputMap(CArchive &ar) {
  if (ar.IsStoring()) {
    ar << CString(kOutputMapMarker);
    ar.Write(g_SysBlock.system_spk_type, kMapSpeakerBytes);
    m_KtvData.ExportCrossoverTable();
    for (const XOVER_ITEM &x : g_XoverTable) {
      // The file keeps the slope before the family.
      ar << x.wHpfFreq << x.byHpfSlope << x.byHpfFamily;
      ar << x.wLpfFreq << x.byLpfSlope << x.byLpfFamily;
    }
    return TRUE;
  }
  if (!ReadMarker(ar, kOutputMapMarker))
    return FALSE;
  BYTE bySpeakers[kMapSpeakerBytes];
  ReadBytes(ar, bySpeakers, sizeof bySpeakers);
  XOVER_ITEM table[KTV_OUT_COUNT];
  for (XOVER_ITEM &x : table) {
    WORD wHpf = 0, wLpf = 0;
    BYTE byHpfSlope = 0, byHpfFamily = 0, byLpfSlope = 0, byLpfFamily = 0;
    ar >> wHpf >> byHpfSlope >> byHpfFamily >> wLpf >> byLpfSlope >> byLpfFamily;
    x = XOVER_ITEM{wHpf, byHpfFamily, byHpfSlope, wLpf, byLpfFamily, byLpfSlope};
  }
  memcpy(g_SysBlock.system_spk_type, bySpeakers, sizeof bySpeakers);
  memcpy(g_XoverTable, table, sizeof table);
  return TRUE;
}
