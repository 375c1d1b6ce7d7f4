// The first-in, first-out array of queued requests; element 0 is the head, the only one
// ever on the wire. It holds pointers only: CKTVCommand owns and deletes the requests.
#pragma once
#include <cstddef>
#include <deque>

class CSendData;

class CSendDataQueue {
public:
  int GetSize() const { return (int)m_items.size(); }
  CSendData *GetHead() const { return m_items.empty() ? nullptr : m_items.front(); }
  CSendData *GetAt(int i) const { return m_items[(size_t)i]; }
  void Add(CSendData *p) { m_items.push_back(p); }
  CSendData *TakeHead();  // removes the head from the array and returns it
  void RemoveAll() { m_items.clear(); }

private:
  std::deque<CSendData *> m_items;
};
