/*
 * Starts the editor as a separate process and works it from outside: windows are found by process
 * id, controls by id below the main window, and input goes through the system's queue. Start must
 * come first, then WaitForMainWindow, which stores the window that the control searches and Click
 * depend on. The window searches hand a small struct through the enumeration's LPARAM, holding
 * what is sought and what was found. The free functions at the end read, write and delete the
 * editor's registry settings under the current user.
 */
#include "EditorProcess.h"
#include "tests/BuildPaths.h"

#include <objidl.h>
#include <gdiplus.h>

#include "tests/controls/Screenshot.h"

namespace {

// The first call measures, terminator included: "abc" gives n = 4 and a string of 3. Empty text (n
// = 1) and a failed conversion (n = 0) both give an empty string.
std::wstring Wide(const std::string &s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1)
    MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, &w[0], n);
  return w;
}

std::string Narrow(const wchar_t *w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1)
    WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
  return s;
}

const wchar_t kEditorKey[] = L"Software\\TK57Editor.exe";
// Wider than any dialog the program opens at start-up.
const int kMainMinWidth = 601;

struct TopSearch {
  DWORD dwPid;
  int nMinWidth;
  HWND hWnd;
};

// Returning FALSE ends the enumeration, so the first match is kept; with none, hWnd stays null. A
// width equal to nMinWidth still passes.
BOOL CALLBACK FindTop(HWND hWnd, LPARAM lParam) {
  TopSearch *p = reinterpret_cast<TopSearch *>(lParam);
  DWORD dwPid = 0;
  GetWindowThreadProcessId(hWnd, &dwPid);
  RECT r;
  if (dwPid != p->dwPid || !IsWindowVisible(hWnd) || GetWindow(hWnd, GW_OWNER) || !GetWindowRect(hWnd, &r) ||
      r.right - r.left < p->nMinWidth)
    return TRUE;
  p->hWnd = hWnd;
  return FALSE;
}

struct FindOwner {
  int nId;
  HWND hFound;
};

BOOL CALLBACK FindOwnerProc(HWND h, LPARAM lp) {
  FindOwner *f = reinterpret_cast<FindOwner *>(lp);
  HWND hCtrl = GetDlgItem(h, f->nId);
  // Only the direct parent counts as the owner, not a window further up.
  if (hCtrl && GetParent(hCtrl) == h) {
    f->hFound = h;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

EditorProcess::~EditorProcess() {
  Kill();
}

bool EditorProcess::Start(const wchar_t *pszArgs) {
  std::wstring exe = build_paths::EditorExe();
  // The quotes keep a path with spaces together as the program's first argument.
  std::wstring cmd = L"\"" + exe + L"\"";
  if (pszArgs)
    cmd += std::wstring(L" ") + pszArgs;
  std::wstring dir = exe.substr(0, exe.rfind(L'\\'));
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  // Taken before the process is created, so SecondsToWindow includes the creation itself.
  QueryPerformanceCounter(&m_liStart);
  // CreateProcessW may write into the command line, so it gets the string's own buffer, not a
  // constant. The working directory is the program's folder.
  if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                      dir.c_str(), &si, &m_pi))
    return false;
  return true;
}

HWND EditorProcess::FindTopWindow(DWORD dwPid, int nMinWidth) {
  TopSearch s{dwPid, nMinWidth, nullptr};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
  return s.hWnd;
}

HWND EditorProcess::WaitForMainWindow(DWORD dwTimeoutMs) {
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps to zero.
  while (GetTickCount() - start < dwTimeoutMs) {
    if (HWND hWnd = FindTopWindow(m_pi.dwProcessId, kMainMinWidth)) {
      LARGE_INTEGER now, freq;
      QueryPerformanceCounter(&now);
      QueryPerformanceFrequency(&freq);
      m_dSecondsToWindow = double(now.QuadPart - m_liStart.QuadPart) / double(freq.QuadPart);
      m_hMain = hWnd;
      return m_hMain;
    }
    // This wait is both the 20 ms pause between looks and the check for a program that ended
    // early, which gives null without using up the time-out.
    if (WaitForSingleObject(m_pi.hProcess, 20) == WAIT_OBJECT_0)
      return nullptr;
  }
  return nullptr;
}

// Looks through all descendants of the main window, but not at the main window itself: a control
// placed directly on it is not found.
HWND EditorProcess::FindOwnerOfControl(int nCtrlId) const {
  if (!m_hMain)
    return nullptr;
  FindOwner f{nCtrlId, nullptr};
  EnumChildWindows(m_hMain, FindOwnerProc, reinterpret_cast<LPARAM>(&f));
  return f.hFound;
}

HWND EditorProcess::FindControl(int nCtrlId) const {
  HWND hOwner = FindOwnerOfControl(nCtrlId);
  return hOwner ? GetDlgItem(hOwner, nCtrlId) : nullptr;
}

// False when the control is missing or hidden. True says only that the input was sent, not that
// the program has handled it.
bool EditorProcess::Click(int nCtrlId) {
  HWND h = FindControl(nCtrlId);
  if (!h || !IsWindowVisible(h))
    return false;
  RECT r;
  GetWindowRect(h, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Pumping between the move, the press and the release keeps the test's own windows answering and
  // gives the program time to see each step.
  PumpFor(50);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &in[0], sizeof(INPUT));
  PumpFor(60);
  SendInput(1, &in[1], sizeof(INPUT));
  return true;
}

