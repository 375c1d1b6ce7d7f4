#include "tests/controls/XServer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xserver {
namespace {

std::atomic<unsigned> g_nRun{0};

// A Unix path in the process's /tmp (Wine's drive Z: is the root): the Unix program writes
// there and the test reads it back. Wine gives no usable handle of a Unix child to wait
// on, so the output is moved into place when the program has ended.
std::string ResultPath() {
  char path[96];
  snprintf(path, sizeof path, "/tmp/tk57-xdo-%lu-%u", GetCurrentProcessId(), g_nRun.fetch_add(1));
  return path;
}

std::string DosPath(const std::string &unixPath) {
  std::string dos = "Z:" + unixPath;
  for (char &c : dos)
    if (c == '/') c = '\\';
  return dos;
}

bool ReadWhole(const std::string &dosPath, std::string *pOut) {
  FILE *f = fopen(dosPath.c_str(), "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  std::string text;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  fclose(f);
  if (pOut) *pOut = text;
  return true;
}

unsigned long ValueAfter(const std::string &text, const char *pszKey) {
  const size_t at = text.find(pszKey);
  if (at == std::string::npos) return 0;
  return strtoul(text.c_str() + at + strlen(pszKey), nullptr, 10);
}

struct TopLevelSearch {
  unsigned long xid;
  HWND hFound;
};

BOOL CALLBACK MatchTopLevel(HWND h, LPARAM lp) {
  auto *p = reinterpret_cast<TopLevelSearch *>(lp);
  if (XWindowOf(h) == p->xid) {
    p->hFound = h;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool Tool(const char *pszTool, const std::string &args, std::string *pOut, DWORD dwTimeoutMs) {
  const std::string result = ResultPath();
  const std::string cmd = "/bin/sh -c \"" + std::string(pszTool) + " " + args + " >" + result + ".tmp 2>&1 && mv " +
                          result + ".tmp " + result + " || mv " + result + ".tmp " + result + ".failed\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string line = cmd;
  // Wine starts a Unix program without a process or thread handle and leaves what its own
  // stack held in those fields: closing them closed other handles of this process (the
  // program's I/O events, its thread), so they are never touched.
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  const std::string dos = DosPath(result), dosFailed = DosPath(result + ".failed");
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < dwTimeoutMs) {
    if (ReadWhole(dos, pOut)) {
      DeleteFileA(dos.c_str());
      return true;
    }
    if (ReadWhole(dosFailed, pOut)) {
      DeleteFileA(dosFailed.c_str());
      return false;
    }
    Sleep(10);
  }
  return false;
}

// No --sync on a move: xdotool then waits for a motion that never comes when the pointer
// is already there (15 s). The X server takes one connection's requests in order, so the
// query or click after the move sees the pointer moved anyway.
bool Xdo(const std::string &args, std::string *pOut, DWORD dwTimeoutMs) {
  return Tool("xdotool", args, pOut, dwTimeoutMs);
}

unsigned long XWindowOf(HWND hTopLevel) {
  return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetPropA(hTopLevel, "__wine_x11_whole_window")));
}

bool Viewable(HWND hTopLevel, std::string *pState) {
  pState->clear();
  const unsigned long xid = XWindowOf(hTopLevel);
  std::string out;
  if (!xid || !Tool("xwininfo", "-id " + std::to_string(xid), &out)) return false;
  const char kKey[] = "Map State: ";
  const size_t at = out.find(kKey);
  if (at == std::string::npos) return false;
  const size_t from = at + sizeof kKey - 1;
  *pState = out.substr(from, out.find_first_of("\r\n", from) - from);
  return *pState == "IsViewable";
}

unsigned long TopXWindowAt(POINT pt) {
  std::string out;
  char args[96];
  snprintf(args, sizeof args, "mousemove %ld %ld getmouselocation --shell", pt.x, pt.y);
  if (!Xdo(args, &out)) return 0;
  return ValueAfter(out, "WINDOW=");
}

namespace {
HWND WineWindowOf(unsigned long xid) {
  TopLevelSearch s{xid, nullptr};
  if (xid) EnumWindows(&MatchTopLevel, reinterpret_cast<LPARAM>(&s));
  return s.hFound;
}
}  // namespace

HWND TopLevelShownAt(POINT pt) {
  const unsigned long xid = TopXWindowAt(pt);
  if (HWND hWnd = WineWindowOf(xid)) return hWnd;
  // A window manager shows a managed window inside a frame of its own: the window on top is
  // then the frame, with the Wine window among the windows inside it.
  std::string tree;
  if (!xid || !Tool("xwininfo", "-tree -id " + std::to_string(xid), &tree)) return nullptr;
  const size_t nInside = tree.find("child");
  for (size_t at = tree.find("0x", nInside == std::string::npos ? 0 : nInside); at != std::string::npos;
       at = tree.find("0x", at + 2))
    if (HWND hWnd = WineWindowOf(strtoul(tree.c_str() + at, nullptr, 16))) return hWnd;
  return nullptr;
}

std::string Describe(HWND hWnd) {
  if (!hWnd) return "no Wine window";
  wchar_t cls[64] = {}, title[128] = {};
  GetClassNameW(hWnd, cls, 64);
  GetWindowTextW(hWnd, title, 128);
  char text[400];
  snprintf(text, sizeof text, "window %p (class \"%ls\", title \"%ls\")", static_cast<void *>(hWnd), cls, title);
  return text;
}

bool ShownOnTopAt(HWND hWnd, POINT pt, std::string *pWhy) {
  HWND hTop = GetAncestor(hWnd, GA_ROOT);
  HWND hShown = TopLevelShownAt(pt);
  if (hShown == hTop && hTop) return true;
  if (pWhy) {
    char where[48];
    snprintf(where, sizeof where, " at (%ld, %ld)", pt.x, pt.y);
    *pWhy = "the display shows " + Describe(hShown) + where + ", not " + Describe(hTop);
  }
  return false;
}

bool WaitShownOnTopAt(HWND hWnd, POINT pt, std::string *pWhy, DWORD dwLimitMs) {
  const DWORD dwStart = GetTickCount();
  for (;;) {
    if (ShownOnTopAt(hWnd, pt, pWhy)) return true;
    const DWORD dwWaited = GetTickCount() - dwStart;
    if (dwWaited >= dwLimitMs) {
      if (pWhy && dwLimitMs) *pWhy = "after " + std::to_string(dwWaited / 1000) + " s, " + *pWhy;
      return false;
    }
    Sleep(50);
  }
}

bool Click(POINT pt, int nClicks, int nGapMs, int nButton) {
  // nClicks presses in a row (2: a double click), nGapMs apart: the user's clicks, not a retry.
  char args[128];
  snprintf(args, sizeof args, "mousemove %ld %ld click --repeat %d --delay %d %d", pt.x, pt.y, nClicks, nGapMs,
           nButton);
  return Xdo(args);
}

bool ClickOn(HWND hWnd, POINT pt, std::string *pWhy, int nClicks, int nGapMs, int nButton, DWORD dwWaitMs) {
  if (!WaitShownOnTopAt(hWnd, pt, pWhy, dwWaitMs)) return false;
  if (Click(pt, nClicks, nGapMs, nButton)) return true;
  if (pWhy) *pWhy = "xdotool did not click";
  return false;
}

POINT CentreOf(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool Key(const char *pszKeys) { return Xdo(std::string("key ") + pszKeys); }

}  // namespace xserver
