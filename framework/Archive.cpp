/*
 * Moves typed values and raw bytes between callers and a CFile through one buffer. The <<
 * operators end in Write, which fills the buffer and calls Flush when it is full; the >> operators
 * end in Read, which refills it from the file. Both directions share m_nBegin and m_nEnd but use
 * them differently, so the direction is fixed at construction. Values must be loaded in the order
 * and with the widths they were stored, since nothing in the stream marks them.
 */
#include "framework/Archive.h"

#include <algorithm>
#include <cstring>

namespace {
const BYTE kLongPrefix = 0xFF;
const WORD kWidePrefix = 0xFFFE;  // another program's marker for a UTF-16 string
const WORD kDwordPrefix = 0xFFFF;
const UINT kStringChunk = 4096;
}  // namespace

// The buffer gets at least 16 bytes, even for a zero or negative nBufSize. With an empty one,
// Write would loop without progress and Read would take its zero-byte request for the end of the
// file.
CArchive::CArchive(CFile *pFile, UINT nMode, int nBufSize, void *)
    : m_pFile(pFile),
      m_bLoading((nMode & load) != 0),
      m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0),
      m_buffer(static_cast<size_t>(std::max(nBufSize, 16))) {}

// After Close or Abort the file pointer is null, so nothing is written here. A loading archive
// also returns early and leaves the file wherever the last refill put it.
CArchive::~CArchive() {
  if (!m_pFile || m_bLoading || m_bNoFlushOnDelete) return;
  try {
    Flush();
  } catch (const CException &) {
    // A destructor cannot report it; callers who care call Close first.
  }
}

CString CArchive::ErrorFileName() const { return m_pFile ? m_pFile->GetFilePath() : CString(); }

// The direction is tested before the file, so a load-mode archive reports readOnly even after
// Close.
void CArchive::CheckStoring() {
  if (m_bLoading) throw CArchiveException(CArchiveException::readOnly, ErrorFileName());
  if (!m_pFile) throw CArchiveException(CArchiveException::genericException);
}

void CArchive::CheckLoading() {
  if (!m_bLoading) throw CArchiveException(CArchiveException::writeOnly, ErrorFileName());
  if (!m_pFile) throw CArchiveException(CArchiveException::genericException);
}

