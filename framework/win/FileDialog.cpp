/*
 * Fills an OPENFILENAMEW, shows the system's open or save dialog, and splits the chosen path into
 * its parts. The structure points into this object's own strings and buffer, so those must stay in
 * place until DoModal has returned.
 */
#include "framework/win/FileDialog.h"
#include "framework/TextConv.h"
#include "framework/win/ModalOwner.h"
#include "framework/win/TestHooks.h"
#include "framework/win/Wnd.h"

#include <algorithm>
#include <commdlg.h>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char *lpszDefExt, const char *lpszFileName, DWORD dwFlags,
                         const char *lpszFilter, CWnd *pParentWnd)
    : m_bOpen(bOpenFileDialog) {
  if (lpszFilter) {
    m_filter = Utf8ToWide(lpszFilter);
    // The system wants null-separated pairs with a double null at the end: "Text|*.txt" becomes
    // Text, null, *.txt, null, and c_str supplies the last null.
    for (auto &ch : m_filter)
      if (ch == L'|') ch = L'\0';
    m_filter.push_back(L'\0');
  }
  if (lpszDefExt) m_defExt = Utf8ToWide(lpszDefExt);
  if (lpszFileName) {
    std::wstring name = Utf8ToWide(lpszFileName);
    // A name too long for the buffer is cut, leaving room for the terminator.
    name.copy(m_szFile, std::min(name.size(), sizeof(m_szFile) / sizeof(wchar_t) - 1));
  }
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
  m_ofn.lpstrFile = m_szFile;
  m_ofn.nMaxFile = sizeof(m_szFile) / sizeof(wchar_t);
  m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

void CFileDialog::SetInitialDir(const char *lpszDir) {
  m_initialDir = Utf8ToWide(lpszDir ? lpszDir : "");
  // The pointer is taken after the assignment, which may have moved the string's storage.
  m_ofn.lpstrInitialDir = m_initialDir.empty() ? nullptr : m_initialDir.c_str();
}

INT_PTR CFileDialog::DoModal() {
  CString path;
  // A negative answer means no hook decided, so the real dialog runs; 0 is cancel.
  int hooked = CTestHooks::FileDialogResult(m_bOpen, path);
  if (hooked >= 0) {
    m_strPath = path;
    return hooked ? IDOK : IDCANCEL;
  }
  BOOL ok;
  {
    CModalOwner modal(m_ofn.hwndOwner);
    m_ofn.hwndOwner = modal.Owner();
    ok = m_bOpen ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
  }
  // Cancel and a failed call look alike here, and both leave m_strPath unchanged.
  if (!ok) return IDCANCEL;
  m_strPath = WideToUtf8(m_szFile);
  return IDOK;
}

CString CFileDialog::GetFileName() const {
  // The later of the two separators counts: C:\a/b.txt gives b.txt. With neither, the whole path
  // is the name.
  int slash = std::max(m_strPath.ReverseFind('\\'), m_strPath.ReverseFind('/'));
  return m_strPath.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  // Searching the name alone keeps a dot in a folder from counting. For a.tar.gz the extension is
  // gz and the title a.tar.
  int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  int slash = std::max(m_strPath.ReverseFind('\\'), m_strPath.ReverseFind('/'));
  // The separator itself is left off.
  return slash < 0 ? CString() : m_strPath.Left(slash);
}
