/*
 * Keeps one C stdio stream per object and turns C library failures into CFileException values that
 * carry the errno and the file name. Open translates the flag bits into an fopen mode and, on
 * Windows, a share mode; the object then owns the stream until Close, Abort or the destructor
 * gives it up. Reads and writes pass through SwitchTo, which remembers the last direction.
 * Reading, writing, seeking and sizing check IsOpen first, so a closed file throws before a null
 * stream reaches the C library.
 */
#include "framework/File.h"

#include <cerrno>

#ifdef _WIN32
#include "framework/TextConv.h"
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace {

// The C runtime mode for the access and creation flags.
const char *StdioMode(UINT flags) {
  const bool text = (flags & CFile::typeText) != 0;
  const bool create = (flags & CFile::modeCreate) != 0;
  const bool truncate = create && !(flags & CFile::modeNoTruncate);
  // modeRead is 0, so reading is recognised by the absence of both write bits. modeWrite alone
  // still yields a stream that can also be read.
  if ((flags & (CFile::modeWrite | CFile::modeReadWrite)) == 0) return text ? "rt" : "rb";
  if (truncate) return text ? "w+t" : "w+b";
  return text ? "r+t" : "r+b";
}

FILE *OpenStream(const char *path, const char *mode, UINT flags) {
#ifdef _WIN32
  int share = _SH_DENYNO;
  // The share values are compared whole, not bit by bit: shareDenyRead (0x30) contains the bits of
  // both 0x10 and 0x20. shareCompat and shareDenyNone fall through to denying nothing.
  switch (flags & 0x70) {
    case CFile::shareExclusive: share = _SH_DENYRW; break;
    case CFile::shareDenyWrite: share = _SH_DENYWR; break;
    case CFile::shareDenyRead: share = _SH_DENYRD; break;
    default: break;
  }
  return _wfsopen(Utf8ToWide(path).c_str(), Utf8ToWide(mode).c_str(), share);
#else
  (void)flags;
  return std::fopen(path, mode);
#endif
}

int64_t Tell(FILE *f) {
#ifdef _WIN32
  // The 64-bit call is needed because long is 32 bits on Windows, so plain ftell cannot report
  // positions past 2 GB.
  return _ftelli64(f);
#else
  return ftello(f);
#endif
}

int SeekStream(FILE *f, int64_t off, int origin) {
#ifdef _WIN32
  return _fseeki64(f, off, origin);
#else
  return fseeko(f, static_cast<off_t>(off), origin);
#endif
}

}  // namespace

CFile::CFile(const char *lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) throw error;
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char *lpszFileName, UINT nOpenFlags, CFileException *pError) {
  // Reopening drops an earlier stream without reporting its close errors; call Close first if they
  // matter.
  Abort();
  m_strFileName = lpszFileName;
  if (!lpszFileName || !*lpszFileName) {
    if (pError) *pError = CFileException(CFileException::badPath, EINVAL, m_strFileName);
    return FALSE;
  }
  const bool create = (nOpenFlags & modeCreate) != 0;
  const bool keep = (nOpenFlags & modeNoTruncate) != 0;
  // Cleared so that the ENOENT test below cannot see a value left by an earlier call.
  errno = 0;
  m_pStream = OpenStream(lpszFileName, StdioMode(nOpenFlags), nOpenFlags);
  // With modeCreate, modeNoTruncate and modeWrite (0x3001) the first try uses "r+b", which keeps
  // existing content but cannot create. Only a missing file leads to the "w+b" retry, so other
  // failures never truncate anything.
  if (!m_pStream && create && keep && errno == ENOENT) {
    // Create-or-open: the file did not exist yet.
    m_pStream = OpenStream(lpszFileName, (nOpenFlags & typeText) ? "w+t" : "w+b", nOpenFlags);
  }
  if (!m_pStream) {
    const int err = errno;
    if (pError) *pError = CFileException(CFileException::ErrnoToCause(err), err, m_strFileName);
    return FALSE;
  }
  m_lastOp = LastOp::none;
  return TRUE;
}

