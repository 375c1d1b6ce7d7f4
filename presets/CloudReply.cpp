/*
 * Turns a reply's text into an outcome and, where asked, a key or a list. Each parser goes through
 * Parse first, which settles the outcome by "code"; other members are read only after REPLY_OK.
 * Output parameters stay untouched unless the outcome is REPLY_OK.
 */
#include "presets/CloudReply.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>
#include <memory>

namespace {

struct JsonDeleter {
  void operator()(cJSON *p) const { cJSON_Delete(p); }
};
// Owns the parsed tree, so every early return frees it.
typedef std::unique_ptr<cJSON, JsonDeleter> JsonPtr;

// An integer that fits an int: a JSON number without a fraction.
bool GetInt(const cJSON *pObject, const char *pszMember, int *pnValue) {
  const cJSON *p = cJSON_GetObjectItemCaseSensitive(pObject, pszMember);
  if (!cJSON_IsNumber(p))
    return false;
  // The range is tested on the double, because casting one that does not fit an int is undefined.
  // So 3.0 passes as 3, while 3.5 and 2147483648 are refused.
  const double d = p->valuedouble;
  if (d != std::floor(d) || d < INT_MIN || d > INT_MAX)
    return false;
  *pnValue = static_cast<int>(d);
  return true;
}

bool GetText(const cJSON *pObject, const char *pszMember, CString *pstr) {
  const cJSON *p = cJSON_GetObjectItemCaseSensitive(pObject, pszMember);
  if (!cJSON_IsString(p) || !p->valuestring)
    return false;
  *pstr = p->valuestring;
  return true;
}

// The parsed object and its outcome by "code".
CCloudReply::Outcome Parse(const CString &strLine, JsonPtr *pRoot) {
  // Text that is no JSON leaves the pointer null, which cJSON_IsObject refuses, so it ends as
  // REPLY_BAD.
  pRoot->reset(cJSON_ParseWithLength(strLine.GetString(), static_cast<size_t>(strLine.GetLength())));
  int nCode = 0;
  if (!cJSON_IsObject(pRoot->get()) || !GetInt(pRoot->get(), "code", &nCode))
    return CCloudReply::REPLY_BAD;
  return nCode == 0 ? CCloudReply::REPLY_OK : CCloudReply::REPLY_REFUSED;
}

// As ParseCode; on "code" 0 a non-empty text "key" is required in the object itself or,
// with pszHolder, in its member of that name.
CCloudReply::Outcome ParseKeyIn(const CString &strText, const char *pszHolder, CString *pstrKey) {
  JsonPtr root;
  const CCloudReply::Outcome outcome = Parse(strText, &root);
  if (outcome != CCloudReply::REPLY_OK)
    return outcome;
  // A missing holder gives null here; the lookup in GetText then finds nothing and the reply is
  // REPLY_BAD.
  const cJSON *pObject = pszHolder ? cJSON_GetObjectItemCaseSensitive(root.get(), pszHolder) : root.get();
  CString key;
  if (!GetText(pObject, "key", &key) || key.IsEmpty())
    return CCloudReply::REPLY_BAD;
  *pstrKey = key;
  return CCloudReply::REPLY_OK;
}

}  // namespace

CString CCloudReply::FirstLine(const char *pch, int nLength) {
  int n = 0;
  // Bounded by nLength, so the buffer needs no terminator. For "ab\r\ncd" n stops at 3 and nEnd
  // becomes 2, giving "ab"; without a line feed the whole text is the line.
  while (n < nLength && pch[n] != '\n')
    ++n;
  const int nEnd = (n > 0 && pch[n - 1] == '\r') ? n - 1 : n;
  return CString(pch, nEnd);
}

CCloudReply::Outcome CCloudReply::ParseCode(const CString &strLine) {
  JsonPtr root;
  return Parse(strLine, &root);
}

CCloudReply::Outcome CCloudReply::ParseKey(const CString &strLine, CString *pstrKey) {
  return ParseKeyIn(strLine, nullptr, pstrKey);
}

CCloudReply::Outcome CCloudReply::ParseDataKey(const CString &strText, CString *pstrKey) {
  return ParseKeyIn(strText, "data", pstrKey);
}

CCloudReply::Outcome CCloudReply::ParseCatalogue(const CString &strLine, const char *pszIdMember,
                                                 const char *pszNameMember, CCatalogueList *pList) {
  JsonPtr root;
  const Outcome outcome = Parse(strLine, &root);
  if (outcome != REPLY_OK)
    return outcome;
  const cJSON *pData = cJSON_GetObjectItemCaseSensitive(root.get(), "data");
  if (!cJSON_IsArray(pData))
    return REPLY_BAD;
  // Items are appended to what the list already holds, and an empty array is still REPLY_OK.
  const cJSON *pElement = nullptr;
  cJSON_ArrayForEach(pElement, pData) {
    CCatalogueItem item;
    if (cJSON_IsObject(pElement) && GetInt(pElement, pszIdMember, &item.nId) &&
        GetText(pElement, pszNameMember, &item.strName))
      pList->push_back(item);
  }
  return REPLY_OK;
}
