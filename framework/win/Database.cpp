/*
 * Holds an ODBC environment and its connection as a pair and runs statements on them. OpenEx
 * stores the connection handle only once the driver has accepted it, so a set m_hdbc means an open
 * connection. OpenEx reports failure by its return value, ExecuteSQL by throwing CDBException.
 */
#include "framework/win/Database.h"

#include "framework/TextConv.h"
#include "framework/win/DBException.h"

#include <windows.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

namespace {
CString Diagnostic(SQLSMALLINT nType, SQLHANDLE h) {
  SQLWCHAR state[8] = {}, text[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  if (SQL_SUCCEEDED(SQLGetDiagRecW(nType, h, 1, state, &native, text, 512, &len)))
    return WideToUtf8(reinterpret_cast<const wchar_t *>(text));
  return CString("ODBC call failed");
}
}  // namespace

CDatabase::~CDatabase() { Close(); }

BOOL CDatabase::OpenEx(const char *lpszConnectString, DWORD) {
  // An earlier connection is dropped first, even if the new one then fails.
  Close();
  SQLHENV henv = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv))) return FALSE;
  m_henv = henv;
  // ODBC wants the version set before a connection handle is allocated from the environment.
  SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC hdbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, henv, &hdbc))) {
    Close();
    return FALSE;
  }
  std::wstring text = Utf8ToWide(lpszConnectString ? lpszConnectString : "");
  SQLWCHAR out[1024] = {};
  SQLSMALLINT outLen = 0;
  const SQLRETURN rc = SQLDriverConnectW(hdbc, nullptr, reinterpret_cast<SQLWCHAR *>(&text[0]),
                                         static_cast<SQLSMALLINT>(text.size()), out, 1024, &outLen,
                                         SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    // The handle is not yet in m_hdbc, so Close would miss it; it must go before its environment.
    SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
    Close();
    return FALSE;
  }
  m_hdbc = hdbc;
  return TRUE;
}

void CDatabase::ExecuteSQL(const char *lpszSQL) {
  if (!m_hdbc) throw CDBException("The connection is not open");
  SQLHSTMT hstmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt))) throw CDBException(Diagnostic(SQL_HANDLE_DBC, m_hdbc));
  std::wstring sql = Utf8ToWide(lpszSQL ? lpszSQL : "");
  const SQLRETURN rc = SQLExecDirectW(hstmt, reinterpret_cast<SQLWCHAR *>(&sql[0]), static_cast<SQLINTEGER>(sql.size()));
  // SQL_NO_DATA is no error: an UPDATE or DELETE that matches no row returns it.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    // The driver's text belongs to the statement handle and must be read before that is freed.
    const CString strError = Diagnostic(SQL_HANDLE_STMT, hstmt);
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    throw CDBException(strError);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
}

void CDatabase::Close() {
  // ODBC requires this order: disconnect, free the connection, then the environment. Nulled
  // handles make a second Close harmless.
  if (m_hdbc) {
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = nullptr;
  }
  if (m_henv) {
    SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    m_henv = nullptr;
  }
}
