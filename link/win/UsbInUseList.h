// The registry list of USB device paths that running copies of the program have open:
// one REG_SZ value "0" per path under HKEY_CURRENT_USER\<key>. Only a value's presence
// counts. The list is advisory: a copy that ended without cleaning up leaves its path
// behind, so the exclusive open of the device has the last word.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

// The program's own key: "Software", the program's file name, then "USB".
extern const char *const g_pszUsbRegKey;

class CUsbInUseList {
public:
  explicit CUsbInUseList(const char *pszKey = g_pszUsbRegKey) : m_strKey(pszKey) {}

  void Create();                         // create the key when it cannot be opened
  BOOL IsFree(const char *pszPath);      // no copy has registered the path
  void Register(const char *pszPath);    // failures are ignored
  void Unregister(const char *pszPath);  // failures are ignored
  void Reset();                          // delete the key with its values, create it empty
  const CString &GetKey() const { return m_strKey; }

private:
  HKEY Open();

  CString m_strKey;
};
