// CGridColumnOptions: the option lists of an option-list grid, by column. Entries stay
// in the order they were added; the first entry of a column is the one used.
#pragma once

#include "framework/String.h"

#include <vector>

class CGridColumnOptions {
 public:
  void Add(int col, const std::vector<CString> &options) { m_entries.push_back(Entry{col, options}); }
  int Find(int col) const;
  const std::vector<CString> *OptionsOf(int col) const;
  // The text is allowed in the column: it has no options, or the text equals one (case counts).
  bool Allows(int col, const CString &text) const;

 private:
  struct Entry {
    int col;
    std::vector<CString> options;
  };
  std::vector<Entry> m_entries;
};
