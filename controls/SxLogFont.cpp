/*
 * Fills a LOGFONTW from a few arguments, storing the height unscaled and cutting a face name that
 * is too long.
 */
#include "controls/SxLogFont.h"

#include <cstring>
#include <string>

#include "framework/TextConv.h"

CSxLogFont::CSxLogFont(LONG nHeight, LONG nWeight, BOOL bItalic, const char *pszFaceName) {
  // Clears only the LOGFONTW base, so the fields not set below stay zero.
  memset(static_cast<LOGFONTW *>(this), 0, sizeof(LOGFONTW));
  lfHeight = nHeight;
  lfWeight = nWeight;
  lfItalic = static_cast<BYTE>(bItalic ? 1 : 0);
  lfOutPrecision = OUT_STROKE_PRECIS;
  lfClipPrecision = CLIP_STROKE_PRECIS;
  lfQuality = PROOF_QUALITY;
  // A null name becomes an empty one.
  std::wstring face = Utf8ToWide(pszFaceName ? pszFaceName : "");
  if (face.size() >= LF_FACESIZE) face.resize(LF_FACESIZE - 1);  // a face name has fewer than 32 characters
  wcscpy(lfFaceName, face.c_str());
}
