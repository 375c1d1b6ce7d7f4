/*
 * Copies an extended dialog template, finds where each item starts and ends, and can rebuild the
 * copy without chosen hidden controls. Load must succeed before TakeHidden, which uses the spans
 * that Parse recorded. Items taken out are returned as plain descriptions, from which
 * MakeItemWindow later creates the real control. Positions are byte offsets into m_bytes, so the
 * spans are dropped whenever those bytes are replaced.
 */
#include "framework/win/DialogTemplate.h"

#include "framework/win/ResourceBytes.h"
#include "framework/win/WinApp.h"
#include "framework/win/Wnd.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace {
const size_t kCountOffset = 16;    // cDlgItems in the extended header
const size_t kHeaderFixed = 26;    // the extended header up to its menu
const size_t kItemFixed = 24;      // an extended item up to its class
const DWORD kBuddyStyles = UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNLEFT | UDS_ALIGNRIGHT;
const WCHAR kSpinClass[] = L"msctls_updown32";
const WORD kButtonAtom = 0x0080;

// Rounds up to a multiple of four: 26 becomes 28, and 28 stays 28.
size_t AlignDword(size_t n) { return (n + 3) & ~static_cast<size_t>(3); }
}  // namespace

// Copies the bytes out, so nPos needs no alignment. There is no bounds check: callers must have
// made sure that nPos + sizeof(T) lies within m_bytes.
template <typename T> T CDialogTemplate::At(size_t nPos) const {
  T value;
  std::memcpy(&value, m_bytes.data() + nPos, sizeof(T));
  return value;
}

BOOL CDialogTemplate::Load(HINSTANCE hInst, UINT nIDTemplate) {
  m_bytes.clear();
  m_items.clear();
  DWORD nSize = 0;
  const BYTE *p = static_cast<const BYTE *>(ResourceBytes(hInst, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG, &nSize));
  if (!p) return FALSE;
  m_bytes.assign(p, p + nSize);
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
  // An ordinal is the marker 0xFFFF and one more word, four bytes in all.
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
    // The length test comes first, so a longer name never indexes past kSpinClass. Later
    // characters are still read to find the end.
    if (n >= ARRAYSIZE(kSpinClass) - 1 || std::towlower(c) != kSpinClass[n]) spin = FALSE;
  }
  if (pbSpinClass) *pbSpinClass = spin && n == ARRAYSIZE(kSpinClass) - 1;
  // A name takes two bytes a character plus its terminator: the 15 characters of the up-down class
  // take 32 bytes, an empty name 2.
  nPos += 2 * n + 2;
  return TRUE;
}

BOOL CDialogTemplate::Parse() {
  // The extended form starts with version 1 and the signature 0xFFFF; the older form is refused.
  if (m_bytes.size() < kHeaderFixed || At<WORD>(0) != 1 || At<WORD>(2) != 0xFFFF) return FALSE;
  const DWORD style = At<DWORD>(12);
  const WORD count = At<WORD>(kCountOffset);
  size_t pos = kHeaderFixed;
  if (!SkipSzOrOrd(pos) || !SkipSzOrOrd(pos) || !SkipSzOrOrd(pos)) return FALSE;  // menu, class, title
  // The font block is present only with these styles; skipping it wrongly would shift every item
  // after it.
  if (style & (DS_SETFONT | DS_SHELLFONT)) {
    pos += 6;  // point size, weight, italic, character set
    if (!SkipSzOrOrd(pos)) return FALSE;
  }
  m_nHeaderEnd = pos;
  for (WORD i = 0; i < count; ++i) {
    // Each item starts on a DWORD boundary, but the padding belongs to no item's span.
    const size_t start = AlignDword(pos);
    if (start + kItemFixed > m_bytes.size()) return FALSE;
    pos = start + kItemFixed;
    BOOL spin = FALSE;
    const size_t classPos = pos;
    if (!SkipSzOrOrd(pos, &spin)) return FALSE;
    // The length shows that the class was an ordinal or a one-letter name; the second word of such
    // a name is its terminator, 0, so it cannot match the atom.
    const BOOL button = pos == classPos + 4 && At<WORD>(classPos + 2) == kButtonAtom;
    const BOOL noText = pos + 2 <= m_bytes.size() && At<WORD>(pos) == 0;
    if (!SkipSzOrOrd(pos) || pos + 2 > m_bytes.size()) return FALSE;
    // The byte count of the creation data that follows, not including the count itself.
    const WORD extra = At<WORD>(pos);
    pos += 2 + extra;
    if (pos > m_bytes.size()) return FALSE;
    const DWORD itemStyle = At<DWORD>(start + 8);
    // An item with creation data is never taken out, because Item has no place to carry that data.
    const BOOL hidden = extra == 0 && !(itemStyle & WS_VISIBLE);
    m_items.push_back({start, pos, hidden && spin && !(itemStyle & kBuddyStyles), hidden && button && noText});
  }
  return TRUE;
}

