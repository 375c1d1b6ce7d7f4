// Text messages of the list controls: UTF-8 inside the program, wide text in the control.
#pragma once
#include "framework/String.h"
#include "framework/win/Wnd.h"

// Sends msg with nIndex in wParam and the text, widened, in lParam; no text is sent as "".
int SendTextMessage(const CWnd *pWnd, UINT msg, int nIndex, const char *pszText);
// The text of item nIndex, asked with the control's length message, then its text message;
// empty where the control reports no such item.
void GetControlItemText(const CWnd *pWnd, UINT nLenMsg, UINT nTextMsg, int nIndex, CString &rString);
