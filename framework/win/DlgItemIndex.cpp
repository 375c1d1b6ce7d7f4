/*
 * Answers lookups from a map of one parent's children and falls back to ::GetDlgItem when the map
 * cannot decide. Asking for another parent discards the map and walks that one.
 */
#include "framework/win/DlgItemIndex.h"

HWND CDlgItemIndex::Find(HWND hParent, int nID) {
  if (hParent != m_hParent) Walk(hParent);
  if (HWND h = Current(nID)) return h;
  // A child gone since the walk: the children have changed, so walk them again.
  auto it = m_items.find(nID);
  // A null entry marks a shared id, which another walk would not settle.
  if (it != m_items.end() && it->second) {
    Walk(hParent);
    if (HWND h = Current(nID)) return h;
  }
  return ::GetDlgItem(hParent, nID);
}

void CDlgItemIndex::Added(HWND hParent, HWND hChild) {
  if (hParent != m_hParent) return;
  auto it = m_items.find(::GetDlgCtrlID(hChild));
  // An id not in the map is not added; Find asks the window for it.
  if (it != m_items.end() && it->second != hChild) it->second = nullptr;
}

void CDlgItemIndex::Walk(HWND hParent) {
  m_hParent = hParent;
  m_items.clear();
  for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    auto placed = m_items.emplace(::GetDlgCtrlID(h), h);
    if (!placed.second) placed.first->second = nullptr;
  }
}

HWND CDlgItemIndex::Current(int nID) const {
  auto it = m_items.find(nID);
  if (it == m_items.end() || !it->second) return nullptr;
  HWND h = it->second;
  // The system can reuse a handle, so parent and id are checked too.
  const bool still = ::IsWindow(h) && ::GetAncestor(h, GA_PARENT) == m_hParent && ::GetDlgCtrlID(h) == nID;
  return still ? h : nullptr;
}
