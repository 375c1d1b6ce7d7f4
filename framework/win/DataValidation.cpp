/*
 * An integer is checked only while saving and before anything has failed, so one exchange shows at
 * most one range message.
 */
#include "framework/win/DataValidation.h"

#include "framework/String.h"
#include "framework/win/WinApp.h"

void DDV_MinMaxInt(CDataExchange *pDX, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate || pDX->m_bFailed || (value >= minVal && value <= maxVal)) return;
  CString text;
  text.Format("Please enter an integer between %d and %d.", minVal, maxVal);
  AfxMessageBox(text.GetString(), MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}
