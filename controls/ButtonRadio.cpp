/*
 * Answers the reflected colour message with a hollow stock brush, which needs no deleting.
 */
#include "controls/ButtonRadio.h"

BEGIN_MESSAGE_MAP(CButtonRadio, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CButtonRadio::CtlColor(CDC *pDC, UINT) {
  pDC->SetTextColor(m_clrText);
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
