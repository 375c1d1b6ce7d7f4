// The main view's device I/O thread: its handle, its four events and the flags it shares
// with the view. The view starts, runs and stops it (MVR512View_Link.cpp).
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>

struct CViewIoThread {
  // Cycles of the hello before the link is given up (a device that never answers it).
  static const int HELLO_MAX_CYCLES = 6;
  // The pause after each normal step: a full read cannot be quicker than one pause per
  // request (the benchmarks measure that floor).
  static const DWORD CYCLE_PAUSE_MS = 5;
  // A stop waits this long for the thread to end: a transaction or a Wi-Fi reset wait in
  // progress ends first, within its own limits (under a minute in the field).
  static const DWORD STOP_WAIT_MS = 180000;

  void *m_pThread = nullptr;  // null when none
  HANDLE m_hEvents[4] = {};
  std::atomic<LONG> m_bAlive{0};      // the thread set it at the top of its last cycle
  std::atomic<LONG> m_bRunning{1};    // the thread is not suspended
  std::atomic<LONG> m_bStopAsked{0};  // set with the exit event: the run of normal steps ends
  int m_nHelloCycles = 0;             // cycles spent waiting for the hello
  DWORD m_dwStopWaitMs = STOP_WAIT_MS;
  // Makes event number i (none: a manual-reset event); the link closes what it returns.
  std::function<HANDLE(int)> m_fnMakeEvent;
};
