/*
 * Stores each pointer in its own heap node and hands out node addresses as POSITION values.
 * Insertions meet in Link and single removals in RemoveAt, which keep the neighbour links, both
 * end pointers and the count in step. Node and the Head and Tail helpers turn a null position or
 * an empty list into an exception.
 */
#include "framework/PtrList.h"

#include <stdexcept>

IMPLEMENT_DYNCREATE(CPtrList, CObject)

CPtrList::~CPtrList() { RemoveAll(); }

CPtrList::CNode *CPtrList::Node(POSITION position) {
  if (!position) throw std::out_of_range("CPtrList: null position");
  // Only null is detected; the position must otherwise belong to a live node of this list.
  return reinterpret_cast<CNode *>(position);
}

CPtrList::CNode *CPtrList::Head() const {
  if (!m_pNodeHead) throw std::out_of_range("CPtrList: empty list");
  return m_pNodeHead;
}

CPtrList::CNode *CPtrList::Tail() const {
  if (!m_pNodeTail) throw std::out_of_range("CPtrList: empty list");
  return m_pNodeTail;
}

CPtrList::CNode *CPtrList::Link(CNode *pPrev, CNode *pNext, void *data) {
  // Allocated before any link changes, so a failed allocation leaves the list as it was. A null
  // neighbour marks an end of the list, and in an empty list the node becomes both head and tail.
  CNode *node = new CNode{pNext, pPrev, data};
  (pPrev ? pPrev->pNext : m_pNodeHead) = node;
  (pNext ? pNext->pPrev : m_pNodeTail) = node;
  ++m_nCount;
  return node;
}

void *&CPtrList::GetHead() { return Head()->data; }
void *CPtrList::GetHead() const { return Head()->data; }
void *&CPtrList::GetTail() { return Tail()->data; }
void *CPtrList::GetTail() const { return Tail()->data; }

void *CPtrList::RemoveHead() {
  // Copied out first because RemoveAt deletes the node.
  void *data = Head()->data;
  RemoveAt(Pos(m_pNodeHead));
  return data;
}

void *CPtrList::RemoveTail() {
  void *data = Tail()->data;
  RemoveAt(Pos(m_pNodeTail));
  return data;
}

POSITION CPtrList::AddHead(void *newElement) { return Pos(Link(nullptr, m_pNodeHead, newElement)); }
POSITION CPtrList::AddTail(void *newElement) { return Pos(Link(m_pNodeTail, nullptr, newElement)); }

void CPtrList::AddHead(const CPtrList *pNewList) {
  // Backwards from the tail, so the added elements keep their order.
  POSITION pos = pNewList->GetTailPosition();
  // Adding A, B to itself takes B, then A, and gives A, B, A, B. Waiting for a null position would
  // not end, since the walk would run into the nodes just added.
  const int count = pNewList->GetCount();  // the list may be this one
  for (int i = 0; i < count; ++i) AddHead(pNewList->GetPrev(pos));
}

void CPtrList::AddTail(const CPtrList *pNewList) {
  POSITION pos = pNewList->GetHeadPosition();
  // Fixed up front for the same reason: appending a list to itself keeps moving its tail.
  const int count = pNewList->GetCount();
  for (int i = 0; i < count; ++i) AddTail(pNewList->GetNext(pos));
}

void CPtrList::RemoveAll() {
  for (CNode *node = m_pNodeHead; node;) {
    // Read before the delete, after which the node's links are gone.
    CNode *next = node->pNext;
    delete node;
    node = next;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
}

POSITION CPtrList::GetHeadPosition() const { return Pos(m_pNodeHead); }
POSITION CPtrList::GetTailPosition() const { return Pos(m_pNodeTail); }

void *&CPtrList::GetNext(POSITION &rPosition) {
  CNode *node = Node(rPosition);
  // Moved on before returning, so the caller may remove the element just visited, using a saved
  // copy of its position, and continue. The returned reference dies with that node.
  rPosition = Pos(node->pNext);
  return node->data;
}

void *CPtrList::GetNext(POSITION &rPosition) const {
  CNode *node = Node(rPosition);
  rPosition = Pos(node->pNext);
  return node->data;
}

void *&CPtrList::GetPrev(POSITION &rPosition) {
  CNode *node = Node(rPosition);
  rPosition = Pos(node->pPrev);
  return node->data;
}

void *CPtrList::GetPrev(POSITION &rPosition) const {
  CNode *node = Node(rPosition);
  rPosition = Pos(node->pPrev);
  return node->data;
}

void *&CPtrList::GetAt(POSITION position) { return Node(position)->data; }
void *CPtrList::GetAt(POSITION position) const { return Node(position)->data; }

void CPtrList::RemoveAt(POSITION position) {
  // Removing the only element leaves both end pointers null.
  CNode *node = Node(position);
  (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
  (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
  delete node;
  --m_nCount;
}

POSITION CPtrList::InsertBefore(POSITION position, void *newElement) {
  // A null position means the head here, and the tail in InsertAfter.
  if (!position) return AddHead(newElement);
  CNode *node = Node(position);
  return Pos(Link(node->pPrev, node, newElement));
}

POSITION CPtrList::InsertAfter(POSITION position, void *newElement) {
  if (!position) return AddTail(newElement);
  CNode *node = Node(position);
  return Pos(Link(node, node->pNext, newElement));
}

POSITION CPtrList::Find(void *searchValue, POSITION startAfter) const {
  // The starting element itself is skipped, so passing the last hit back finds the next duplicate.
  CNode *node = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
  for (; node; node = node->pNext) {
    if (node->data == searchValue) return Pos(node);
  }
  return nullptr;
}

POSITION CPtrList::FindIndex(int nIndex) const {
  // The range check keeps the walk below from running off the list; index 2 follows two links.
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode *node = m_pNodeHead;
  while (nIndex-- > 0) node = node->pNext;
  return Pos(node);
}
