// CGridCsv: the grid's comma-separated text. A field that holds a comma, a quote or a
// line break is quoted (quotes doubled inside), so every text comes back unchanged.
#pragma once

#include "framework/String.h"

#include <vector>

class CGridCsv {
 public:
  typedef std::vector<CString> Record;

  static CString FormatField(const CString &field);
  // One line per record, each ended with lineEnd.
  static CString Format(const std::vector<Record> &records, const char *lineEnd);
  // Whole lines, whatever their length; "\r\n" and "\n" both end a line, and a line
  // break inside quotes belongs to the field. A leading UTF-8 byte-order mark is skipped.
  static std::vector<Record> Parse(const CString &text);
};
