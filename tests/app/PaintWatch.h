// Watches a process's top window on the screen from its first appearance until it has
// settled, keeping each picture that differs from the one before. Its first paint is the
// first picture that matches the settled one (taken seconds later) on 99 % of the pixels:
// one rule for the program, notepad and the windows alone, whatever each paints first.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CPaintWatch {
public:
  // Waits up to dwTimeoutMs for the process's top window, then captures it until
  // dwSettleMs after it appeared. fnMark runs before each capture with its index (a marker
  // for a server trace). FALSE when no window came.
  bool Watch(DWORD dwPid, DWORD dwTimeoutMs, DWORD dwSettleMs, const std::function<void(int)> &fnMark);
  HWND Window() const { return m_hWnd; }
  // Seconds from construction to the first capture that matches the settled picture; its
  // index. -1 (index) when none did.
  double FirstPaintSeconds() const;
  int FirstPaintIndex() const;
  size_t CaptureCount() const { return m_frames.size(); }

  static const int MATCH_PERCENT = 99;

private:
  struct Frame {
    double dSeconds = 0;
    int nIndex = 0;
    RECT rc{};
    bool bFull = false;  // pixels hold the whole picture, else changes (position, value)
    std::vector<uint32_t> pixels;
    std::vector<std::pair<uint32_t, uint32_t>> changes;
  };
  bool Capture(std::vector<uint32_t> &pixels, RECT &rc) const;
  void Keep(double dSeconds, int nIndex, const RECT &rc, const std::vector<uint32_t> &pixels);
  double SecondsSinceStart() const;

  LARGE_INTEGER m_start = Now();
  HWND m_hWnd = nullptr;
  std::vector<Frame> m_frames;
  std::vector<uint32_t> m_last;  // the picture of the last kept frame
  RECT m_rcLast{};
  std::vector<uint32_t> m_settled;
  RECT m_rcSettled{};

  static LARGE_INTEGER Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
  }
};
