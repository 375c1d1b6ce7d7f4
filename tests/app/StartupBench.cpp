// Measures (tests/app/bench_startup.sh, scripts/bench.sh) how long the program takes from
// its process start to a painted main window, and its working set once it has settled.
// With --notepad the same for Wine's notepad, the reference of the same run. With
// --windows-floor the time a process takes to make, show and paint the windows of the
// program's start-up alone, from the same templates less their hidden spins (which the
// program makes only when needed) and with no program behind them: what Wine costs for
// those windows whatever the program does.
#include <windows.h>
#include <psapi.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "EditorProcess.h"
#include "app/DisplayDlg.h"
#include "app/MVR512View.h"
#include "app/ViewLayout.h"
#include "framework/win/DialogTemplate.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "res/resource.h"
#include "tests/BuildPaths.h"

namespace {

bool Painted(HWND hWnd) {
  RECT r;
  GetWindowRect(hWnd, &r);
  HDC hdc = GetDC(nullptr);
  const COLORREF c = GetPixel(hdc, r.left + 40, r.top + 8);  // the dark top bar of the skin
  ReleaseDC(nullptr, hdc);
  return c != CLR_INVALID && GetRValue(c) < 0x80 && GetGValue(c) < 0x80;
}

struct TopWindow {
  DWORD dwPid;
  HWND hWnd;
};

BOOL CALLBACK FindTopWindow(HWND hWnd, LPARAM lParam) {
  TopWindow *p = reinterpret_cast<TopWindow *>(lParam);
  DWORD dwPid = 0;
  GetWindowThreadProcessId(hWnd, &dwPid);
  if (dwPid != p->dwPid || !IsWindowVisible(hWnd) || GetWindow(hWnd, GW_OWNER))
    return TRUE;
  p->hWnd = hWnd;
  return FALSE;
}

// Notepad's text area is white once it has been painted.
bool NotepadPainted(HWND hWnd) {
  POINT pt = {20, 20};
  ClientToScreen(hWnd, &pt);
  HDC hdc = GetDC(nullptr);
  const COLORREF c = GetPixel(hdc, pt.x, pt.y);
  ReleaseDC(nullptr, hdc);
  return c == RGB(255, 255, 255);
}

void PrintFigures(double seconds, HANDLE hProcess, DWORD dwPid) {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(hProcess, &pmc, sizeof(pmc));
  std::printf("painted_after_s=%.3f working_set_kb=%lu peak_working_set_kb=%lu pid=%lu\n", seconds,
              static_cast<unsigned long>(pmc.WorkingSetSize / 1024),
              static_cast<unsigned long>(pmc.PeakWorkingSetSize / 1024), static_cast<unsigned long>(dwPid));
  std::fflush(stdout);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t;
}

double SecondsSince(const LARGE_INTEGER &start) {
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  return double(Now().QuadPart - start.QuadPart) / double(freq.QuadPart);
}

// A measured process that was started for the figures only.
void EndChild(PROCESS_INFORMATION &pi) {
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

int RunNotepad() {
  wchar_t cmd[] = L"notepad.exe";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const LARGE_INTEGER start = Now();
  if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return 1;
  TopWindow w{pi.dwProcessId, nullptr};
  const DWORD dwStart = GetTickCount();
  while (GetTickCount() - dwStart < 30000 && !(w.hWnd && NotepadPainted(w.hWnd))) {
    w.hWnd = nullptr;
    EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&w));
    Sleep(2);
  }
  if (!w.hWnd)
    return 2;
  const double seconds = SecondsSince(start);
  PumpFor(3000);  // settled, as the program is measured
  PrintFigures(seconds, pi.hProcess, pi.dwProcessId);
  EndChild(pi);
  return 0;
}

// ---- the windows alone ----------------------------------------------------------------

const wchar_t kFloorDone[] = L"TK57StartupFloorPainted";
// The templates the program makes at start-up, where it puts them: the output page and
// the input-mix page (hidden) in the view's page container, the gain strip, the output
// strips in their row, and the hidden transfer dialog.
struct FloorPage {
  int nTemplate;
  int nCount;
  bool bShown;
  bool bInContainer;
};
const FloorPage kFloorPages[] = {{COutputDlg::IDD, 1, true, true},
                                 {CMixInPutCom::IDD, 1, false, true},
                                 {CGainDlg::IDD, 1, true, false},
                                 {COutRoute_Dlg::IDD, STRIP_COUNT, true, false},
                                 {CDisplayDlg::IDD, 1, false, false}};

