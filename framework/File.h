// CFile: a binary (or text-mode) file on disk. Paths are UTF-8; on Windows they are
// opened through the wide C runtime, so any file name works.
// Errors throw CFileException, except Open, which reports failure as FALSE (and fills
// the optional exception record). Read answers fewer bytes than asked at the end of the file.
#pragma once

#include "framework/FileException.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

#include <cstdint>
#include <cstdio>

class CFile : public CObject {
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  CFile() = default;
  // Opens or throws CFileException.
  CFile(const char *lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  virtual BOOL Open(const char *lpszFileName, UINT nOpenFlags, CFileException *pError = nullptr);
  virtual UINT Read(void *lpBuf, UINT nCount);
  virtual void Write(const void *lpBuf, UINT nCount);
  virtual uint64_t Seek(int64_t lOff, UINT nFrom);
  virtual uint64_t GetLength() const;
  virtual uint64_t GetPosition() const;
  virtual void SetLength(uint64_t dwNewLen);
  virtual void Flush();
  // Close reports a failed final write; Abort closes without throwing.
  virtual void Close();
  virtual void Abort();

  void SeekToBegin() { Seek(0, begin); }
  uint64_t SeekToEnd() { return Seek(0, end); }
  virtual BOOL IsOpen() const { return m_pStream != nullptr; }
  CString GetFilePath() const { return m_strFileName; }

protected:
  void ThrowError(int cause, int nErrno = 0) const;
  void ThrowIfClosed() const;

  enum class LastOp { none, read, write };
  // Call before each read or write of Stream(): the C library needs a seek between them.
  void SwitchTo(LastOp op);
  FILE *Stream() const { return m_pStream; }

  CString m_strFileName;

private:
  FILE *m_pStream = nullptr;
  LastOp m_lastOp = LastOp::none;
};
