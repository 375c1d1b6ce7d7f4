// CCloudLayout: the pixel places of the cloud share window's controls (CloudLayout.inc).
#pragma once
#include "framework/Rect.h"
#include "framework/WinTypes.h"

class CWnd;

class CCloudLayout {
 public:
  // The control's place in its window's client area; an empty rectangle when unknown.
  static CRect Find(UINT nTemplate, UINT nId);
  // Moves every listed control of the window's template to its place.
  static void Place(CWnd *pWnd, UINT nTemplate);
};
