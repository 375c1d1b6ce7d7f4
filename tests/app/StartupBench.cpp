// Measures (scripts/bench.sh, tests/app/bench_startup.sh) how long the program takes from
// its process start to its first paint, and its working set once it has settled. The
// first paint of all three measured processes is the moment their top window first
// matches its own settled picture (CPaintWatch). The three:
//   (no argument) [--tree FILE]   the program; FILE receives its windows once settled
//   --notepad                     Wine's notepad, the reference of the same run
//   --windows-floor FILE          the program's windows of FILE made again by a process
//                                 with no program behind them: what Wine costs for them
//   --count-requests              the program again, marking each capture in the
//                                 wineserver's trace (an atom named after it), for
//                                 scripts/bench.sh to count the main thread's requests
//                                 before the first paint
#include <windows.h>
#include <psapi.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "EditorProcess.h"
#include "tests/app/PaintWatch.h"
#include "tests/app/WindowTree.h"

namespace {

const DWORD kWindowTimeoutMs = 30000;
const DWORD kSettleMs = 3000;  // the automatic connection attempt and the first idle time

std::wstring WideArg(const char *psz) {
  const int n = MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_ACP, 0, psz, -1, &w[0], n);
  return w;
}

void PrintFigures(const CPaintWatch &watch, HANDLE hProcess, DWORD dwPid) {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(hProcess, &pmc, sizeof(pmc));
  std::printf("painted_after_s=%.3f working_set_kb=%lu peak_working_set_kb=%lu pid=%lu captures=%lu\n",
              watch.FirstPaintSeconds(), static_cast<unsigned long>(pmc.WorkingSetSize / 1024),
              static_cast<unsigned long>(pmc.PeakWorkingSetSize / 1024), static_cast<unsigned long>(dwPid),
              static_cast<unsigned long>(watch.CaptureCount()));
  std::fflush(stdout);
}

// A watch that saw a window but never its settled picture measured nothing.
int Report(const CPaintWatch &watch, HANDLE hProcess, DWORD dwPid) {
  if (watch.FirstPaintIndex() < 0) {
    std::printf("the window never matched its settled picture (%lu captures)\n",
                static_cast<unsigned long>(watch.CaptureCount()));
    return 3;
  }
  PrintFigures(watch, hProcess, dwPid);
  return 0;
}

// A measured process that was started for the figures only.
void EndChild(PROCESS_INFORMATION &pi) {
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

// Starts a child, watches its first paint and reports; the child is ended after.
int RunChild(std::wstring cmd) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  CPaintWatch watch;
  if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
  const bool bShown = watch.Watch(pi.dwProcessId, kWindowTimeoutMs, kSettleMs, nullptr);
  const int nResult = bShown ? Report(watch, pi.hProcess, pi.dwProcessId) : 2;
  EndChild(pi);
  return nResult;
}

int MakeFloorWindows(const std::wstring &treeFile) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  CWindowTree tree;
  if (!tree.Load(treeFile) || tree.Make() < 0) return 4;
  PumpFor(kWindowTimeoutMs);  // until the measuring process ends it
  return 0;
}

// The mark of capture n in the wineserver's trace: one request that names it.
void MarkCapture(int n) {
  wchar_t sz[40];
  std::swprintf(sz, 40, L"TK57 bench capture %d", n);
  GlobalDeleteAtom(GlobalAddAtomW(sz));
}

int RunProgram(const char *pszTreeFile, bool bCountRequests) {
  EditorProcess editor;
  CPaintWatch watch;
  if (!editor.Start()) return 1;
  if (!watch.Watch(editor.ProcessId(), kWindowTimeoutMs, kSettleMs, bCountRequests ? MarkCapture : nullptr)) return 2;
  const int nResult = Report(watch, editor.Process(), editor.ProcessId());
  CWindowTree tree;
  tree.Record(editor.ProcessId());
  std::printf("windows=%lu visible=%lu\n", static_cast<unsigned long>(tree.Count()),
              static_cast<unsigned long>(tree.VisibleCount()));
  if (bCountRequests)
    std::printf("first_paint_capture=%d editor_pid=%04lx\n", watch.FirstPaintIndex(),
                static_cast<unsigned long>(editor.ProcessId()));
  std::fflush(stdout);
  if (pszTreeFile && !tree.Save(WideArg(pszTreeFile))) return 5;
  if (editor.Click(2773)) editor.WaitForExit(10000);
  return nResult;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--notepad") return RunChild(L"notepad.exe");
  if (mode == "--windows-floor" && argc > 2) {
    CWindowTree tree;
    if (!tree.Load(WideArg(argv[2]))) {
      std::printf("no windows recorded in %s\n", argv[2]);
      return 4;
    }
    std::printf("windows=%lu visible=%lu\n", static_cast<unsigned long>(tree.Count()),
                static_cast<unsigned long>(tree.VisibleCount()));
    return RunChild(L"\"" + WideArg(argv[0]) + L"\" --make-floor-windows \"" + WideArg(argv[2]) + L"\"");
  }
  if (mode == "--make-floor-windows" && argc > 2) return MakeFloorWindows(WideArg(argv[2]));
  if (mode == "--count-requests") return RunProgram(nullptr, true);
  if (mode == "--tree" && argc > 2) return RunProgram(argv[2], false);
  return RunProgram(nullptr, false);
}
