#include "framework/win/WndHandleMap.h"

#include <unordered_map>

namespace {

struct Entry {
  CWnd *pWnd = nullptr;
  WNDPROC pfnSuper = nullptr;
};

// Read from any thread (objects are looked up from the link's thread too), written by
// the threads that create and destroy windows. Never destroyed: windows may still be
// destroyed after static objects are.
struct Table {
  SRWLOCK lock = SRWLOCK_INIT;
  std::unordered_map<HWND, Entry> entries;
};

Table &TheTable() {
  static Table *pTable = new Table;
  return *pTable;
}

Entry Find(HWND hWnd) {
  Table &t = TheTable();
  AcquireSRWLockShared(&t.lock);
  auto it = t.entries.find(hWnd);
  const Entry e = it == t.entries.end() ? Entry{} : it->second;
  ReleaseSRWLockShared(&t.lock);
  return e;
}

template <typename Change>
void Update(HWND hWnd, Change change) {
  Table &t = TheTable();
  AcquireSRWLockExclusive(&t.lock);
  Entry &e = t.entries[hWnd];
  change(e);
  if (!e.pWnd && !e.pfnSuper)
    t.entries.erase(hWnd);
  ReleaseSRWLockExclusive(&t.lock);
}

}  // namespace

CWnd *CWndHandleMap::Object(HWND hWnd) { return hWnd ? Find(hWnd).pWnd : nullptr; }

WNDPROC CWndHandleMap::Super(HWND hWnd) { return hWnd ? Find(hWnd).pfnSuper : nullptr; }

void CWndHandleMap::SetObject(HWND hWnd, CWnd *pWnd) {
  Update(hWnd, [pWnd](Entry &e) { e.pWnd = pWnd; });
}

void CWndHandleMap::SetSuper(HWND hWnd, WNDPROC pfnSuper) {
  Update(hWnd, [pfnSuper](Entry &e) { e.pfnSuper = pfnSuper; });
}

void CWndHandleMap::Forget(HWND hWnd) {
  Update(hWnd, [](Entry &e) { e = Entry{}; });
}
