/*
 * Reads and writes the lock record and scrambles the output data with an XOR. The marker and link
 * flag stay plain, so TakeOverDeviceLock can test the marker before it unscrambles; the password
 * is scrambled with the rest and is read only afterwards.
 */
#include "model/LockRecord.h"

#include <cstring>

namespace {

const size_t kLockOfs = KTV_IMG_LOCK;  // byMarker; byLinked follows

}  // namespace

void XorOutputBlocks(DEVICE_IMAGE &image) {
  BYTE *p = reinterpret_cast<BYTE *>(&image);
  // Runs to the end of DEVICE_IMAGE, so a member added after the outputs would be scrambled too.
  for (size_t i = KTV_IMG_OUT; i < sizeof(DEVICE_IMAGE); ++i) {
    if (i != kLockOfs && i != kLockOfs + 1)
      p[i] ^= KTV_LOCK_XOR;
  }
}

CString GetLockPassword(const DEVICE_IMAGE &image) {
  return CString(image.out[0].lock.szPassword, KTV_LOCK_PASSWORD_LEN);
}

void CopyLockPassword(BYTE *pSix, const CString &strPassword) {
  const int n = strPassword.GetLength() < KTV_LOCK_PASSWORD_LEN ? strPassword.GetLength() : KTV_LOCK_PASSWORD_LEN;
  memset(pSix, 0, KTV_LOCK_PASSWORD_LEN);
  memcpy(pSix, strPassword.GetString(), (size_t)n);
}

void SetLockRecord(DEVICE_IMAGE &image, BYTE byMarker, BYTE byLinked, const CString &strPassword) {
  LOCK_ITEM &lock = image.out[0].lock;
  // The password goes in plain; XorOutputBlocks has to come after this call to cover it.
  lock.byMarker = byMarker;
  lock.byLinked = byLinked;
  CopyLockPassword(reinterpret_cast<BYTE *>(lock.szPassword), strPassword);
}

BOOL IsValidLockPassword(const CString &strPassword) {
  if (strPassword.GetLength() != KTV_LOCK_PASSWORD_LEN)
    return FALSE;
  for (int i = 0; i < KTV_LOCK_PASSWORD_LEN; ++i) {
    const BYTE by = static_cast<BYTE>(strPassword[i]);
    if (by < 0x20 || by > 0x7E)
      return FALSE;
  }
  return TRUE;
}

BOOL TakeOverDeviceLock(DEVICE_IMAGE &image, CString *pPassword) {
  if (!IsLockingMarker(image.out[0].lock.byMarker))
    return FALSE;
  XorOutputBlocks(image);
  if (pPassword)
    *pPassword = GetLockPassword(image);
  return TRUE;
}
