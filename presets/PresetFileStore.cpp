/*
 * Reads a whole preset file into memory and replaces one by way of a temporary file. Replace
 * writes and closes the temporary file, then moves it over the target; on a failure it removes the
 * temporary file instead. OpenForWrite and MoveOver are virtual, so a derived class can stand in
 * for either step.
 */
#include "presets/PresetFileStore.h"

#include <cstdio>
#include <memory>

#include "framework/File.h"
#include "framework/FileException.h"
#include "framework/String.h"

#ifdef _WIN32
#include <windows.h>

#include "framework/TextConv.h"
#else
#include <sys/stat.h>
#endif

BOOL CPresetFileStore::ReadAll(const char *pszPath, size_t nMaxSize, std::vector<BYTE> &data) {
  data.clear();
  CFile file;
  if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
    return FALSE;
  try {
    const uint64_t nLength = file.GetLength();
    // The size is tested before the buffer is allocated. An empty file passes and gives empty
    // data.
    if (nLength > nMaxSize)
      return FALSE;
    data.resize(static_cast<size_t>(nLength));
    if (nLength > 0 && file.Read(data.data(), static_cast<UINT>(nLength)) != nLength)
      return FALSE;
    file.Close();
  } catch (const CFileException &) {
    data.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CPresetFileStore::Replace(const char *pszPath, const BYTE *pData, size_t nLength) {
  if (IsReadOnly(pszPath))
    return FALSE;
  // Lying beside the target, the temporary file is in the same directory, so the move is a rename
  // and not a copy: "a.jssh" is written as "a.jssh.tmp~".
  const CString strTemp = CString(pszPath) + ".tmp~";
  std::unique_ptr<CFile> pFile(OpenForWrite(strTemp.GetString()));
  if (!pFile)
    return FALSE;
  BOOL bWritten = FALSE;
  try {
    if (nLength > 0)
      pFile->Write(pData, static_cast<UINT>(nLength));
    pFile->Close();  // a failed flush throws here
    bWritten = TRUE;
  } catch (const CFileException &) {
    // Abort closes the file without throwing, so the clean-up below is still reached.
    pFile->Abort();
  }
  // The file object goes before the move or the removal, since Windows would refuse either while
  // the file is held open exclusively.
  pFile.reset();
  if (bWritten && MoveOver(strTemp.GetString(), pszPath))
    return TRUE;
  RemoveFile(strTemp.GetString());
  return FALSE;
}

CFile *CPresetFileStore::OpenForWrite(const char *pszPath) {
  std::unique_ptr<CFile> pFile(new CFile);
  if (!pFile->Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
    return nullptr;
  // The caller owns the file returned; on a failed open the unique_ptr deletes it.
  return pFile.release();
}

// Windows refuses to move a file over a read-only one, but Wine does not: the attribute is
// asked for first. Wine reports a file without write permission (mode 444) as read-only.
BOOL CPresetFileStore::IsReadOnly(const char *pszPath) {
#ifdef _WIN32
  const DWORD dwAttr = ::GetFileAttributesW(Utf8ToWide(pszPath).c_str());
  // A path without a file has no attributes and counts as writable, so a new file can be made.
  return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY) ? TRUE : FALSE;
#else
  struct stat st;
  // Read-only means that no write bit is set at all: mode 444 is, mode 644 is not.
  return stat(pszPath, &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? TRUE : FALSE;
#endif
}

BOOL CPresetFileStore::MoveOver(const char *pszFrom, const char *pszTo) {
#ifdef _WIN32
  // Write-through makes the call return only after the move has reached the disk.
  return ::MoveFileExW(Utf8ToWide(pszFrom).c_str(), Utf8ToWide(pszTo).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? TRUE : FALSE;
#else
  return std::rename(pszFrom, pszTo) == 0 ? TRUE : FALSE;
#endif
}

void CPresetFileStore::RemoveFile(const char *pszPath) {
#ifdef _WIN32
  ::DeleteFileW(Utf8ToWide(pszPath).c_str());
#else
  std::remove(pszPath);
#endif
}