void CFile::ThrowError(int cause, int nErrno) const { throw CFileException(cause, nErrno, m_strFileName); }

void CFile::ThrowIfClosed() const {
  // IsOpen is virtual, so this guard also serves derived files that have no stdio stream.
  if (!IsOpen()) ThrowError(CFileException::invalidFile, EBADF);
}

// The C library needs a seek between reading and writing the same stream.
void CFile::SwitchTo(LastOp op) {
  // A seek by 0 from the current place satisfies the C library without moving the position.
  if (m_lastOp != LastOp::none && m_lastOp != op) SeekStream(m_pStream, 0, SEEK_CUR);
  m_lastOp = op;
}

UINT CFile::Read(void *lpBuf, UINT nCount) {
  ThrowIfClosed();
  if (nCount == 0) return 0;
  SwitchTo(LastOp::read);
  const size_t got = std::fread(lpBuf, 1, nCount, m_pStream);
  // A short count alone may just be the end of the file; ferror tells a real failure apart.
  if (got < nCount && std::ferror(m_pStream)) {
    const int err = errno;
    std::clearerr(m_pStream);
    ThrowError(CFileException::hardIO, err);
  }
  return static_cast<UINT>(got);
}

void CFile::Write(const void *lpBuf, UINT nCount) {
  ThrowIfClosed();
  if (nCount == 0) return;
  SwitchTo(LastOp::write);
  errno = 0;
  if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount) {
    // Saved before clearerr, which might change errno.
    const int err = errno;
    std::clearerr(m_pStream);
    ThrowError(err == ENOSPC ? CFileException::diskFull : CFileException::ErrnoToCause(err), err);
  }
}

uint64_t CFile::Seek(int64_t lOff, UINT nFrom) {
  ThrowIfClosed();
  const int origin = nFrom == current ? SEEK_CUR : (nFrom == end ? SEEK_END : SEEK_SET);
  if (nFrom > end || SeekStream(m_pStream, lOff, origin) != 0) ThrowError(CFileException::badSeek, errno);
  // The reposition already separates reading from writing, so the next operation may go either
  // way.
  m_lastOp = LastOp::none;
  return GetPosition();
}

uint64_t CFile::GetPosition() const {
  ThrowIfClosed();
  const int64_t pos = Tell(m_pStream);
  if (pos < 0) ThrowError(CFileException::badSeek, errno);
  return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetLength() const {
  ThrowIfClosed();
  const int64_t pos = Tell(m_pStream);
  if (pos < 0 || SeekStream(m_pStream, 0, SEEK_END) != 0) ThrowError(CFileException::badSeek, errno);
  const int64_t length = Tell(m_pStream);
  // Measuring moves the stream to its end, so the caller's position is put back before the result
  // is judged.
  SeekStream(m_pStream, pos, SEEK_SET);
  if (length < 0) ThrowError(CFileException::badSeek, errno);
  return static_cast<uint64_t>(length);
}

void CFile::SetLength(uint64_t dwNewLen) {
  // Buffered bytes must reach the file first, or a later flush could write them after the size was
  // set. Flush also makes the closed-file check.
  Flush();
#ifdef _WIN32
  const int rc = _chsize_s(_fileno(m_pStream), static_cast<int64_t>(dwNewLen));
#else
  const int rc = ftruncate(fileno(m_pStream), static_cast<off_t>(dwNewLen));
#endif
  if (rc != 0) ThrowError(CFileException::ErrnoToCause(errno), errno);
}

void CFile::Flush() {
  ThrowIfClosed();
  if (std::fflush(m_pStream) != 0) ThrowError(CFileException::ErrnoToCause(errno), errno);
}

void CFile::Close() {
  if (!m_pStream) return;
  FILE *stream = m_pStream;
  // Cleared before fclose, since a failed fclose still gives up the stream; the destructor then
  // cannot close it twice when this throws.
  m_pStream = nullptr;
  if (std::fclose(stream) != 0) ThrowError(CFileException::ErrnoToCause(errno), errno);
}

void CFile::Abort() {
  if (m_pStream) std::fclose(m_pStream);
  m_pStream = nullptr;
}
