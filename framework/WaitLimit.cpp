/*
 * Formats a line for a wait that hit its limit and hands it to one process-wide sink, or to
 * standard error when none is set.
 */
#include "framework/WaitLimit.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex &SinkLock() {
  static std::mutex m;
  return m;
}

std::function<void(const std::string &)> &Sink() {
  static std::function<void(const std::string &)> fn;
  return fn;
}

}  // namespace

std::string CWaitLimit::Line(const char *pszWhat, DWORD dwWaitedMs) {
  return "waited " + std::to_string(dwWaitedMs) + " ms for " + (pszWhat ? pszWhat : "?") + ", limit hit";
}

void CWaitLimit::Hit(const char *pszWhat, DWORD dwWaitedMs) {
  const std::string strLine = Line(pszWhat, dwWaitedMs);
  // The lock stays held while the sink runs, so a sink must not call Hit or SetSink itself.
  std::lock_guard<std::mutex> lock(SinkLock());
  if (Sink())
    Sink()(strLine);
  else
    fprintf(stderr, "%s\n", strLine.c_str());
}

void CWaitLimit::SetSink(std::function<void(const std::string &)> fnSink) {
  std::lock_guard<std::mutex> lock(SinkLock());
  Sink() = std::move(fnSink);
}
