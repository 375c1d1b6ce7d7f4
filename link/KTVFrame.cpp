/*
 * Computes the frame checksum without reading the last two bytes, which may still be unset.
 */
#include "link/KTVFrame.h"

BYTE FrameChecksum(const BYTE *pFrame, int nLength) {
  BYTE byCheck = 0;
  for (int i = KTV_OFS_TYPE; i <= nLength - 3; ++i) byCheck ^= pFrame[i];
  return byCheck;
}
