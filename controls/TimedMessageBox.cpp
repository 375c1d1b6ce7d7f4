/*
 * Passes the text, the type and the time-out code to AfxMessageBox, the code as its third
 * argument, and returns its result.
 */
#include "controls/TimedMessageBox.h"

#include "framework/win/WinApp.h"

int TimedMessageBox(CWnd * /*pOwner*/, const char *pszText, const char * /*pszCaption*/, UINT nType,
                    UINT /*nUnused*/, int nTimeoutCode) {
  return AfxMessageBox(pszText, nType, static_cast<UINT>(nTimeoutCode));
}
