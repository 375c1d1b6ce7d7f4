// CDlgItemIndex: the children of one window by control id, found by walking them once.
// Under Wine each ::GetDlgItem lists all of the parent's children through the server
// (twice past 128 children), and a page binds hundreds of its controls by id: one walk
// costs a request per child, a lookup that finds its answer here costs none.
#pragma once
#include <windows.h>

#include <unordered_map>

class CDlgItemIndex {
 public:
  // The child ::GetDlgItem(hParent, nID) would answer. An entry is used only while it is
  // still a child of hParent with that id (checked without the server); the window itself
  // is asked for an id the walk did not see or that several children share.
  HWND Find(HWND hParent, int nID);
  // A child made after the walk: an id it shares with another is asked for from then on,
  // as their order decides which one the window answers.
  void Added(HWND hParent, HWND hChild);

 private:
  void Walk(HWND hParent);
  HWND Current(int nID) const;

  HWND m_hParent = nullptr;
  std::unordered_map<int, HWND> m_items;  // null: several children share the id
};
