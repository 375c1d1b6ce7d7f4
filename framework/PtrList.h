// CPtrList: a doubly linked list of untyped pointers, walked with POSITION values.
// It does not own what the pointers point to. A POSITION stays valid until its own
// element is removed. Head and tail access on an empty list throws std::out_of_range.
#pragma once

#include "framework/Object.h"
#include "framework/Position.h"
#include "framework/WinTypes.h"

class CPtrList : public CObject {
  DECLARE_DYNCREATE(CPtrList)
public:
  CPtrList() = default;
  ~CPtrList() override;

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  void *&GetHead();
  void *GetHead() const;
  void *&GetTail();
  void *GetTail() const;
  void *RemoveHead();
  void *RemoveTail();
  POSITION AddHead(void *newElement);
  POSITION AddTail(void *newElement);
  void AddHead(const CPtrList *pNewList);
  void AddTail(const CPtrList *pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // Answer the element at rPosition and move rPosition on (null after the last one).
  void *&GetNext(POSITION &rPosition);
  void *GetNext(POSITION &rPosition) const;
  void *&GetPrev(POSITION &rPosition);
  void *GetPrev(POSITION &rPosition) const;

  void *&GetAt(POSITION position);
  void *GetAt(POSITION position) const;
  void SetAt(POSITION pos, void *newElement) { GetAt(pos) = newElement; }
  void RemoveAt(POSITION position);
  POSITION InsertBefore(POSITION position, void *newElement);
  POSITION InsertAfter(POSITION position, void *newElement);

  // Searches after startAfter (from the head when null); null when absent.
  POSITION Find(void *searchValue, POSITION startAfter = nullptr) const;
  // Null when nIndex is outside the list.
  POSITION FindIndex(int nIndex) const;

private:
  struct CNode {
    CNode *pNext;
    CNode *pPrev;
    void *data;
  };
  static CNode *Node(POSITION position);
  static POSITION Pos(CNode *node) { return reinterpret_cast<POSITION>(node); }
  CNode *Link(CNode *pPrev, CNode *pNext, void *data);
  CNode *Head() const;
  CNode *Tail() const;

  CNode *m_pNodeHead = nullptr;
  CNode *m_pNodeTail = nullptr;
  int m_nCount = 0;
};
