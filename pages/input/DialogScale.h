// Places a template's controls at fixed pixels: the templates are written in dialog units
// of a known pixel size, and the dialog font's real units vary between systems.
#pragma once

class CWnd;

void ScaleDialogToPixels(CWnd *pDlg, double dPxPerDluX, double dPxPerDluY);
