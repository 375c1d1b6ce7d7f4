/*
 * Runs the system's open, save and folder dialogs on wide buffers held in the object and hands the
 * results out as UTF-8. The constructor with arguments points m_ofn at these buffers, and Run
 * shows the dialog that writes the choice into them. The path getters cut m_szFile apart on each
 * call, so they belong after a Run that returned IDOK. A multiple selection is walked from
 * GetFirstSelection with GetNextSelection until the position is null. BrowseForFolder works apart
 * from m_ofn and leaves its result for GetChosenFolder.
 */
#include "controls/FileDialogST.h"

#include "framework/TextConv.h"
#include "framework/win/ModalOwner.h"

#include <shlobj.h>

#include <cstring>
#include <cwchar>

namespace {
// The folder browser's first selection: the data is a UTF-8 path.
int CALLBACK BrowseFolderCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData) {
  // The selection can be sent only once the browser's window exists, which this message tells.
  // TRUE marks the argument as a path text and not an item list.
  if (uMsg == BFFM_INITIALIZED && lpData) {
    std::wstring path = Utf8ToWide(reinterpret_cast<const char *>(lpData));
    ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
  }
  return 0;
}

CString Utf8(const std::wstring &s) { return WideToUtf8(s); }
}  // namespace

void CFileDialogST::Init() {
  memset(&m_ofn, 0, sizeof(m_ofn));
  // The zeros also end an initial name of 259 characters or more, since wcsncpy writes no
  // terminator when it cuts a text.
  memset(m_szFile, 0, sizeof(m_szFile));
  memset(m_szFileTitle, 0, sizeof(m_szFileTitle));
  memset(m_szSelectedFolder, 0, sizeof(m_szSelectedFolder));
}

CFileDialogST::CFileDialogST() { Init(); }

CFileDialogST::CFileDialogST(BOOL bOpenFileDialog, const char *lpszDefExt, const char *lpszFileName, DWORD dwFlags,
                             const char *lpszFilter, CWnd *pParentWnd) {
  Init();
  m_bOpenFileDialog = bOpenFileDialog;
  if (lpszDefExt) m_strDefExt = Utf8ToWide(lpszDefExt);
  // The initial name is copied in: the caller's text is never written to.
  if (lpszFileName) wcsncpy(m_szFile, Utf8ToWide(lpszFileName).c_str(), MAX_PATH - 1);
  if (lpszFilter) {
    // "Text|*.txt|All|*.*|" as the dialog takes it: zero-separated, doubly ended.
    m_strFilter = Utf8ToWide(lpszFilter);
    for (wchar_t &c : m_strFilter)
      if (c == L'|') c = L'\0';
    // This zero and the one c_str ends with make the double end, even for a filter without a last
    // bar such as "Text|*.txt".
    m_strFilter.push_back(L'\0');
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
  m_ofn.lpstrDefExt = m_strDefExt.empty() ? nullptr : m_strDefExt.c_str();
  // m_ofn now points into this object, so a copy of the object would still use the buffers of the
  // first.
  m_ofn.lpstrFile = m_szFile;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = MAX_PATH;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

int CFileDialogST::Run() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ::GetVersionExW(&info);
#pragma GCC diagnostic pop
  // Systems before 5 know only the structure without its last three members.
  m_ofn.lStructSize = info.dwMajorVersion < 5 ? OPENFILENAME_SIZE_VERSION_400W : sizeof(OPENFILENAMEW);
  CModalOwner modal(m_ofn.hwndOwner);
  m_ofn.hwndOwner = modal.Owner();
  // A dialog that fails returns zero just as a cancelled one does, so both give IDCANCEL.
  return (m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn)) ? IDOK : IDCANCEL;
}

