/*
 * Finds a column's option list by a linear walk that stops at the first match; OptionsOf and
 * Allows both rest on Find.
 */
#include "grid/GridColumnOptions.h"

int CGridColumnOptions::Find(int col) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].col == col) return static_cast<int>(i);
  return -1;
}

// The pointer leads into m_entries, so the next Add may leave it dangling.
const std::vector<CString> *CGridColumnOptions::OptionsOf(int col) const {
  const int i = Find(col);
  return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].options;
}

bool CGridColumnOptions::Allows(int col, const CString &text) const {
  const std::vector<CString> *options = OptionsOf(col);
  if (!options) return true;
  for (const CString &option : *options)
    if (option == text) return true;
  return false;
}
