/*
 * Implements the CFile operations over a byte block, either the caller's buffer or an owned
 * vector. Data picks the active block and Reserve makes room in it or throws. Position and file
 * size are tracked apart from the block's capacity, so the inherited stdio stream is never used.
 */
#include "framework/MemFile.h"

#include <cerrno>
#include <cstring>

CMemFile::CMemFile(UINT) {}

CMemFile::CMemFile(BYTE *lpBuffer, UINT nBufferSize, UINT nGrowBytes) { Attach(lpBuffer, nBufferSize, nGrowBytes); }

void CMemFile::Attach(BYTE *lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  m_owned.clear();
  m_pBuffer = lpBuffer;
  // A null buffer selects owned memory, which starts empty and grows.
  m_nBufferSize = lpBuffer ? nBufferSize : 0;
  m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
  m_nPosition = 0;
  m_bOpen = true;
}

BOOL CMemFile::Open(const char *, UINT, CFileException *pError) {
  // A memory file has no name to open.
  if (pError) *pError = CFileException(CFileException::genericException, EINVAL);
  return FALSE;
}

BYTE *CMemFile::Data() { return m_pBuffer ? m_pBuffer : m_owned.data(); }

void CMemFile::Reserve(uint64_t nNewSize) {
  if (m_pBuffer) {
    // The caller's buffer cannot be enlarged, and throwing here happens before any content
    // changes.
    if (nNewSize > m_nBufferSize) ThrowError(CFileException::diskFull, ENOSPC);
  } else if (nNewSize > m_owned.size()) {
    m_owned.resize(static_cast<size_t>(nNewSize));
  }
}

UINT CMemFile::Read(void *lpBuf, UINT nCount) {
  ThrowIfClosed();
  if (m_nPosition >= m_nFileSize || nCount == 0) return 0;
  const uint64_t available = m_nFileSize - m_nPosition;
  // The cast loses nothing, because available is below a UINT in that branch.
  const UINT n = available < nCount ? static_cast<UINT>(available) : nCount;
  std::memcpy(lpBuf, Data() + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void *lpBuf, UINT nCount) {
  ThrowIfClosed();
  if (nCount == 0) return;
  const uint64_t newEnd = m_nPosition + nCount;
  // Must precede the Data calls, as growing the vector may move its bytes.
  Reserve(newEnd);
  // The gap can hold stale bytes from the caller's buffer or from before a shrink. With size 4 and
  // position 10, writing 2 bytes zeroes offsets 4 to 9 and makes the size 12.
  if (m_nPosition > m_nFileSize) std::memset(Data() + m_nFileSize, 0, static_cast<size_t>(m_nPosition - m_nFileSize));
  std::memcpy(Data() + m_nPosition, lpBuf, nCount);
  m_nPosition = newEnd;
  if (newEnd > m_nFileSize) m_nFileSize = newEnd;
}

uint64_t CMemFile::Seek(int64_t lOff, UINT nFrom) {
  ThrowIfClosed();
  int64_t base = 0;
  if (nFrom == current) {
    base = static_cast<int64_t>(m_nPosition);
  } else if (nFrom == end) {
    base = static_cast<int64_t>(m_nFileSize);
  } else if (nFrom != begin) {
    ThrowError(CFileException::badSeek, EINVAL);
  }
  // Refuses a place before the start: from base 10, -10 gives 0 but -11 throws.
  if (lOff < -base) ThrowError(CFileException::badSeek, EINVAL);
  m_nPosition = static_cast<uint64_t>(base + lOff);
  return m_nPosition;
}

uint64_t CMemFile::GetLength() const {
  ThrowIfClosed();
  return m_nFileSize;
}

uint64_t CMemFile::GetPosition() const {
  ThrowIfClosed();
  return m_nPosition;
}

void CMemFile::SetLength(uint64_t dwNewLen) {
  ThrowIfClosed();
  Reserve(dwNewLen);
  if (dwNewLen > m_nFileSize) std::memset(Data() + m_nFileSize, 0, static_cast<size_t>(dwNewLen - m_nFileSize));
  m_nFileSize = dwNewLen;
  // Shrinking pulls the position back to the new end; growing leaves it alone.
  if (m_nPosition > dwNewLen) m_nPosition = dwNewLen;
}

void CMemFile::Flush() { ThrowIfClosed(); }

void CMemFile::Close() { Abort(); }

void CMemFile::Abort() {
  m_owned.clear();
  m_owned.shrink_to_fit();
  m_pBuffer = nullptr;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  m_nPosition = 0;
  m_bOpen = false;
}