CDialogTemplate::Item CDialogTemplate::ItemAt(size_t nStart, BOOL bButton) const {
  Item item;
  item.dwExStyle = At<DWORD>(nStart + 4);
  item.dwStyle = At<DWORD>(nStart + 8);
  item.rcUnits.left = At<short>(nStart + 12);
  item.rcUnits.top = At<short>(nStart + 14);
  // The template stores width and height, the rectangle its edges: left 10 and width 40 give right
  // 50. Reading as short keeps negative positions.
  item.rcUnits.right = item.rcUnits.left + At<short>(nStart + 16);
  item.rcUnits.bottom = item.rcUnits.top + At<short>(nStart + 18);
  item.nID = At<DWORD>(nStart + 20);
  item.bButton = bButton;
  return item;
}

std::vector<CDialogTemplate::Item> CDialogTemplate::TakeHidden(const std::vector<UINT> &buttonIds) {
  std::vector<Item> taken;
  std::vector<BYTE> kept(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nHeaderEnd));
  WORD count = 0;
  for (const Span &s : m_items) {
    const UINT nID = At<DWORD>(s.nStart + 20);
    const BOOL button =
        s.bHiddenButton && std::find(buttonIds.begin(), buttonIds.end(), nID) != buttonIds.end();
    if (s.bDeferrable || button) {
      taken.push_back(ItemAt(s.nStart, button));
      continue;
    }
    // Padding is worked out afresh, as the items move up when an earlier one is dropped.
    kept.resize(AlignDword(kept.size()), 0);
    kept.insert(kept.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(s.nStart),
                m_bytes.begin() + static_cast<std::ptrdiff_t>(s.nEnd));
    ++count;
  }
  // With nothing taken, the original bytes and spans stay as they were.
  if (taken.empty()) return taken;
  // The header's item count must match what is left, or the dialog manager would read past the
  // last item.
  std::memcpy(kept.data() + kCountOffset, &count, sizeof(count));
  m_bytes.swap(kept);
  m_items.clear();
  return taken;
}

HWND CDialogTemplate::MakeItemWindow(HWND hWndParent, const Item &item) {
  // MapDialogRect turns dialog units into pixels by the parent's font, so hWndParent must be the
  // dialog itself.
  RECT rc = item.rcUnits;
  ::MapDialogRect(hWndParent, &rc);
  HWND h = ::CreateWindowExW(item.dwExStyle | WS_EX_NOPARENTNOTIFY, item.bButton ? WC_BUTTONW : UPDOWN_CLASSW, L"",
                             item.dwStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hWndParent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.nID)), AfxGetResourceHandle(),
                             nullptr);
  // The dialog manager gives every control the dialog's font.
  const WPARAM font = static_cast<WPARAM>(::SendMessageW(hWndParent, WM_GETFONT, 0, 0));
  if (h && item.bButton && font) ::SendMessageW(h, WM_SETFONT, font, FALSE);
  return h;
}

BOOL CDialogTemplate::MakeWaitingWindow(CWnd *pWnd, const WaitingItem &waiting) {
  if (!::IsWindow(waiting.hParent)) return FALSE;
  HWND h = MakeItemWindow(waiting.hParent, waiting.item);
  if (!h) return FALSE;
  CWnd::NoteChildMade(h);
  // On success pWnd is attached to the window; otherwise the window is destroyed, so that no
  // unbound control stays in the dialog.
  if (pWnd->SubclassWindow(h)) return TRUE;
  ::DestroyWindow(h);
  return FALSE;
}
