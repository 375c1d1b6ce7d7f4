/*
 * Implements CString over one std::string, translating signed indices, null pointers and -1
 * results to and from the standard library's terms. Bad indices and counts are clamped or refused
 * first, so no negative number reaches a size_t cast. Text passed as null counts as empty.
 * Formatting and substring replacement build their result aside before changing the string.
 */
#include "framework/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const char *const kWhitespace = " \t\n\v\f\r";

const char *OrEmpty(const char *psz) { return psz ? psz : ""; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int Sign(int n) { return (n > 0) - (n < 0); }

// nMax must not be negative; callers pass a length or what remains of one.
int ClampIndex(int n, int nMax) { return n < 0 ? 0 : (n > nMax ? nMax : n); }

}  // namespace

CString::CString(const char *pch, int nLength) {
  // The length decides, not a terminator, so zero bytes inside the range are kept; null or a
  // length of 0 or less leaves the string empty.
  if (pch && nLength > 0) m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

char CString::GetAt(int nIndex) const {
  // An index equal to the length is refused too, so the terminator cannot be read this way.
  if (nIndex < 0 || nIndex >= GetLength()) throw std::out_of_range("CString::GetAt");
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) throw std::out_of_range("CString::SetAt");
  m_str[static_cast<size_t>(nIndex)] = ch;
}

CString &CString::operator=(const char *psz) {
  m_str = OrEmpty(psz);
  return *this;
}

CString &CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

CString &CString::operator+=(const CString &s) {
  m_str += s.m_str;
  return *this;
}

CString &CString::operator+=(const char *psz) {
  m_str += OrEmpty(psz);
  return *this;
}

CString &CString::operator+=(char ch) {
  m_str.push_back(ch);
  return *this;
}

void CString::Append(const char *pch, int nLength) {
  if (pch && nLength > 0) m_str.append(pch, static_cast<size_t>(nLength));
}

// Only psz ends at its first zero byte; this string is compared over its full length, including
// zero bytes inside it.
int CString::Compare(const char *psz) const { return Sign(m_str.compare(OrEmpty(psz))); }

