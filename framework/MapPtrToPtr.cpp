/*
 * Walks a std::map through opaque positions that are really addresses of its entries. This works
 * because map nodes do not move when others are added or removed.
 */
#include "framework/MapPtrToPtr.h"

#include <stdexcept>

IMPLEMENT_DYNCREATE(CMapPtrToPtr, CObject)

BOOL CMapPtrToPtr::Lookup(void *key, void *&rValue) const {
  const auto it = m_map.find(key);
  // On a miss rValue keeps its former value.
  if (it == m_map.end()) return FALSE;
  rValue = it->second;
  return TRUE;
}

POSITION CMapPtrToPtr::Pos(const Map::value_type &entry) {
  return reinterpret_cast<POSITION>(const_cast<Map::value_type *>(&entry));
}

POSITION CMapPtrToPtr::GetStartPosition() const { return m_map.empty() ? nullptr : Pos(*m_map.begin()); }

void CMapPtrToPtr::GetNextAssoc(POSITION &rNextPosition, void *&rKey, void *&rValue) const {
  if (!rNextPosition) throw std::out_of_range("CMapPtrToPtr: null position");
  const auto *entry = reinterpret_cast<const Map::value_type *>(rNextPosition);
  rKey = entry->first;
  rValue = entry->second;
  // Finds the successor by key, since an entry address cannot be turned back into an iterator.
  const auto next = m_map.upper_bound(entry->first);
  rNextPosition = next == m_map.end() ? nullptr : Pos(*next);
}