void CFileDialogST::SplitPath(std::wstring *pDrive, std::wstring *pDir, std::wstring *pName, std::wstring *pExt) const {
  std::wstring path(m_szFile);
  std::wstring drive;
  if (path.size() >= 2 && path[1] == L':') {
    drive = path.substr(0, 2);
    path = path.substr(2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
  std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of(L'.');
  if (pDrive) *pDrive = drive;
  if (pDir) *pDir = dir;
  if (pName) *pName = dot == std::wstring::npos ? file : file.substr(0, dot);
  if (pExt) *pExt = dot == std::wstring::npos ? L"" : file.substr(dot);
}

CString CFileDialogST::GetFullPath() const { return Utf8(m_szFile); }
CString CFileDialogST::GetNameWithExt() const { return Utf8(m_szFileTitle); }

CString CFileDialogST::GetBaseName() const {
  std::wstring name;
  SplitPath(nullptr, nullptr, &name, nullptr);
  return Utf8(name);
}

CString CFileDialogST::GetExtension() const {
  std::wstring ext;
  SplitPath(nullptr, nullptr, nullptr, &ext);
  return Utf8(ext);
}

CString CFileDialogST::GetFolderPath() const {
  std::wstring drive, dir;
  SplitPath(&drive, &dir, nullptr, nullptr);
  return Utf8(drive + dir);
}

CString CFileDialogST::GetDrive() const {
  std::wstring drive;
  SplitPath(&drive, nullptr, nullptr, nullptr);
  return Utf8(drive);
}

POSITION CFileDialogST::GetFirstSelection() const {
  return reinterpret_cast<POSITION>(const_cast<wchar_t *>(m_szFile));
}

// With C:\m, a.wav and b.wav in the buffer, each ended by a zero, the first call returns
// C:\m\a.wav and moves pos to b.wav; the second returns C:\m\b.wav and makes pos null.
CString CFileDialogST::GetNextSelection(POSITION &pos) const {
  const wchar_t sep = (m_ofn.Flags & OFN_EXPLORER) ? L'\0' : L' ';
  const wchar_t *buffer = m_szFile, *end = m_szFile + MAX_PATH;
  const wchar_t *p = reinterpret_cast<const wchar_t *>(pos);
  if (!p) return CString();
  if (p == buffer) {
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
      pos = nullptr;
      return Utf8(buffer);
    }
    const wchar_t *q = buffer;
    while (q < end && *q != sep && *q) ++q;  // past the folder
    // The folder's end: a zero with nothing after it, or the end of an old-style list.
    if (q + 1 >= end || (sep != L'\0' && *q == 0) || q[1] == 0) {
      pos = nullptr;  // a single file: the whole buffer
      return Utf8(std::wstring(buffer, q));
    }
    p = q + 1;
  }
  // The folder: the first string (explorer style) or the buffer up to the first blank.
  const wchar_t *folderEnd = buffer;
  while (folderEnd < end && *folderEnd && *folderEnd != sep) ++folderEnd;
  // The folder is read from the start of the buffer on each call, because pos leads only to the
  // next name.
  std::wstring folder(buffer, folderEnd);
  const wchar_t *nameEnd = p;
  while (nameEnd < end && *nameEnd && *nameEnd != sep) ++nameEnd;
  std::wstring name(p, nameEnd);
  const wchar_t *next = nameEnd < end - 1 ? nameEnd + 1 : end;
  pos = (next >= end || *next == 0) ? nullptr : reinterpret_cast<POSITION>(const_cast<wchar_t *>(next));
  const size_t last = folder.find_last_of(L'\\') != std::wstring::npos ? folder.find_last_of(L'\\') : folder.find_last_of(L'/');
  if (!folder.empty() && last == folder.size() - 1) return Utf8(folder + name);
  return Utf8(folder + L"\\" + name);
}

int CFileDialogST::BrowseForFolder(const char *lpszTitle, LPARAM lpInitialFolder, UINT ulFlags, CWnd *pParentWnd) {
  int result = IDCANCEL;
  LPMALLOC pMalloc = nullptr;
  if (FAILED(::SHGetMalloc(&pMalloc)) || !pMalloc) return IDCANCEL;
  std::wstring title = Utf8ToWide(lpszTitle ? lpszTitle : "");
  BROWSEINFOW bi{};
  CModalOwner modal(pParentWnd ? pParentWnd->m_hWnd : nullptr);
  bi.hwndOwner = modal.Owner();
  bi.pszDisplayName = m_szSelectedFolder;
  bi.lpszTitle = title.c_str();
  bi.ulFlags = ulFlags;
  bi.lpfn = BrowseFolderCallback;
  // BrowseFolderCallback reads this as a pointer to UTF-8 text when the dialog opens, so the text
  // must still exist then; zero sets no first folder.
  bi.lParam = lpInitialFolder;
  LPITEMIDLIST item = ::SHBrowseForFolderW(&bi);
  if (item) {
    // An item without a file system path, such as a virtual folder, fails here and leaves
    // IDCANCEL.
    if (::SHGetPathFromIDListW(item, m_szSelectedFolder)) result = IDOK;
    pMalloc->Free(item);
  }
  pMalloc->Release();
  return result;
}

CString CFileDialogST::GetChosenFolder() const { return Utf8(m_szSelectedFolder); }