void EditorProcess::PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in[0], sizeof(INPUT));
  PumpFor(30);
  SendInput(1, &in[1], sizeof(INPUT));
  PumpFor(30);
}

HWND EditorProcess::WaitForPopupMenu(DWORD dwTimeoutMs) const {
  const DWORD start = GetTickCount();
  // Looks at least once, even with a time-out of 0. Menus of other processes share the class
  // #32768, hence the check of the process id.
  do {
    for (HWND h = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); h; h = FindWindowExW(nullptr, h, L"#32768", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      if (pid == m_pi.dwProcessId && IsWindowVisible(h))
        return h;
    }
    PumpFor(20);
  } while (GetTickCount() - start < dwTimeoutMs);
  return nullptr;
}

struct ShownWindows {
  DWORD pid;
  std::string texts;
};

// Adds each title in quotes, separated by commas; an untitled window appears as "". Titles are cut
// at 127 bytes.
BOOL CALLBACK AddShownWindow(HWND h, LPARAM lp) {
  ShownWindows *p = reinterpret_cast<ShownWindows *>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == p->pid && IsWindowVisible(h)) {
    char sz[128] = {};
    GetWindowTextA(h, sz, sizeof(sz));
    p->texts += std::string(p->texts.empty() ? "" : ", ") + "\"" + sz + "\"";
  }
  return TRUE;
}

struct ProgressText {
  DWORD pid;
  HWND hText;
};

// Takes hidden windows too, since the dialog sought is hidden once its transfer has ended. The
// search goes on until a window of the process has the text control.
BOOL CALLBACK FindProgressText(HWND h, LPARAM lp) {
  const int kProgressTextId = 1433;
  ProgressText *p = reinterpret_cast<ProgressText *>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == p->pid)
    p->hText = GetDlgItem(h, kProgressTextId);
  return p->hText == nullptr;
}

bool EditorProcess::TransferShownEnded() const {
  ProgressText found{m_pi.dwProcessId, nullptr};
  EnumWindows(FindProgressText, reinterpret_cast<LPARAM>(&found));
  // No dialog yet, or one still on the screen, means the transfer has not been shown to end.
  if (!found.hText || IsWindowVisible(GetParent(found.hText)))
    return false;
  wchar_t sz[64] = {};
  GetWindowTextW(found.hText, sz, 64);
  return Narrow(sz) == "End of data transmission";
}

std::string EditorProcess::WindowsShown() const {
  ShownWindows shown{m_pi.dwProcessId, ""};
  EnumWindows(AddShownWindow, reinterpret_cast<LPARAM>(&shown));
  return shown.texts.empty() ? "none" : shown.texts;
}

// Also gives -1 when no process was started. The handles stay open until Kill.
int EditorProcess::WaitForExit(DWORD dwTimeoutMs) {
  if (!m_pi.hProcess)
    return -1;
  if (WaitForSingleObject(m_pi.hProcess, dwTimeoutMs) != WAIT_OBJECT_0)
    return -1;
  DWORD code = 0;
  GetExitCodeProcess(m_pi.hProcess, &code);
  return static_cast<int>(code);
}

void EditorProcess::Kill() {
  if (m_pi.hProcess) {
    // A process that has already ended is only cleaned up, so its exit code is not replaced by 99.
    if (WaitForSingleObject(m_pi.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(m_pi.hProcess, 99);
      // TerminateProcess returns before the process is gone, so its end is waited for, up to 5
      // seconds.
      WaitForSingleObject(m_pi.hProcess, 5000);
    }
    CloseHandle(m_pi.hProcess);
    CloseHandle(m_pi.hThread);
  }
  // With the handles cleared, a second Kill, such as the destructor's, does nothing.
  m_pi = PROCESS_INFORMATION{};
}

// GDI+ is started for this one picture and must stay up until SaveScreenPng returns.
bool SaveWindowPng(HWND hWnd, const std::wstring &path) {
  RECT r;
  GetWindowRect(hWnd, &r);
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  const bool ok = SaveScreenPng(r, path.c_str());
  Gdiplus::GdiplusShutdown(token);
  return ok;
}

std::string ReadEditorSetting(const char *pszSubKey, const char *pszValue) {
  std::wstring key = std::wstring(kEditorKey) + L"\\" + Wide(pszSubKey);
  wchar_t buf[512] = {0};
  // One character is held back, leaving room for 510 characters and the terminator. Longer text or
  // a value of another type reads as "<absent>", while an empty value reads as "".
  DWORD cb = sizeof(buf) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), Wide(pszValue).c_str(), RRF_RT_REG_SZ, nullptr, buf, &cb) !=
      ERROR_SUCCESS)
    return "<absent>";
  return Narrow(buf);
}

// Removes the key with everything below it; a key that does not exist is no error here.
void DeleteEditorKey() {
  RegDeleteTreeW(HKEY_CURRENT_USER, kEditorKey);
}

void WriteEditorSetting(const char *pszSubKey, const char *pszValue, const char *pszText) {
  std::wstring key = std::wstring(kEditorKey) + L"\\" + Wide(pszSubKey);
  std::wstring text = Wide(pszText);
  // Creates the key when it is missing. The size is in bytes and counts the terminator: "12" is
  // stored as 6 bytes.
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), Wide(pszValue).c_str(), REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Empties the message queue at least once, even for 0 ms, then sleeps 5 ms between rounds so the
// wait does not keep a processor busy.
void PumpFor(DWORD dwMs) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (GetTickCount() - start < dwMs);
}
