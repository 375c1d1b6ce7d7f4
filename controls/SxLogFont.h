// CSxLogFont: a LOGFONT made from a height, a weight, an italic flag and a face name, with
// stroke precision and proof quality; the height is in tenths of a point for the point-size
// font creation.
#pragma once
#include "framework/WinTypes.h"

class CSxLogFont : public LOGFONTW {
 public:
  CSxLogFont(LONG nHeight, LONG nWeight, BOOL bItalic, const char *pszFaceName);
};
