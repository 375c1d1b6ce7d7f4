// CArchive: a buffered binary stream over a CFile, for storing or for loading.
// Values go out little-endian with no tags or padding: BYTE/char 1 byte, WORD/short
// 2 bytes, int/UINT/LONG/DWORD and float 4 bytes, double 8 bytes; BOOL is an int.
// A CString is its length prefix (one byte below 0xFF; else 0xFF and a WORD below 0xFFFE;
// else 0xFF, 0xFFFF and a DWORD) followed by its bytes without a terminator.
// A typed read past the end throws CArchiveException::endOfFile; a store on a loading
// archive throws readOnly, a load on a storing one writeOnly. The file's own errors
// arrive as CFileException.
#pragma once

#include "framework/ArchiveException.h"
#include "framework/File.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive {
public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The archive does not own the file; lpBuf is accepted for compatibility and unused.
  CArchive(CFile *pFile, UINT nMode, int nBufSize = 4096, void *lpBuf = nullptr);
  // Flushes a storing archive unless bNoFlushOnDelete was given; errors there are dropped,
  // so call Close to see them.
  ~CArchive();
  CArchive(const CArchive &) = delete;
  CArchive &operator=(const CArchive &) = delete;

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  CFile *GetFile() const { return m_pFile; }

  // Raw bytes. Read answers fewer than nMax only at the end of the file.
  UINT Read(void *lpBuf, UINT nMax);
  void Write(const void *lpBuf, UINT nMax);
  // Storing: writes the buffered bytes to the file. Loading: seeks the file back over
  // the bytes read ahead, so the file stands where the archive does.
  void Flush();
  // Flushes and lets go of the file (which stays open); Abort lets go without flushing.
  void Close();
  void Abort();

  CArchive &operator<<(BYTE by);
  CArchive &operator<<(char ch);
  CArchive &operator<<(WORD w);
  CArchive &operator<<(short n);
  CArchive &operator<<(int n);
  CArchive &operator<<(unsigned int u);
  CArchive &operator<<(float f);
  CArchive &operator<<(double d);
  CArchive &operator<<(const CString &str);
  CArchive &operator<<(const char *psz) { return *this << CString(psz); }

  CArchive &operator>>(BYTE &by);
  CArchive &operator>>(char &ch);
  CArchive &operator>>(WORD &w);
  CArchive &operator>>(short &n);
  CArchive &operator>>(int &n);
  CArchive &operator>>(unsigned int &u);
  CArchive &operator>>(float &f);
  CArchive &operator>>(double &d);
  CArchive &operator>>(CString &str);

#ifdef _WIN32
  // LONG and DWORD are long types on Windows (32 bits); on the host they are int types.
  CArchive &operator<<(long n) { return *this << static_cast<int>(n); }
  CArchive &operator<<(unsigned long u) { return *this << static_cast<unsigned int>(u); }
  CArchive &operator>>(long &n);
  CArchive &operator>>(unsigned long &u);
#endif

private:
  void CheckStoring();
  void CheckLoading();
  void WriteLE(uint64_t value, size_t nBytes);
  uint64_t ReadLE(size_t nBytes);
  void ReadExact(void *lpBuf, UINT nCount);
  CString ErrorFileName() const;

  CFile *m_pFile;
  bool m_bLoading;
  bool m_bNoFlushOnDelete;
  std::vector<BYTE> m_buffer;
  size_t m_nBegin = 0;  // loading: next unread byte in the buffer
  size_t m_nEnd = 0;    // loading: end of buffered bytes; storing: bytes waiting to be written
};
