// The line a benchmark program prints for each figure, for scripts/bench.sh to gather into
// its one table:
//   BENCH <figure>|<median>|<99th percentile or ->|<reference measured in the same run or ->
// The human-readable lines of the program stay as they are; this is the table's copy.
#pragma once
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline void BenchLine(const std::string &figure, const std::string &median, const std::string &p99,
                      const std::string &reference) {
  std::printf("BENCH %s|%s|%s|%s\n", figure.c_str(), median.c_str(), p99.c_str(), reference.c_str());
  std::fflush(stdout);
}

inline std::string BenchNumber(double v, const char *pszUnit, int nDecimals = 2) {
  char sz[64];
  std::snprintf(sz, sizeof(sz), "%.*f %s", nDecimals, v, pszUnit);
  return sz;
}

// Median and 99th percentile of samples (sorted here).
inline void BenchPercentiles(std::vector<double> v, double *pMedian, double *p99) {
  if (v.empty()) {
    *pMedian = *p99 = 0;
    return;
  }
  std::sort(v.begin(), v.end());
  *pMedian = v[v.size() / 2];
  *p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
}
