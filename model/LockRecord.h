// The data lock's record in output 0 (LOCK_ITEM, image bytes 1736..1743) and the
// scrambling of locked output data, shared by the preset file, the request builders and
// the view's take-over of data read from the processor.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/DataDefine.h"

// Only '!' locks data read from a file or the processor: a stray byte there must not
// scramble every output.
inline BOOL IsLockingMarker(BYTE byMarker) { return byMarker == KTV_LOCK_MARKER_ON; }

// XORs the twelve output blocks with the lock key, all but the marker and link flag of
// output 0's record. The same call scrambles and unscrambles.
void XorOutputBlocks(DEVICE_IMAGE &image);

// The six raw password bytes of the record, untrimmed (blanks are part of a password).
CString GetLockPassword(const DEVICE_IMAGE &image);
// The password's first six bytes, zero-filled where it is shorter.
void CopyLockPassword(BYTE *pSix, const CString &strPassword);
// Marker, link flag and the password's six bytes.
void SetLockRecord(DEVICE_IMAGE &image, BYTE byMarker, BYTE byLinked, const CString &strPassword);

// A password as typed: exactly six characters of one byte each (printable ASCII, blanks
// and letters included).
BOOL IsValidLockPassword(const CString &strPassword);

// Data just read from the processor: when its record locks, the outputs are unscrambled
// in place and the password is returned. FALSE (nothing changed) for unlocked data.
BOOL TakeOverDeviceLock(DEVICE_IMAGE &image, CString *pPassword);
