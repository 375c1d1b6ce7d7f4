// The statements of the parameter list's workbook export and the search for the
// spreadsheet driver. Portable.
#pragma once
#include "framework/String.h"
#include "framework/StringArray.h"

namespace WorkbookSql {
// A cell text as an SQL string literal body: every single quote doubled.
CString Escape(const CString &strText);
// "CREATE TABLE T (  A TEXT,  B TEXT ) " from the column names.
CString CreateTable(const CString &strTable, const CStringArray &names);
// "INSERT INTO T ( A ,  B ) VALUES( 'a' ,  'b' )", the values escaped.
CString InsertRow(const CString &strTable, const CStringArray &names, const CStringArray &values);
// The connection text for a workbook file; the driver and the file go between braces
// (a '}' doubled), so a ';' or '=' in a folder name stays part of the path.
CString ConnectText(const CString &strDriver, const CString &strFile);
// The file an export writes before it replaces strFile: "~" and the name, in the same
// folder, so that the replacement is a rename on one volume.
CString PartFileFor(const CString &strFile);
// The first name of a driver list (names each ending with a zero byte, an empty name
// ending the list, nBytes at most) that contains "Excel"; empty when none does.
CString FindDriverIn(const char *pList, int nBytes);
}  // namespace WorkbookSql
