// CSoundForm: the added sound as the upload page describes it, its checks in the order
// the page runs them, and the body of the added-sound request.
#pragma once
#include "framework/String.h"
#include "presets/CloudTexts.h"

class CSoundForm {
 public:
  // The field a failed check empties (and, for the name, focuses).
  enum Field { FIELD_NONE, FIELD_NAME, FIELD_PRICE, FIELD_FILE, FIELD_INTRO };
  struct CheckResult {
    bool bPassed;
    CloudTextId text;
    Field field;
  };
  // What the checks need of the page's catalogues.
  struct Lists {
    bool bBrands;      // a brand is chosen
    bool bMotorcycle;  // a motorcycle is chosen, or the brand has none
    bool bModels;
    bool bStyles;
  };

  CString strName;
  CString strPrice;     // as typed; "0" for a free sound
  int nPrice = 0;       // what is sent: strPrice once it passed the check
  CString strFilePath;  // the preset file's path as the file field holds it
  CString strIntroduce;
  CString strPicPath;
  int nBrandId = 0;
  int nMotorcycleId = 0;  // 0 while the brand has no motorcycles
  int nModelId = 0;
  int nStyleId = 0;
  CString strSoundKey;
  CString strPicKey;

  // The checks in order; a passed form has its price in nPrice.
  CheckResult Check(const Lists &lists);
  CString BuildAddSoundBody() const;

  // One of \ / : * ? " < > | in the trimmed text.
  static bool HasForbiddenChar(const CString &strText);
  // A whole number from 0 to 2147483647, digits only (blanks around are trimmed).
  static bool ParsePrice(const CString &strPrice, int *pnPrice);
  // At the first ".": the name before it and the extension after it; without a ".", an
  // empty name and the whole text as the extension.
  static void SplitFileName(const CString &strFileName, CString *pstrName, CString *pstrExt);
};
