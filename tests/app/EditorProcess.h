// Drives a running copy of the editor from a test: starts it with a chosen locale,
// finds its windows and controls, clicks like a user, takes screenshots, and waits for
// its end.
#pragma once
#include <windows.h>

#include <string>

class EditorProcess {
public:
  EditorProcess() = default;
  ~EditorProcess();
  EditorProcess(const EditorProcess &) = delete;
  EditorProcess &operator=(const EditorProcess &) = delete;

  // The program inherits the test's environment, its locale included (under Wine the
  // system locale comes from the Unix one the test was started with).
  bool Start(const wchar_t *pszArgs = nullptr);
  // The visible main window, once it is there; null after the time-out.
  HWND WaitForMainWindow(DWORD dwTimeoutMs);
  // The first visible top-level window of the process, unowned and at least this wide.
  static HWND FindTopWindow(DWORD dwPid, int nMinWidth);
  // The child window that holds the control with this id (the main view for 2773).
  HWND FindOwnerOfControl(int nCtrlId) const;
  HWND FindControl(int nCtrlId) const;
  // A left click in the middle of the control, through the system's input queue.
  bool Click(int nCtrlId);
  // Presses and releases a key, through the system's input queue.
  static void PressKey(WORD vk);
  // The visible popup menu of the program, once it is open; null after the time-out.
  HWND WaitForPopupMenu(DWORD dwTimeoutMs) const;
  // The transfer's progress dialog hid with the text a transfer's end gives it (it shows
  // another while one runs, none before the first): what the view does with a read's
  // data, the writes of its repairs included, came before.
  bool TransferShownEnded() const;
  // The texts of the program's visible top-level windows, for a test that gives up.
  std::string WindowsShown() const;
  // Waits for the process to end; returns its exit code, or -1 after the time-out.
  int WaitForExit(DWORD dwTimeoutMs);
  void Kill();
  DWORD ProcessId() const { return m_pi.dwProcessId; }
  HANDLE Process() const { return m_pi.hProcess; }
  HWND MainWindow() const { return m_hMain; }
  double SecondsToWindow() const { return m_dSecondsToWindow; }

private:
  PROCESS_INFORMATION m_pi{};
  HWND m_hMain = nullptr;
  LARGE_INTEGER m_liStart{};
  double m_dSecondsToWindow = 0;
};

// The window's pixels as they are on the screen, saved as a PNG file.
bool SaveWindowPng(HWND hWnd, const std::wstring &path);
// The registry text of the editor's key, or "<absent>".
std::string ReadEditorSetting(const char *pszSubKey, const char *pszValue);
void DeleteEditorKey();
void WriteEditorSetting(const char *pszSubKey, const char *pszValue, const char *pszText);
// Pumps the test's own messages while it waits.
void PumpFor(DWORD dwMs);
