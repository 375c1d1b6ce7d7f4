// The rules of a machine-preset name: what a name must be before it is stored in one of
// the processor's six preset slots, and how a slot button shows it. Names are UTF-8 here
// and GBK bytes in the 16-byte name field, of which the processor shows 13.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

#include <string>

class CMachinePresetName {
 public:
  // Longest name in GBK bytes: what the processor compares and shows of a name.
  static const int MAX_BYTES = 13;

  enum Verdict {
    NAME_OK = 0,
    NAME_EMPTY,     // nothing typed
    NAME_BLANK,     // spaces only
    NAME_TOO_LONG,  // more than MAX_BYTES GBK bytes
    NAME_USED,      // another slot's name has the same first MAX_BYTES bytes
  };

  // Checks a name for slot nPreset (1..6) against the stored presets. Leaves the name's
  // field in g_szPresetNameBuf, as the duplicate test compares it.
  static Verdict Check(const CString &strName, int nPreset);
  // The message of a refusal, in the language chosen (null for NAME_OK).
  static const char *Message(Verdict v, BOOL bChinese);

  // Bytes of the GBK character that starts at byte i (1 or 2; 1 at a broken tail).
  static int CharBytes(const std::string &gbk, size_t i);
  // A slot label: lines of at most nWidth GBK bytes, broken only between characters.
  static CString Wrap(const CString &strText, int nWidth);
};
