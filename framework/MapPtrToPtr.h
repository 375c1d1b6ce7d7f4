// CMapPtrToPtr: a map from pointer keys to pointer values, walked with POSITION values
// (in key order). It owns neither. A POSITION stays valid until its own key is removed.
#pragma once

#include "framework/Object.h"
#include "framework/Position.h"
#include "framework/WinTypes.h"

#include <map>

class CMapPtrToPtr : public CObject {
  DECLARE_DYNCREATE(CMapPtrToPtr)
public:
  CMapPtrToPtr() = default;

  int GetCount() const { return static_cast<int>(m_map.size()); }
  int GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_map.empty(); }

  BOOL Lookup(void *key, void *&rValue) const;
  // The value for key, added as null when the key is new.
  void *&operator[](void *key) { return m_map[key]; }
  void SetAt(void *key, void *newValue) { m_map[key] = newValue; }
  BOOL RemoveKey(void *key) { return m_map.erase(key) != 0; }
  void RemoveAll() { m_map.clear(); }
  // The table grows by itself; accepted for compatibility.
  void InitHashTable(UINT, BOOL = TRUE) {}

  POSITION GetStartPosition() const;
  // Answers the entry at rNextPosition and moves it on (null after the last one).
  void GetNextAssoc(POSITION &rNextPosition, void *&rKey, void *&rValue) const;

private:
  typedef std::map<void *, void *> Map;
  static POSITION Pos(const Map::value_type &entry);

  Map m_map;
};
