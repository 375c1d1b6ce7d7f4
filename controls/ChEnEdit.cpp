/*
 * Measures double-byte characters against the caret line before they enter the edit. OnChar passes
 * single-byte input straight on; for the rest, CaretLineBytes gives the line's GBK length, which
 * decides whether a space goes in first.
 */
#include "controls/ChEnEdit.h"

#include <string>

#include "controls/DbcsInput.h"
#include "controls/logic/EditCharFilters.h"
#include "framework/TextConv.h"

BEGIN_MESSAGE_MAP(CChEnEdit, CEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CChEnEdit::~CChEnEdit() = default;

// The length, in the name field's bytes, of the line that holds the caret.
int CChEnEdit::CaretLineBytes() const {
  int line = static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)));
  int start = static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
  int length = static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(start)));
  std::wstring all = Utf8ToWide(GetWindowText());
  if (start < 0 || static_cast<size_t>(start) > all.size()) return 0;
  // The edit counts in UTF-16 units, so the line is cut from the wide text first and converted to
  // GBK afterwards.
  return GbkByteLength(WideToUtf8(all.substr(static_cast<size_t>(start), static_cast<size_t>(length))));
}

void CChEnEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (!IsDoubleByteInput(nChar)) {
    Default();
    return;
  }
  if (!m_bAlign) return;
  if (ChEnEditNeedsSpace(CaretLineBytes())) {
    UINT scan = ::MapVirtualKeyW(VK_SPACE, 0);
    // This space comes back through OnChar as single-byte input and goes straight in, so the
    // nesting ends there.
    SendMessage(WM_CHAR, ' ', MAKELPARAM(1, scan));
  }
  Default();
}

void CChEnEdit::OnKillFocus(CWnd * /*pNewWnd*/) {
  Default();
  if (m_bAlign) SetWindowText(GetWindowText());
}
