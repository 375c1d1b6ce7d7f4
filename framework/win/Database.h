// CDatabase: one ODBC connection opened from a connection text, for running statements.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

class CDatabase {
 public:
  enum { noOdbcDialog = 0x0008 };
  CDatabase() = default;
  virtual ~CDatabase();
  CDatabase(const CDatabase &) = delete;
  CDatabase &operator=(const CDatabase &) = delete;

  // FALSE when the driver refused the connection (no dialog is ever shown).
  BOOL OpenEx(const char *lpszConnectString, DWORD dwOptions = 0);
  BOOL IsOpen() const { return m_hdbc != nullptr; }
  // Runs one statement; throws CDBException with the driver's text when it fails.
  void ExecuteSQL(const char *lpszSQL);
  void Close();

 private:
  void *m_henv = nullptr;
  void *m_hdbc = nullptr;
};
