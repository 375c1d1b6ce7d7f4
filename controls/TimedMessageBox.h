// A message box with a time-out code (MessageBoxRules.h). The owner and the caption are
// not used: the box shows the program's title unless the code chooses a caption.
#pragma once
#include "framework/WinTypes.h"

class CWnd;

int TimedMessageBox(CWnd *pOwner, const char *pszText, const char *pszCaption, UINT nType, UINT nUnused,
                    int nTimeoutCode);
