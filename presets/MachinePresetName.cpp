/*
 * Checks a typed preset name and breaks a name into lines for a slot button. Both work on GBK
 * bytes, because the length limit counts those and not UTF-8 bytes. Check stops at the first rule
 * broken, and Message turns its verdict into text through a table in the order of the Verdict
 * enum.
 */
#include "presets/MachinePresetName.h"

#include "framework/TextConv.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"

#include <cstring>

namespace {

struct VerdictText {
  const char *pszCn;
  const char *pszEn;
};

// Indexed by Verdict.
const VerdictText kMessages[] = {
    {nullptr, nullptr},
    {"机器预置场景名不能为空!", "The machine preset name can not be empty!"},
    {"机器预置场景名不能全为空格!", "The machine preset name can not be all spaces!"},
    {"字符长度错误!", "Char len error!"},
    {"已有相同的机器预置场景名!", "Have been the same machine preset name!"},
};

}  // namespace

CMachinePresetName::Verdict CMachinePresetName::Check(const CString &strName, int nPreset) {
  if (strName.IsEmpty())
    return NAME_EMPTY;
  if (IsBlankString(strName))
    return NAME_BLANK;
  const std::string gbk = Utf8ToGbk(strName);
  if (static_cast<int>(gbk.size()) > MAX_BYTES)
    return NAME_TOO_LONG;
  // Clearing the whole field first leaves zeros behind a short name, so nothing of an earlier name
  // is compared. The length test above bounds the copy to 13 bytes.
  memset(g_szPresetNameBuf, 0, sizeof(g_szPresetNameBuf));
  memcpy(g_szPresetNameBuf, gbk.data(), gbk.size());
  // The stored presets are counted from 0 here, so slot 1 is passed as 0.
  if (IsPresetNameUsed(nPreset - 1, g_szPresetNameBuf, TRUE, MAX_BYTES))
    return NAME_USED;
  return NAME_OK;
}

const char *CMachinePresetName::Message(Verdict v, BOOL bChinese) {
  const int i = static_cast<int>(v);
  // NAME_OK and values past the table give null, so a new verdict needs its own row in kMessages.
  if (i <= 0 || i >= static_cast<int>(sizeof(kMessages) / sizeof(kMessages[0])))
    return nullptr;
  return bChinese ? kMessages[i].pszCn : kMessages[i].pszEn;
}

int CMachinePresetName::CharBytes(const std::string &gbk, size_t i) {
  const unsigned char c = static_cast<unsigned char>(gbk[i]);
  // A lead byte is 0x81..0xFE; a last byte without a partner counts as one.
  if (c < 0x81 || c == 0xFF || i + 1 >= gbk.size())
    return 1;
  const unsigned char t = static_cast<unsigned char>(gbk[i + 1]);
  return (t >= 0x40 && t <= 0xFE && t != 0x7F) ? 2 : 1;
}

CString CMachinePresetName::Wrap(const CString &strText, int nWidth) {
  const std::string gbk = Utf8ToGbk(strText);
  if (nWidth <= 0 || static_cast<int>(gbk.size()) <= nWidth)
    return strText;
  std::string out;
  size_t nLineStart = 0;
  for (size_t i = 0; i < gbk.size();) {
    const size_t n = static_cast<size_t>(CharBytes(gbk, i));
    // The break comes before the character that would overrun. With width 13, seven two-byte
    // characters make 14 bytes: at i = 12, 12 + 2 - 0 > 13, so six stay on the first line.
    if (i + n - nLineStart > static_cast<size_t>(nWidth)) {
      out += '\n';
      nLineStart = i;
    }
    out.append(gbk, i, n);
    i += n;
  }
  return GbkToUtf8(out.data(), out.size());
}