UINT CArchive::Read(void *lpBuf, UINT nMax) {
  CheckLoading();
  BYTE *out = static_cast<BYTE *>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    // Equal offsets mean the buffer is used up. A refill that yields nothing ends the loop, and
    // the caller gets the shorter count.
    if (m_nBegin == m_nEnd) {
      m_nBegin = 0;
      m_nEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
      if (m_nEnd == 0) break;
    }
    const size_t n = std::min(static_cast<size_t>(nMax - done), m_nEnd - m_nBegin);
    std::memcpy(out + done, m_buffer.data() + m_nBegin, n);
    m_nBegin += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::Write(const void *lpBuf, UINT nMax) {
  CheckStoring();
  const BYTE *in = static_cast<const BYTE *>(lpBuf);
  while (nMax > 0) {
    if (m_nEnd == m_buffer.size()) Flush();
    const size_t n = std::min(static_cast<size_t>(nMax), m_buffer.size() - m_nEnd);
    std::memcpy(m_buffer.data() + m_nEnd, in, n);
    m_nEnd += n;
    in += n;
    nMax -= static_cast<UINT>(n);
  }
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (m_bLoading) {
    // Give the bytes read ahead back to the file, so it stands where the archive does.
    const size_t unread = m_nEnd - m_nBegin;
    // Clearing both offsets forces the next Read to refill. With 4096 bytes buffered and 100
    // consumed, the file moves back 3996 bytes.
    m_nBegin = m_nEnd = 0;
    if (unread > 0) m_pFile->Seek(-static_cast<int64_t>(unread), CFile::current);
    return;
  }
  if (m_nEnd == 0) return;
  const UINT n = static_cast<UINT>(m_nEnd);
  // Emptied before the write, so if that throws, the destructor's Flush does not send the same
  // bytes again.
  m_nEnd = 0;
  m_pFile->Write(m_buffer.data(), n);
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_nBegin = m_nEnd = 0;
  m_pFile = nullptr;
}

// Lowest byte first, whatever the host's byte order: 0x1234 in 2 bytes goes out as 34 12. nBytes
// must not exceed 8, the size of the local array.
void CArchive::WriteLE(uint64_t value, size_t nBytes) {
  BYTE bytes[8];
  for (size_t i = 0; i < nBytes; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  Write(bytes, static_cast<UINT>(nBytes));
}

void CArchive::ReadExact(void *lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) throw CArchiveException(CArchiveException::endOfFile, ErrorFileName());
}

uint64_t CArchive::ReadLE(size_t nBytes) {
  BYTE bytes[8];
  ReadExact(bytes, static_cast<UINT>(nBytes));
  uint64_t value = 0;
  // Widened before the shift, because a BYTE promotes only to int and shifts of 32 or more would
  // be undefined.
  for (size_t i = 0; i < nBytes; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

CArchive &CArchive::operator<<(BYTE by) {
  WriteLE(by, 1);
  return *this;
}

CArchive &CArchive::operator<<(char ch) { return *this << static_cast<BYTE>(ch); }

CArchive &CArchive::operator<<(WORD w) {
  WriteLE(w, 2);
  return *this;
}

CArchive &CArchive::operator<<(short n) { return *this << static_cast<WORD>(n); }

CArchive &CArchive::operator<<(int n) { return *this << static_cast<unsigned int>(n); }

CArchive &CArchive::operator<<(unsigned int u) {
  WriteLE(u, 4);
  return *this;
}

CArchive &CArchive::operator<<(float f) {
  static_assert(sizeof(float) == 4, "IEEE single");
  uint32_t bits;
  // Copies the bit pattern instead of converting the value, so the number comes back bit for bit.
  std::memcpy(&bits, &f, sizeof(bits));
  WriteLE(bits, 4);
  return *this;
}

CArchive &CArchive::operator<<(double d) {
  static_assert(sizeof(double) == 8, "IEEE double");
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof(bits));
  WriteLE(bits, 8);
  return *this;
}

// Length 254 is stored as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00. The WORD form
// stops below kWidePrefix because the loader would take that value for a marker.
CArchive &CArchive::operator<<(const CString &str) {
  const uint64_t length = static_cast<uint64_t>(str.GetLength());
  if (length < kLongPrefix) {
    *this << static_cast<BYTE>(length);
  } else if (length < kWidePrefix) {
    *this << kLongPrefix << static_cast<WORD>(length);
  } else {
    *this << kLongPrefix << kDwordPrefix << static_cast<unsigned int>(length);
  }
  Write(str.GetString(), static_cast<UINT>(length));
  return *this;
}

CArchive &CArchive::operator>>(BYTE &by) {
  by = static_cast<BYTE>(ReadLE(1));
  return *this;
}

CArchive &CArchive::operator>>(char &ch) {
  ch = static_cast<char>(ReadLE(1));
  return *this;
}

CArchive &CArchive::operator>>(WORD &w) {
  w = static_cast<WORD>(ReadLE(2));
  return *this;
}

CArchive &CArchive::operator>>(short &n) {
  n = static_cast<short>(static_cast<WORD>(ReadLE(2)));
  return *this;
}

CArchive &CArchive::operator>>(int &n) {
  n = static_cast<int>(static_cast<uint32_t>(ReadLE(4)));
  return *this;
}

CArchive &CArchive::operator>>(unsigned int &u) {
  u = static_cast<unsigned int>(ReadLE(4));
  return *this;
}

CArchive &CArchive::operator>>(float &f) {
  const uint32_t bits = static_cast<uint32_t>(ReadLE(4));
  std::memcpy(&f, &bits, sizeof(f));
  return *this;
}

CArchive &CArchive::operator>>(double &d) {
  const uint64_t bits = ReadLE(8);
  std::memcpy(&d, &bits, sizeof(d));
  return *this;
}

CArchive &CArchive::operator>>(CString &str) {
  uint64_t length = ReadLE(1);
  if (length == kLongPrefix) {
    length = ReadLE(2);
    // The marker announces UTF-16 text, which this byte-string loader does not decode, so it
    // refuses before reading further.
    if (length == kWidePrefix) throw CArchiveException(CArchiveException::badSchema, ErrorFileName());
    if (length == kDwordPrefix) length = ReadLE(4);
  }
  // Read in pieces, so a damaged length runs into the end of the file instead of
  // allocating whatever it claims.
  CString result;
  char chunk[kStringChunk];
  while (length > 0) {
    const UINT n = static_cast<UINT>(std::min<uint64_t>(length, kStringChunk));
    ReadExact(chunk, n);
    result.Append(chunk, static_cast<int>(n));
    length -= n;
  }
  // Assigned only once all pieces have arrived; a read that throws leaves the caller's string as
  // it was.
  str = result;
  return *this;
}

#ifdef _WIN32
CArchive &CArchive::operator>>(long &n) {
  n = static_cast<long>(static_cast<int32_t>(ReadLE(4)));
  return *this;
}

CArchive &CArchive::operator>>(unsigned long &u) {
  u = static_cast<unsigned long>(ReadLE(4));
  return *this;
}
#endif
