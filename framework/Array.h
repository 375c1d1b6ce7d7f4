// CArray<TYPE, ARG_TYPE>: a growable array of values. Indices are ints, as its callers
// use them; an index outside the array throws std::out_of_range instead of touching
// memory it does not own. InsertAt and SetAtGrow past the end grow the array with
// value-initialised (zero) elements. Arrays are not copyable; use Copy.
#pragma once

#include "framework/Object.h"
#include "framework/WinTypes.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE &>
class CArray : public CObject {
public:
  CArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }
  // nGrowBy is accepted for compatibility; growth is the vector's.
  void SetSize(int nNewSize, int /*nGrowBy*/ = -1) {
    m_data.resize(static_cast<size_t>(nNewSize < 0 ? 0 : nNewSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE &GetAt(int nIndex) const { return m_data[Checked(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
  TYPE &ElementAt(int nIndex) { return m_data[Checked(nIndex)]; }
  const TYPE &operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE &operator[](int nIndex) { return ElementAt(nIndex); }
  const TYPE *GetData() const { return m_data.data(); }
  TYPE *GetData() { return m_data.data(); }

  void SetAtGrow(int nIndex, ARG_TYPE newElement) {
    TYPE copy(newElement);  // the argument may be an element of this array
    if (nIndex < 0) throw std::out_of_range("CArray::SetAtGrow");
    if (nIndex >= GetSize()) SetSize(nIndex + 1);
    m_data[static_cast<size_t>(nIndex)] = std::move(copy);
  }
  int Add(ARG_TYPE newElement) {
    TYPE copy(newElement);
    m_data.push_back(std::move(copy));
    return GetUpperBound();
  }
  // Returns the index of the first appended element.
  int Append(const CArray &src) {
    const int first = GetSize();
    const std::vector<TYPE> items(src.m_data);  // src may be this array
    m_data.insert(m_data.end(), items.begin(), items.end());
    return first;
  }
  void Copy(const CArray &src) {
    if (&src != this) m_data = src.m_data;
  }

  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
    if (nIndex < 0) throw std::out_of_range("CArray::InsertAt");
    if (nCount <= 0) return;
    TYPE copy(newElement);
    if (nIndex > GetSize()) SetSize(nIndex);
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
  }
  void InsertAt(int nStartIndex, const CArray *pNewArray) {
    if (nStartIndex < 0) throw std::out_of_range("CArray::InsertAt");
    const std::vector<TYPE> items(pNewArray->m_data);
    if (nStartIndex > GetSize()) SetSize(nStartIndex);
    m_data.insert(m_data.begin() + nStartIndex, items.begin(), items.end());
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    if (nCount <= 0) return;
    if (nIndex < 0 || nCount > GetSize() - nIndex) throw std::out_of_range("CArray::RemoveAt");
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

private:
  size_t Checked(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) throw std::out_of_range("CArray index");
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> m_data;
};
