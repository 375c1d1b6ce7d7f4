/*
 * Builds the text of an export's SQL statements and connection string, and picks a driver name out
 * of a list. Table and column names go in exactly as given, so callers must pass names the driver
 * accepts unquoted; cell values pass through Escape.
 */
#include "legacy/WorkbookSql.h"

#include <cstring>

namespace WorkbookSql {

CString Escape(const CString &strText) {
  CString strOut;
  for (int i = 0; i < strText.GetLength(); ++i) {
    const char ch = strText[i];
    strOut += ch;
    if (ch == '\'') strOut += '\'';
  }
  return strOut;
}

CString CreateTable(const CString &strTable, const CStringArray &names) {
  CString strDefs;
  for (int i = 0; i < names.GetSize(); ++i) {
    if (i) strDefs += ", ";
    strDefs += " " + names[i] + " TEXT";
  }
  return "CREATE TABLE " + strTable + " ( " + strDefs + " ) ";
}

CString InsertRow(const CString &strTable, const CStringArray &names, const CStringArray &values) {
  CString strNames, strValues;
  for (int i = 0; i < names.GetSize(); ++i) {
    if (i) strNames += ", ";
    strNames += " " + names[i] + " ";
  }
  for (int i = 0; i < values.GetSize(); ++i) {
    if (i) strValues += ", ";
    strValues += " '" + Escape(values[i]) + "' ";
  }
  return "INSERT INTO " + strTable + " (" + strNames + ")" + " VALUES(" + strValues + ")";
}

namespace {
CString Braced(const CString &strValue) {
  CString strOut = "{";
  for (int i = 0; i < strValue.GetLength(); ++i) {
    strOut += strValue[i];
    // Inside braces a lone '}' would end the value, so "a}b" becomes "{a}}b}".
    if (strValue[i] == '}') strOut += '}';
  }
  return strOut + "}";
}
}  // namespace

CString ConnectText(const CString &strDriver, const CString &strFile) {
  return "DRIVER=" + Braced(strDriver) + ";DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=" + Braced(strFile) +
         ";DBQ=" + Braced(strFile);
}

CString PartFileFor(const CString &strFile) {
  // Without a backslash ReverseFind gives -1, so the folder part is empty and "a.xls" becomes
  // "~a.xls".
  const int nSlash = strFile.ReverseFind('\\');
  return strFile.Left(nSlash + 1) + "~" + strFile.Mid(nSlash + 1);
}

CString FindDriverIn(const char *pList, int nBytes) {
  int i = 0;
  while (i < nBytes && pList[i]) {
    // strnlen stops at the buffer's end, so a last name without its zero byte is still read within
    // nBytes.
    const int nLen = static_cast<int>(strnlen(pList + i, static_cast<size_t>(nBytes - i)));
    const CString strName(pList + i, nLen);
    if (strName.Find("Excel") >= 0) return strName;
    i += nLen + 1;
  }
  return CString();
}

}  // namespace WorkbookSql
