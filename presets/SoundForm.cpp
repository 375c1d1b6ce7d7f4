/*
 * Checks an upload form and turns it into a request body. Check has to pass first, because only
 * then is the typed price stored in nPrice, the value BuildAddSoundBody sends. The ids and the two
 * keys are sent as the caller filled them in.
 */
#include "presets/SoundForm.h"

#include "presets/FormBody.h"
#include "presets/MultipartBody.h"

namespace {

bool IsBlank(CString s) { return s.Trim().IsEmpty(); }

}  // namespace

bool CSoundForm::HasForbiddenChar(const CString &strText) {
  CString s = strText;
  return s.Trim().FindOneOf("\\/:*?\"<>|") >= 0;
}

bool CSoundForm::ParsePrice(const CString &strPrice, int *pnPrice) {
  const CString s = CString(strPrice).Trim();
  // 2147483647 has ten digits, so longer texts are refused, leading zeros included. Ten digits
  // reach at most 9999999999, which long long holds and the range test after the loop rejects.
  if (s.IsEmpty() || s.GetLength() > 10)
    return false;
  long long n = 0;
  for (int i = 0; i < s.GetLength(); ++i) {
    if (s[i] < '0' || s[i] > '9')
      return false;
    n = n * 10 + (s[i] - '0');
  }
  if (n > 2147483647LL)
    return false;
  *pnPrice = static_cast<int>(n);
  return true;
}

void CSoundForm::SplitFileName(const CString &strFileName, CString *pstrName, CString *pstrExt) {
  // "a.b.c" gives the name "a" and the extension "b.c".
  const int nDot = strFileName.Find('.');
  *pstrName = nDot >= 0 ? strFileName.Left(nDot) : CString();
  *pstrExt = nDot >= 0 ? strFileName.Mid(nDot + 1) : strFileName;
}

CSoundForm::CheckResult CSoundForm::Check(const Lists &lists) {
  int nTyped = 0;
  const bool bWholePrice = ParsePrice(strPrice, &nTyped);
  struct Rule {
    bool bFails;
    CloudTextId text;
    Field field;
  };
  // The order decides which failure is reported. An empty price fails two rules and gets
  // CT_PRICE_BAD, since the blank test stands first; "12.5" gets CT_PRICE_NOT_WHOLE.
  const Rule rules[] = {
      {IsBlank(strName), CT_NAME_EMPTY, FIELD_NAME},
      {HasForbiddenChar(strName), CT_NAME_SPECIAL, FIELD_NAME},
      {!lists.bBrands, CT_BRAND_BAD, FIELD_NONE},
      {!lists.bMotorcycle, CT_MOTORCYCLE_BAD, FIELD_NONE},
      {!lists.bModels, CT_MODEL_BAD, FIELD_NONE},
      {!lists.bStyles, CT_STYLE_BAD, FIELD_NONE},
      {IsBlank(strPrice), CT_PRICE_BAD, FIELD_PRICE},
      {!bWholePrice, CT_PRICE_NOT_WHOLE, FIELD_NONE},
      {IsBlank(strFilePath), CT_FILE_EMPTY, FIELD_FILE},
      {IsBlank(strIntroduce), CT_INTRO_EMPTY, FIELD_INTRO},
      {IsBlank(strPicPath), CT_PICTURE_EMPTY, FIELD_NONE},
  };
  for (const Rule &r : rules) {
    if (r.bFails)
      return {false, r.text, r.field};
  }
  // Stored only now, so a failed check leaves the earlier nPrice alone.
  nPrice = nTyped;
  return {true, CT_COUNT, FIELD_NONE};
}

// The file name and extension come from the file that is uploaded, whether it was
// browsed or typed.
CString CSoundForm::BuildAddSoundBody() const {
  CString strFileName, strFileExt;
  SplitFileName(CMultipartBody::BaseName(strFilePath), &strFileName, &strFileExt);
  CFormBody body;
  body.Add("sound_name", CString(strName).Trim());
  body.AddInt("brand_id", nBrandId);
  body.AddInt("motorcycle_id", nMotorcycleId);
  body.AddInt("model_id", nModelId);
  body.AddInt("style_id", nStyleId);
  body.AddInt("sound_price", nPrice);
  body.Add("sound_path", strSoundKey);
  body.Add("pic_path", strPicKey);
  body.Add("file_ext", strFileExt);
  body.Add("file_name", strFileName);
  body.Add("sound_introduce", CString(strIntroduce).Trim());
  return body.GetText();
}