int CString::CompareNoCase(const char *psz) const {
  const std::string other = OrEmpty(psz);
  const size_t n = std::min(m_str.size(), other.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto a = static_cast<unsigned char>(AsciiLower(m_str[i]));
    const auto b = static_cast<unsigned char>(AsciiLower(other[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  // When the common part is equal the shorter text comes first: "ab" against "ABC" gives -1.
  return Sign(static_cast<int>(m_str.size() > other.size()) - static_cast<int>(m_str.size() < other.size()));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  const int first = ClampIndex(nFirst, GetLength());
  // The count is clamped to what lies after first: on "hello", Mid(3, 10) gives "lo". A negative
  // start becomes 0 without shortening the count, so Mid(-2, 3) gives "hel".
  const int count = ClampIndex(nCount, GetLength() - first);
  return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  const int count = ClampIndex(nCount, GetLength());
  return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char *pszCharSet) const {
  const size_t end = m_str.find_first_not_of(OrEmpty(pszCharSet));
  return CString(m_str.substr(0, end));
}

CString CString::SpanExcluding(const char *pszCharSet) const {
  const size_t end = m_str.find_first_of(OrEmpty(pszCharSet));
  return CString(m_str.substr(0, end));
}

// Skips leading delimiters, so empty tokens are not returned, and moves nStart past the delimiter
// that ended the token. On ",a,,b" with "," starting at 0 it returns "a" with nStart 3, then "b"
// with nStart 5, then an empty string with nStart -1.
CString CString::Tokenize(const char *pszTokens, int &nStart) const {
  if (nStart < 0 || nStart >= GetLength()) {
    nStart = -1;
    return CString();
  }
  const char *tokens = OrEmpty(pszTokens);
  const size_t begin = m_str.find_first_not_of(tokens, static_cast<size_t>(nStart));
  if (begin == std::string::npos) {
    nStart = -1;
    return CString();
  }
  size_t end = m_str.find_first_of(tokens, begin);
  if (end == std::string::npos) end = m_str.size();
  nStart = static_cast<int>(std::min(end + 1, m_str.size()));
  return CString(m_str.substr(begin, end - begin));
}

int CString::Find(char ch, int nStart) const {
  if (nStart < 0 || nStart > GetLength()) return -1;
  const size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char *pszSub, int nStart) const {
  // A start equal to the length is allowed: an empty pszSub is found there.
  if (nStart < 0 || nStart > GetLength()) return -1;
  const size_t pos = m_str.find(OrEmpty(pszSub), static_cast<size_t>(nStart));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
  const size_t pos = m_str.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char *pszCharSet) const {
  const size_t pos = m_str.find_first_of(OrEmpty(pszCharSet));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(char chOld, char chNew) {
  int count = 0;
  for (char &c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char *pszOld, const char *pszNew) {
  const std::string from = OrEmpty(pszOld);
  const std::string to = OrEmpty(pszNew);
  // An empty pattern would match at pos without advancing it, and the loop would not end.
  if (from.empty()) return 0;
  int count = 0;
  std::string result;
  size_t pos = 0;
  // The search resumes after the match in the old text, so inserted text is not scanned again:
  // replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
  for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    result.append(m_str, pos, hit - pos).append(to);
    ++count;
  }
  result.append(m_str, pos, std::string::npos);
  m_str.swap(result);
  return count;
}

int CString::Remove(char ch) {
  const size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) { return Insert(nIndex, CString(ch).GetString()); }

int CString::Insert(int nIndex, const char *psz) {
  m_str.insert(static_cast<size_t>(ClampIndex(nIndex, GetLength())), OrEmpty(psz));
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  // An index outside the text changes nothing, while a count past the end is cut short by erase.
  if (nIndex >= 0 && nIndex < GetLength() && nCount > 0) {
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  }
  return GetLength();
}

CString &CString::Trim() { return TrimRight().TrimLeft(); }
CString &CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString &CString::Trim(const char *pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString &CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString &CString::TrimLeft(char chTarget) { return TrimLeft(CString(chTarget).GetString()); }

CString &CString::TrimLeft(const char *pszTargets) {
  const size_t begin = m_str.find_first_not_of(OrEmpty(pszTargets));
  // When every byte is a target, begin is npos and this erases everything.
  m_str.erase(0, begin);
  return *this;
}

CString &CString::TrimRight() { return TrimRight(kWhitespace); }
CString &CString::TrimRight(char chTarget) { return TrimRight(CString(chTarget).GetString()); }

CString &CString::TrimRight(const char *pszTargets) {
  const size_t last = m_str.find_last_not_of(OrEmpty(pszTargets));
  // last is the final byte to keep; npos means there is none, so erasing starts at 0.
  m_str.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

CString &CString::MakeUpper() {
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
  return *this;
}

CString &CString::MakeLower() {
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
  return *this;
}

CString &CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

void CString::Format(const char *pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormat(const char *pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

void CString::FormatV(const char *pszFormat, va_list args) {
  // Swapping in a separate result keeps arguments that point into this string valid while
  // formatting; if formatting fails or yields nothing, this string ends up empty.
  CString formatted;
  formatted.AppendFormatV(pszFormat, args);
  m_str.swap(formatted.m_str);
}

void CString::AppendFormatV(const char *pszFormat, va_list args) {
  va_list probe;
  // Measuring consumes a va_list, so it works on a copy and args stays usable for the second pass.
  va_copy(probe, args);
  const int needed = std::vsnprintf(nullptr, 0, OrEmpty(pszFormat), probe);
  va_end(probe);
  if (needed <= 0) return;
  // Formatted into its own buffer first: an argument may point into this string.
  std::string piece(static_cast<size_t>(needed), '\0');
  // The size passed counts the terminator, which vsnprintf writes over the string's own.
  std::vsnprintf(&piece[0], piece.size() + 1, OrEmpty(pszFormat), args);
  m_str += piece;
}

char *CString::GetBuffer(int nMinBufLength) {
  // Grows with zero bytes but does not shrink. The returned pointer holds only until the string is
  // next resized.
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
  return &m_str[0];
}

char *CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
  return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) {
    m_str.resize(std::strlen(m_str.c_str()));
  } else {
    // An explicit length can only shorten the text; a larger one is cut to the current size.
    m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
  }
}

CString operator+(const CString &a, const CString &b) { return CString(a.str() + b.str()); }
CString operator+(const CString &a, const char *b) { return CString(a) += b; }
CString operator+(const char *a, const CString &b) { return CString(a) += b; }
CString operator+(const CString &a, char b) { return CString(a) += b; }
CString operator+(char a, const CString &b) { return CString(a) += b; }
