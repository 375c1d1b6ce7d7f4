/*
 * Lets a typed character reach the edit only when PassWordEditAccepts takes it; others are
 * dropped.
 */
#include "controls/PassWordEdit.h"

#include "controls/logic/EditCharFilters.h"

BEGIN_MESSAGE_MAP(CPassWordEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CPassWordEdit::~CPassWordEdit() = default;

void CPassWordEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (PassWordEditAccepts(nChar)) Default();
}
