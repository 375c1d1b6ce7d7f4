// CMemFile: a file in memory, with the CFile interface. It grows as it is written
// unless it was given a caller's buffer, which it never outgrows (writing past that
// buffer's end throws CFileException::diskFull). Seeking past the end is allowed; a
// write there fills the gap with zero bytes.
#pragma once

#include "framework/File.h"
#include "framework/WinTypes.h"

#include <cstdint>
#include <vector>

class CMemFile : public CFile {
public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Works in the caller's buffer, which must outlive the file. With nGrowBytes 0 the
  // whole buffer is the file's content, else the file starts empty.
  CMemFile(BYTE *lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

  void Attach(BYTE *lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

  BOOL Open(const char *lpszFileName, UINT nOpenFlags, CFileException *pError = nullptr) override;
  UINT Read(void *lpBuf, UINT nCount) override;
  void Write(const void *lpBuf, UINT nCount) override;
  uint64_t Seek(int64_t lOff, UINT nFrom) override;
  uint64_t GetLength() const override;
  uint64_t GetPosition() const override;
  void SetLength(uint64_t dwNewLen) override;
  void Flush() override;
  // Both drop the content; the file can be used again after Attach.
  void Close() override;
  void Abort() override;
  BOOL IsOpen() const override { return m_bOpen; }

private:
  BYTE *Data();
  void Reserve(uint64_t nNewSize);

  std::vector<BYTE> m_owned;
  BYTE *m_pBuffer = nullptr;  // the caller's buffer, or null when the file owns its memory
  uint64_t m_nBufferSize = 0;
  uint64_t m_nFileSize = 0;
  uint64_t m_nPosition = 0;
  bool m_bOpen = true;
};
