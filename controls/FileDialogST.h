// CFileDialogST: the platform's open and save dialogs, with the parts of the chosen
// path, multiple selection and a folder browser. Texts are UTF-8; the dialogs work on
// wide buffers of 260 characters.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "framework/win/Wnd.h"

#include <commdlg.h>

typedef struct __POSITION *POSITION;

class CFileDialogST {
 public:
  CFileDialogST(BOOL bOpenFileDialog, const char *lpszDefExt = nullptr, const char *lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char *lpszFilter = nullptr,
                CWnd *pParentWnd = nullptr);
  CFileDialogST();
  virtual ~CFileDialogST() = default;

  virtual int Run();
  CString GetFullPath() const;
  CString GetNameWithExt() const;
  CString GetBaseName() const;
  CString GetExtension() const;
  CString GetFolderPath() const;
  CString GetDrive() const;
  POSITION GetFirstSelection() const;
  CString GetNextSelection(POSITION &pos) const;
  int BrowseForFolder(const char *lpszTitle, LPARAM lpInitialFolder, UINT ulFlags, CWnd *pParentWnd);
  CString GetChosenFolder() const;

  OPENFILENAMEW m_ofn;  // the owner may adjust it before Run

 private:
  void Init();
  void SplitPath(std::wstring *pDrive, std::wstring *pDir, std::wstring *pName, std::wstring *pExt) const;

  BOOL m_bOpenFileDialog = TRUE;
  wchar_t m_szFile[MAX_PATH];
  wchar_t m_szFileTitle[MAX_PATH];
  wchar_t m_szSelectedFolder[MAX_PATH];
  std::wstring m_strDefExt;
  std::wstring m_strFilter;
};
