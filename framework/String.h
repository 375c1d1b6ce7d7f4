// CString: the program's text type. It holds UTF-8 bytes (GBK only where a caller
// deliberately keeps device bytes in it); lengths and indices count bytes.
// Case mapping and the default trim set are ASCII only, so multibyte
// sequences are never split or altered by them.
#pragma once

#include "framework/WinTypes.h"

#include <cstdarg>
#include <cstddef>
#include <string>

#if defined(__GNUC__) && !defined(__clang__)
#define TK_PRINTF_FORMAT(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#elif defined(__clang__)
#define TK_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define TK_PRINTF_FORMAT(fmt, args)
#endif

class CString {
public:
  CString() = default;
  CString(const char *psz) : m_str(psz ? psz : "") {}
  CString(const char *pch, int nLength);
  CString(char ch, int nRepeat = 1);
  CString(const std::string &str) : m_str(str) {}
  CString(std::string &&str) : m_str(std::move(str)) {}

  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }

  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }

  operator const char *() const { return m_str.c_str(); }
  const char *GetString() const { return m_str.c_str(); }
  const std::string &str() const { return m_str; }

  CString &operator=(const char *psz);
  CString &operator=(char ch);
  CString &operator+=(const CString &s);
  CString &operator+=(const char *psz);
  CString &operator+=(char ch);
  void Append(const char *pch, int nLength);
  void AppendChar(char ch) { m_str.push_back(ch); }

  // strcmp-like results: negative, 0 or positive (-1, 0, 1).
  int Compare(const char *psz) const;
  int CompareNoCase(const char *psz) const;

  // Out-of-range arguments are clamped, as callers of this kind of string expect.
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char *pszCharSet) const;
  CString SpanExcluding(const char *pszCharSet) const;
  // Next token from nStart on; nStart becomes -1 and the result empty when none is left.
  CString Tokenize(const char *pszTokens, int &nStart) const;

  // -1 when not found.
  int Find(char ch, int nStart = 0) const;
  int Find(const char *pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char *pszCharSet) const;

  // These return the number of replacements or removals.
  int Replace(char chOld, char chNew);
  int Replace(const char *pszOld, const char *pszNew);
  int Remove(char ch);
  // These return the new length.
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, const char *psz);
  int Delete(int nIndex, int nCount = 1);

  CString &Trim();
  CString &Trim(char chTarget);
  CString &Trim(const char *pszTargets);
  CString &TrimLeft();
  CString &TrimLeft(char chTarget);
  CString &TrimLeft(const char *pszTargets);
  CString &TrimRight();
  CString &TrimRight(char chTarget);
  CString &TrimRight(const char *pszTargets);

  CString &MakeUpper();
  CString &MakeLower();
  CString &MakeReverse();

  void Format(const char *pszFormat, ...) TK_PRINTF_FORMAT(2, 3);
  void AppendFormat(const char *pszFormat, ...) TK_PRINTF_FORMAT(2, 3);
  void FormatV(const char *pszFormat, va_list args);
  void AppendFormatV(const char *pszFormat, va_list args);

  // Writable buffer of at least nMinBufLength bytes plus a terminator. After writing,
  // ReleaseBuffer(-1) takes the text up to the first zero byte; ReleaseBuffer(n) keeps n bytes.
  char *GetBuffer(int nMinBufLength = 0);
  char *GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

private:
  std::string m_str;
};

CString operator+(const CString &a, const CString &b);
CString operator+(const CString &a, const char *b);
CString operator+(const char *a, const CString &b);
CString operator+(const CString &a, char b);
CString operator+(char a, const CString &b);

inline bool operator==(const CString &a, const CString &b) { return a.str() == b.str(); }
inline bool operator==(const CString &a, const char *b) { return a.Compare(b) == 0; }
inline bool operator==(const char *a, const CString &b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString &a, const CString &b) { return !(a == b); }
inline bool operator!=(const CString &a, const char *b) { return !(a == b); }
inline bool operator!=(const char *a, const CString &b) { return !(a == b); }
inline bool operator<(const CString &a, const CString &b) { return a.str() < b.str(); }
inline bool operator<(const CString &a, const char *b) { return a.Compare(b) < 0; }
inline bool operator<(const char *a, const CString &b) { return b.Compare(a) > 0; }
inline bool operator>(const CString &a, const CString &b) { return b < a; }
inline bool operator<=(const CString &a, const CString &b) { return !(b < a); }
inline bool operator>=(const CString &a, const CString &b) { return !(a < b); }
