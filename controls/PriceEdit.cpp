/*
 * Passes each typed character through a filter that sees the field's length, decimal point and
 * selection, before the edit control does.
 */
#include "controls/PriceEdit.h"

#include "controls/logic/EditCharFilters.h"

BEGIN_MESSAGE_MAP(CPriceEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CPriceEdit::~CPriceEdit() = default;

void CPriceEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  int start = 0, end = 0;
  GetSel(start, end);
  CString text = GetWindowText();
  switch (PriceEditFilter(nChar, GetWindowTextLength(), text.Find('.') >= 0, start, end)) {
    case PRICE_CHAR_ACCEPT:
      Default();
      break;
    case PRICE_CHAR_ZERO_FIRST:
      SetWindowText("0");  // "." in an empty field reads "0."
      // Puts the caret behind the zero, so the point that Default inserts follows it.
      SetSel(1, 1);
      Default();
      break;
    case PRICE_CHAR_REFUSE:
      break;
  }
}
