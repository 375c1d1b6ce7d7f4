/*
 * Converts between UTF-8, wide and GBK text through Win32 calls on Windows and iconv elsewhere,
 * behind the same functions. The zero-terminated overloads turn null into an empty result and
 * otherwise measure the text and call the length-taking ones. Going from UTF-8 to GBK passes
 * through wide text in both builds; the way back does so only on Windows.
 */
#include "framework/TextConv.h"

#include <cstring>

namespace {
// Cuts a fixed-size field at its first zero byte: "AB" padded with zeros to 8 bytes gives 2, and a
// completely filled field gives 8.
size_t FieldLength(const char *pch, size_t nLength) {
  const void *zero = std::memchr(pch, 0, nLength);
  return zero ? static_cast<size_t>(static_cast<const char *>(zero) - pch) : nLength;
}
}  // namespace

#ifdef _WIN32

namespace {
const UINT kCodePageGbk = 936;

std::wstring ToWide(UINT codePage, const char *pch, size_t nLength) {
  if (!pch || nLength == 0) return std::wstring();
  const int inLen = static_cast<int>(nLength);
  // The first call only measures. Because an explicit length is passed, no terminator is added to
  // the count.
  const int outLen = MultiByteToWideChar(codePage, 0, pch, inLen, nullptr, 0);
  if (outLen <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(outLen), L'\0');
  MultiByteToWideChar(codePage, 0, pch, inLen, &out[0], outLen);
  return out;
}

std::string FromWide(UINT codePage, const wchar_t *pch, size_t nLength) {
  if (!pch || nLength == 0) return std::string();
  const int inLen = static_cast<int>(nLength);
  const int outLen = WideCharToMultiByte(codePage, 0, pch, inLen, nullptr, 0, nullptr, nullptr);
  if (outLen <= 0) return std::string();
  std::string out(static_cast<size_t>(outLen), '\0');
  WideCharToMultiByte(codePage, 0, pch, inLen, &out[0], outLen, nullptr, nullptr);
  return out;
}
}  // namespace

std::wstring Utf8ToWide(const char *pch, size_t nLength) { return ToWide(CP_UTF8, pch, nLength); }

CString WideToUtf8(const wchar_t *pch, size_t nLength) { return CString(FromWide(CP_UTF8, pch, nLength)); }

std::string Utf8ToGbk(const char *psz) {
  const std::wstring wide = Utf8ToWide(psz);
  return FromWide(kCodePageGbk, wide.data(), wide.size());
}

CString GbkToUtf8(const char *pch, size_t nLength) {
  if (!pch) return CString();
  const std::wstring wide = ToWide(kCodePageGbk, pch, FieldLength(pch, nLength));
  return WideToUtf8(wide);
}

#else  // host build: iconv

#include <cerrno>
#include <iconv.h>

namespace {

// Converts with iconv; an input unit that does not convert is replaced and skipped.
std::string Convert(const char *to, const char *from, const char *in, size_t inLen,
                    const std::string &replacement, size_t inUnit) {
  std::string out;
  if (!in || inLen == 0) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char buffer[256];
  char *src = const_cast<char *>(in);
  size_t srcLeft = inLen;
  while (srcLeft > 0) {
    char *dst = buffer;
    size_t dstLeft = sizeof(buffer);
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Saved at once, since the append below may change errno.
    const int err = errno;
    out.append(buffer, sizeof(buffer) - dstLeft);
    // E2BIG only means that buffer is full; its contents are already appended and iconv has
    // advanced src, so the loop goes on with the rest.
    if (rc == static_cast<size_t>(-1) && err != E2BIG) {
      // EILSEQ, or EINVAL for a sequence cut short at the end.
      out += replacement;
      // Skipping one unit, or what is left of one, keeps the loop moving: the UTF-8 bytes "a",
      // 0xFF, "b" become a, the replacement, b.
      const size_t skip = inUnit < srcLeft ? inUnit : srcLeft;
      src += skip;
      srcLeft -= skip;
    }
  }
  char *dst = buffer;
  size_t dstLeft = sizeof(buffer);
  // A call without input writes out whatever the converter still holds, such as a pending shift
  // sequence.
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, sizeof(buffer) - dstLeft);
  iconv_close(cd);
  return out;
}

const char kWideCode[] = "WCHAR_T";
const std::string kUtf8Replacement = "\xEF\xBF\xBD";

std::string ReplacementWide() {
  const wchar_t ch = 0xFFFD;
  // The replacement goes straight into the output bytes, so it must already be in the target
  // encoding.
  return std::string(reinterpret_cast<const char *>(&ch), sizeof(ch));
}

}  // namespace

std::wstring Utf8ToWide(const char *pch, size_t nLength) {
  const std::string bytes = Convert(kWideCode, "UTF-8", pch, nLength, ReplacementWide(), 1);
  std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
  // Copied rather than cast, as the byte string need not be aligned for wchar_t.
  if (!out.empty()) std::memcpy(&out[0], bytes.data(), out.size() * sizeof(wchar_t));
  return out;
}

CString WideToUtf8(const wchar_t *pch, size_t nLength) {
  return CString(Convert("UTF-8", kWideCode, reinterpret_cast<const char *>(pch), nLength * sizeof(wchar_t),
                         kUtf8Replacement, sizeof(wchar_t)));
}

std::string Utf8ToGbk(const char *psz) {
  const std::wstring wide = Utf8ToWide(psz);
  return Convert("GBK", kWideCode, reinterpret_cast<const char *>(wide.data()), wide.size() * sizeof(wchar_t),
                 "?", sizeof(wchar_t));
}

CString GbkToUtf8(const char *pch, size_t nLength) {
  if (!pch) return CString();
  return CString(Convert("UTF-8", "GBK", pch, FieldLength(pch, nLength), kUtf8Replacement, 1));
}

#endif

std::wstring Utf8ToWide(const char *psz) { return psz ? Utf8ToWide(psz, std::strlen(psz)) : std::wstring(); }

CString WideToUtf8(const wchar_t *psz) { return psz ? WideToUtf8(psz, std::wcslen(psz)) : CString(); }

CString GbkToUtf8(const char *psz) { return psz ? GbkToUtf8(psz, std::strlen(psz)) : CString(); }