INT_PTR CALLBACK FloorDlgProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

HWND MakeFloorDialog(HMODULE hRes, int nTemplate, HWND hParent) {
  CDialogTemplate tmpl;
  if (!tmpl.Load(hRes, static_cast<UINT>(nTemplate))) return nullptr;
  tmpl.TakeHiddenSpins();
  return CreateDialogIndirectParamW(hRes, tmpl.Get(), hParent, FloorDlgProc, 0);
}

void PlaceFloorPage(HWND h, const FloorPage &page, int i) {
  RECT rc{};
  if (page.bInContainer)
    GetClientRect(GetParent(h), &rc);
  else if (page.nTemplate == COutRoute_Dlg::IDD)
    rc = {StripLeft(i), STRIP_Y, StripLeft(i) + STRIP_CX, STRIP_Y + STRIP_CY};
  else if (page.nTemplate == CGainDlg::IDD)
    rc = {GAIN_STRIP_X, GAIN_STRIP_Y, GAIN_STRIP_X + GAIN_STRIP_CX, GAIN_STRIP_Y + GAIN_STRIP_CY};
  else
    return;
  MoveWindow(h, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
}

int MakeFloorWindows() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  HMODULE hRes = LoadLibraryExW(build_paths::EditorExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!hRes) return 3;
  HWND hFrame = CreateWindowExW(0, L"Static", L"TK57 floor", WS_POPUP, 58, 34, MAIN_FRAME_CX, MAIN_FRAME_CY, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND hView = MakeFloorDialog(hRes, CMVR512View::IDD, hFrame);
  HWND hContainer = hView ? GetDlgItem(hView, IDC_VIEW_TABS) : nullptr;
  if (!hFrame || !hView || !hContainer) return 4;
  MoveWindow(hView, 0, 0, MAIN_FRAME_CX, MAIN_FRAME_CY, FALSE);
  ShowWindow(hView, SW_SHOW);
  for (const FloorPage &page : kFloorPages) {
    for (int i = 0; i < page.nCount; ++i) {
      HWND h = MakeFloorDialog(hRes, page.nTemplate, page.bInContainer ? hContainer : hView);
      if (!h) return 5;
      PlaceFloorPage(h, page, i);
      ShowWindow(h, page.bShown ? SW_SHOW : SW_HIDE);
    }
  }
  // First paint as the program's is timed: the frame's own, before its children's.
  ShowWindow(hFrame, SW_SHOW);
  UpdateWindow(hFrame);
  HANDLE hDone = OpenEventW(EVENT_MODIFY_STATE, FALSE, kFloorDone);
  if (hDone) SetEvent(hDone);
  PumpFor(3000);
  return 0;
}

int RunFloor(const char *pszSelf) {
  HANDLE hDone = CreateEventW(nullptr, TRUE, FALSE, kFloorDone);
  std::string cmd = std::string("\"") + pszSelf + "\" --make-floor-windows";
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const LARGE_INTEGER start = Now();
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
  const bool painted = WaitForSingleObject(hDone, 30000) == WAIT_OBJECT_0;
  const double seconds = SecondsSince(start);
  if (painted)
    PrintFigures(seconds, pi.hProcess, pi.dwProcessId);
  EndChild(pi);
  CloseHandle(hDone);
  return painted ? 0 : 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "--notepad") == 0)
    return RunNotepad();
  if (argc > 1 && std::strcmp(argv[1], "--windows-floor") == 0)
    return RunFloor(argv[0]);
  if (argc > 1 && std::strcmp(argv[1], "--make-floor-windows") == 0)
    return MakeFloorWindows();
  EditorProcess editor;
  const LARGE_INTEGER start = Now();
  if (!editor.Start())
    return 1;
  HWND hMain = editor.WaitForMainWindow(30000);
  if (!hMain)
    return 2;
  while (!Painted(hMain))
    Sleep(2);
  const double seconds = SecondsSince(start);

  PumpFor(3000);  // the automatic connection attempt and the first idle time
  PrintFigures(seconds, editor.Process(), editor.ProcessId());
  if (editor.Click(2773))
    editor.WaitForExit(10000);
  return 0;
}
