#include "framework/win/DialogTemplate.h"

#include <commctrl.h>

#include <cstring>
#include <cwctype>

namespace {
const size_t kCountOffset = 16;    // cDlgItems in the extended header
const size_t kHeaderFixed = 26;    // the extended header up to its menu
const size_t kItemFixed = 24;      // an extended item up to its class
const DWORD kBuddyStyles = UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNLEFT | UDS_ALIGNRIGHT;
const WCHAR kSpinClass[] = L"msctls_updown32";

size_t AlignDword(size_t n) { return (n + 3) & ~static_cast<size_t>(3); }
}  // namespace

template <typename T> T CDialogTemplate::At(size_t nPos) const {
  T value;
  std::memcpy(&value, m_bytes.data() + nPos, sizeof(T));
  return value;
}

BOOL CDialogTemplate::Load(HINSTANCE hInst, UINT nIDTemplate) {
  m_bytes.clear();
  m_items.clear();
  HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDTemplate), MAKEINTRESOURCEW(5));  // RT_DIALOG
  HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
  const BYTE *p = hData ? static_cast<const BYTE *>(::LockResource(hData)) : nullptr;
  if (!p) return FALSE;
  m_bytes.assign(p, p + ::SizeofResource(hInst, hRes));
  if (!Parse()) {
    m_bytes.clear();
    m_items.clear();
    return FALSE;
  }
  return TRUE;
}

// A name or an ordinal; tells whether a name is the up-down class.
BOOL CDialogTemplate::SkipSzOrOrd(size_t &nPos, BOOL *pbSpinClass) const {
  if (pbSpinClass) *pbSpinClass = FALSE;
  if (nPos + 2 > m_bytes.size()) return FALSE;
  const WORD first = At<WORD>(nPos);
  if (first == 0xFFFF) {
    nPos += 4;
    return nPos <= m_bytes.size();
  }
  size_t n = 0;
  BOOL spin = TRUE;
  for (;; ++n) {
    if (nPos + 2 * n + 2 > m_bytes.size()) return FALSE;
    const WCHAR c = At<WCHAR>(nPos + 2 * n);
    if (c == 0) break;
    if (n >= ARRAYSIZE(kSpinClass) - 1 || std::towlower(c) != kSpinClass[n]) spin = FALSE;
  }
  if (pbSpinClass) *pbSpinClass = spin && n == ARRAYSIZE(kSpinClass) - 1;
  nPos += 2 * n + 2;
  return TRUE;
}

BOOL CDialogTemplate::Parse() {
  if (m_bytes.size() < kHeaderFixed || At<WORD>(0) != 1 || At<WORD>(2) != 0xFFFF) return FALSE;
  const DWORD style = At<DWORD>(12);
  const WORD count = At<WORD>(kCountOffset);
  size_t pos = kHeaderFixed;
  if (!SkipSzOrOrd(pos) || !SkipSzOrOrd(pos) || !SkipSzOrOrd(pos)) return FALSE;  // menu, class, title
  if (style & (DS_SETFONT | DS_SHELLFONT)) {
    pos += 6;  // point size, weight, italic, character set
    if (!SkipSzOrOrd(pos)) return FALSE;
  }
  m_nHeaderEnd = pos;
  for (WORD i = 0; i < count; ++i) {
    const size_t start = AlignDword(pos);
    if (start + kItemFixed > m_bytes.size()) return FALSE;
    pos = start + kItemFixed;
    BOOL spin = FALSE;
    if (!SkipSzOrOrd(pos, &spin) || !SkipSzOrOrd(pos) || pos + 2 > m_bytes.size()) return FALSE;
    const WORD extra = At<WORD>(pos);
    pos += 2 + extra;
    if (pos > m_bytes.size()) return FALSE;
    const DWORD itemStyle = At<DWORD>(start + 8);
    const BOOL deferrable = spin && extra == 0 && !(itemStyle & WS_VISIBLE) && !(itemStyle & kBuddyStyles);
    m_items.push_back({start, pos, deferrable});
  }
  return TRUE;
}

std::vector<CDialogTemplate::Item> CDialogTemplate::TakeHiddenSpins() {
  std::vector<Item> taken;
  std::vector<BYTE> kept(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nHeaderEnd));
  WORD count = 0;
  for (const Span &s : m_items) {
    if (s.bDeferrable) {
      Item item;
      item.dwExStyle = At<DWORD>(s.nStart + 4);
      item.dwStyle = At<DWORD>(s.nStart + 8);
      item.rcUnits.left = At<short>(s.nStart + 12);
      item.rcUnits.top = At<short>(s.nStart + 14);
      item.rcUnits.right = item.rcUnits.left + At<short>(s.nStart + 16);
      item.rcUnits.bottom = item.rcUnits.top + At<short>(s.nStart + 18);
      item.nID = At<DWORD>(s.nStart + 20);
      taken.push_back(item);
      continue;
    }
    kept.resize(AlignDword(kept.size()), 0);
    kept.insert(kept.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(s.nStart),
                m_bytes.begin() + static_cast<std::ptrdiff_t>(s.nEnd));
    ++count;
  }
  if (taken.empty()) return taken;
  std::memcpy(kept.data() + kCountOffset, &count, sizeof(count));
  m_bytes.swap(kept);
  m_items.clear();
  return taken;
}
