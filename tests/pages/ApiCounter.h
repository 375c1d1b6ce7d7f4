// Counts calls of a few window and drawing functions made by this program while it is
// installed (its import table is patched; one counter at a time). For figures of what a
// refresh costs, not for assertions about single calls.
#pragma once
#include <windows.h>

#include <map>
#include <string>

class ApiCounter {
 public:
  ApiCounter();
  ~ApiCounter();
  ApiCounter(const ApiCounter &) = delete;
  ApiCounter &operator=(const ApiCounter &) = delete;

  void Reset();
  // Calls per function name since the last reset.
  std::map<std::string, long> Counts() const;
  std::string Summary() const;
};
