// CCloudReply: the share server's reply, read from its first line: a JSON object with an
// integer "code" (0 = success) and, by request, a text "key" or an array "data". Every
// member is checked for presence and type; strings stay UTF-8 as sent.
#pragma once
#include "presets/CatalogueItem.h"

class CCloudReply {
 public:
  enum Outcome { REPLY_OK, REPLY_REFUSED, REPLY_BAD };

  // The text up to the first line feed (a carriage return before it dropped).
  static CString FirstLine(const char *pch, int nLength);
  // REPLY_OK for "code" 0, REPLY_REFUSED for another integer, REPLY_BAD otherwise.
  static Outcome ParseCode(const CString &strLine);
  // As ParseCode; on "code" 0 a non-empty text "key" is required.
  static Outcome ParseKey(const CString &strLine, CString *pstrKey);
  // The test server's reply, which may span lines: as ParseKey, with the key in the
  // object "data".
  static Outcome ParseDataKey(const CString &strText, CString *pstrKey);
  // As ParseCode; on "code" 0 an array "data" is required. Elements without an integer
  // id member or a text name member are skipped.
  static Outcome ParseCatalogue(const CString &strLine, const char *pszIdMember, const char *pszNameMember,
                                CCatalogueList *pList);
};
