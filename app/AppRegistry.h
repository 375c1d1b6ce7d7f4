// The program's own registry key under HKEY_CURRENT_USER\Software and the few reads
// and writes the shell does there. Text is UTF-8 here and wide at the API.
#pragma once
#include <windows.h>
#include <string>

class CAppRegistry {
public:
  // "Software\<program key>\<sub>", or the program key itself for an empty sub.
  static std::wstring KeyPath(const char *pszSub);
  // Tests run against a key of their own.
  static void SetProgramKeyName(const char *pszName);
  static const char *ProgramKeyName();

  // Opens HKCU\...\pszSub with full access; NULL when it does not exist.
  static HKEY OpenKey(const char *pszSub);
  static HKEY CreateKey(const char *pszSub);
  // Deletes the key with everything under it.
  static BOOL DeleteKeyTree(const char *pszSub);

  // Reads a text value into *pOut only when it fits a buffer of cchMax characters with
  // its terminator; a missing, non-text or over-long value counts as absent and leaves
  // *pOut untouched.
  static BOOL ReadText(HKEY hKey, const char *pszValue, size_t cchMax, std::string *pOut);
  static BOOL WriteText(HKEY hKey, const char *pszValue, const std::string &strText);
  static BOOL DeleteValue(HKEY hKey, const char *pszValue);
};
