// Measures, by hand (bench_startup.sh), how long the program takes from its process
// start to a painted main window, and its working set once it has settled.
#include <windows.h>
#include <psapi.h>

#include <cstdio>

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

}  // namespace

int main() {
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
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(editor.Process(), &pmc, sizeof(pmc));
  std::printf("painted_after_s=%.3f working_set_kb=%lu peak_working_set_kb=%lu pid=%lu\n", seconds,
              static_cast<unsigned long>(pmc.WorkingSetSize / 1024),
              static_cast<unsigned long>(pmc.PeakWorkingSetSize / 1024),
              static_cast<unsigned long>(editor.ProcessId()));
  std::fflush(stdout);
  if (editor.Click(2773))
    editor.WaitForExit(10000);
  return 0;
}
