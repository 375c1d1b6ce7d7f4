/*
 * The array, list and map containers are driven through edits, and their contents are compared
 * after the steps that matter. Arrays are tested for growth with default-filled gaps, rejected
 * indices and arguments taken from the array itself. The pointer containers hold addresses of
 * local variables, so removing an entry must leave the object alone. List and map walks share one
 * protocol: a POSITION is passed in, moved on by the call, and becomes null at the end.
 */
#include "framework/ByteArray.h"
#include "framework/MapPtrToPtr.h"
#include "framework/ObArray.h"
#include "framework/PtrList.h"
#include "framework/StringArray.h"
#include "framework/UIntArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

std::vector<int> Values(const CArray<int, int> &a) { return std::vector<int>(a.GetData(), a.GetData() + a.GetSize()); }

TEST(CArray, GrowsInsertsAndRemovesLikeItsCallersExpect) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add(1), 0);
  EXPECT_EQ(a.Add(2), 1);
  // The arguments are index, value and count, so two nines go in before the old element 1.
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 9, 9, 2}));
  a.InsertAt(6, 5);  // past the end: the gap is zero
  EXPECT_EQ(Values(a), (std::vector<int>{1, 9, 9, 2, 0, 0, 5}));
  a.RemoveAt(1, 2);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 0, 0, 5}));
  // The size was 5, so index 5 is filled with zero and index 6 becomes the last element.
  a.SetAtGrow(6, 7);
  EXPECT_EQ(a.GetUpperBound(), 6);
  a.SetSize(2);
  a[1] = 4;
  a.ElementAt(0) += 10;
  EXPECT_EQ(Values(a), (std::vector<int>{11, 4}));
  CArray<int, int> b;
  b.Copy(a);
  EXPECT_EQ(b.Append(a), 2);
  // Append returns the index of the first added element, which is the old size. Appending an array
  // to itself must copy just the 4 elements it had at the start, giving 8.
  EXPECT_EQ(b.Append(b), 4);
  EXPECT_EQ(Values(b), (std::vector<int>{11, 4, 11, 4, 11, 4, 11, 4}));
  // This overload inserts a whole array: 11 and 4 land at indices 1 and 2, and the size goes from
  // 8 to 10.
  b.InsertAt(1, &a);
  EXPECT_EQ(b.GetCount(), 10);
  EXPECT_EQ(b[2], 4);
  b.RemoveAll();
  EXPECT_EQ(b.GetSize(), 0);
}

TEST(CArray, BadIndicesThrowInsteadOfCorrupting) {
  CArray<int, int> a;
  a.SetSize(3);
  EXPECT_THROW(a.GetAt(3), std::out_of_range);
  EXPECT_THROW(a.SetAt(-1, 0), std::out_of_range);
  // Index 2 is valid, but two elements from there would end at 4, past the size of 3.
  EXPECT_THROW(a.RemoveAt(2, 2), std::out_of_range);
  EXPECT_THROW(a.InsertAt(-1, 0), std::out_of_range);
  EXPECT_THROW(a.SetAtGrow(-1, 0), std::out_of_range);
  a.RemoveAt(0, 0);
  EXPECT_EQ(a.GetSize(), 3);
}

TEST(CArray, AddingAnElementOfTheSameArrayIsSafe) {
  CStringArray names;
  names.Add("Out 1");
  // The argument may refer to storage that growing the array replaces, so the value has to survive
  // the reallocation.
  for (int i = 0; i < 100; ++i) names.Add(names[0]);
  names.SetAtGrow(200, names[0]);
  names.InsertAt(0, names[200]);
  EXPECT_EQ(names.GetSize(), 202);
  EXPECT_EQ(names[201], "Out 1");
  // There were 101 names before SetAtGrow made it 201, leaving 101 to 199 empty. The insert at 0
  // shifts these by one, so 150 is still in the gap.
  EXPECT_EQ(names[150], "");
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringArray)));
}

TEST(CObArray, HoldsPointersWithoutOwningThem) {
  CObArray owned;
  CByteArray bytes;
  CUIntArray uints;
  owned.Add(&bytes);
  owned.Add(&uints);
  EXPECT_EQ(owned.GetAt(1), &uints);
  EXPECT_TRUE(owned.GetAt(0)->IsKindOf(RUNTIME_CLASS(CByteArray)));
  EXPECT_TRUE(owned.IsSerializable());
  EXPECT_EQ(owned.GetRuntimeClass(), RUNTIME_CLASS(CObArray));
  owned.RemoveAll();
  // Both objects are used after RemoveAll, which must have dropped just the pointers.
  bytes.Add(0xAB);
  uints.Add(70000u);
  EXPECT_EQ(bytes[0], 0xAB);
  EXPECT_EQ(uints[0], 70000u);
}

TEST(CPtrList, WalksBothWaysAndEditsAtPositions) {
  int v[5] = {0, 1, 2, 3, 4};
  CPtrList list;
  list.AddTail(&v[1]);
  const POSITION three = list.AddTail(&v[3]);
  list.AddHead(&v[0]);
  list.InsertBefore(three, &v[2]);
  list.InsertAfter(three, &v[4]);
  std::vector<int> forward, backward;
  for (POSITION p = list.GetHeadPosition(); p;) forward.push_back(*static_cast<int *>(list.GetNext(p)));
  for (POSITION p = list.GetTailPosition(); p;) backward.push_back(*static_cast<int *>(list.GetPrev(p)));
  EXPECT_EQ(forward, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(backward, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(list.Find(&v[3]), three);
  // A search with a start position begins after that position, so the element does not find
  // itself.
  EXPECT_EQ(list.Find(&v[3], three), nullptr);
  EXPECT_EQ(list.FindIndex(3), three);
  EXPECT_EQ(list.FindIndex(5), nullptr);
  list.RemoveAt(three);
  EXPECT_EQ(list.RemoveHead(), &v[0]);
  EXPECT_EQ(list.RemoveTail(), &v[4]);
  EXPECT_EQ(list.GetCount(), 2);
  // The list holds 1 and 2 here. Appending it to itself must stop after those two, or the walk
  // would chase its own tail.
  list.AddTail(&list);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetTail(), &v[2]);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_THROW(list.RemoveHead(), std::out_of_range);
  EXPECT_THROW(list.GetTail(), std::out_of_range);
}

TEST(CMapPtrToPtr, LooksUpRemovesAndWalksEveryEntry) {
  int keys[3];
  int values[3];
  CMapPtrToPtr map;
  for (int i = 0; i < 3; ++i) map.SetAt(&keys[i], &values[i]);
  // Key 0 exists already, so this replaces its value and adds no entry.
  map[&keys[0]] = &values[2];
  void *found = nullptr;
  EXPECT_TRUE(map.Lookup(&keys[0], found));
  EXPECT_EQ(found, &values[2]);
  EXPECT_TRUE(map.RemoveKey(&keys[1]));
  EXPECT_FALSE(map.RemoveKey(&keys[1]));
  EXPECT_FALSE(map.Lookup(&keys[1], found));
  EXPECT_EQ(map.GetCount(), 2);
  int walked = 0;
  for (POSITION p = map.GetStartPosition(); p;) {
    void *key = nullptr;
    void *value = nullptr;
    map.GetNextAssoc(p, key, value);
    // The order of the walk is not assumed; either remaining key may come first.
    EXPECT_TRUE(key == &keys[0] || key == &keys[2]);
    ++walked;
  }
  EXPECT_EQ(walked, 2);
  map.RemoveAll();
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

}  // namespace
