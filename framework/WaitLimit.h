// Every wait for another thread has a limit; one that reaches it is logged here as
// "waited N ms for WHAT, limit hit" (to standard error, or to the sink a test sets).
#pragma once
#include <functional>
#include <string>

#include "framework/WinTypes.h"

class CWaitLimit {
public:
  static void Hit(const char *pszWhat, DWORD dwWaitedMs);
  // Null restores standard error.
  static void SetSink(std::function<void(const std::string &)> fnSink);
  static std::string Line(const char *pszWhat, DWORD dwWaitedMs);
};
