// Measures (tests/app/bench_startup.sh, scripts/bench.sh) how long the program takes from
// its process start to a painted main window, and its working set once it has settled.
// With --notepad the same for Wine's notepad, the reference of the same run.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

#include "EditorProcess.h"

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

int RunNotepad() {
  LARGE_INTEGER freq, start, now;
  QueryPerformanceFrequency(&freq);
  wchar_t cmd[] = L"notepad.exe";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  QueryPerformanceCounter(&start);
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
  QueryPerformanceCounter(&now);
  PumpFor(3000);  // settled, as the program is measured
  PrintFigures(double(now.QuadPart - start.QuadPart) / double(freq.QuadPart), pi.hProcess, pi.dwProcessId);
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "--notepad") == 0)
    return RunNotepad();
  EditorProcess editor;
  LARGE_INTEGER freq, start, now;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&start);
  if (!editor.Start())
    return 1;
  HWND hMain = editor.WaitForMainWindow(30000);
  if (!hMain)
    return 2;
  while (!Painted(hMain))
    Sleep(2);
  QueryPerformanceCounter(&now);
  const double seconds = double(now.QuadPart - start.QuadPart) / double(freq.QuadPart);

  PumpFor(3000);  // the automatic connection attempt and the first idle time
  PrintFigures(seconds, editor.Process(), editor.ProcessId());
  if (editor.Click(2773))
    editor.WaitForExit(10000);
  return 0;
}
