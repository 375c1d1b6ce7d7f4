// CFileDialog: the common open and save dialogs. The filter uses the vertical-bar
// form (".bin|*.bin||"). A test can supply the chosen path (CTestHooks).
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

#include <commdlg.h>
#include <string>

class CWnd;

class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char *lpszDefExt = nullptr, const char *lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char *lpszFilter = nullptr,
              CWnd *pParentWnd = nullptr);
  virtual ~CFileDialog() = default;

  OPENFILENAMEW m_ofn{};
  virtual INT_PTR DoModal();
  CString GetPathName() const { return m_strPath; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // The initial folder (kept by the dialog until DoModal).
  void SetInitialDir(const char *lpszDir);

 private:
  BOOL m_bOpen;
  CString m_strPath;
  std::wstring m_filter, m_defExt, m_initialDir;
  wchar_t m_szFile[MAX_PATH * 4] = {0};
};
