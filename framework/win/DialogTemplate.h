// CDialogTemplate: a copy of a dialog template of the resources (the extended form that
// the resource compiler writes for DIALOGEX) from which the hidden up-down controls can
// be taken out. Under Wine each window a dialog makes costs its server dozens of
// requests, and the pages hold over a hundred such spins that only carry a range and
// the arrow keys of their edit: the dialog makes them when first needed (CSpinButtonCtrl).
#pragma once
#include <windows.h>

#include <vector>

class CDialogTemplate {
 public:
  // One control taken out: what its window is made from, in dialog units.
  struct Item {
    UINT nID = 0;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    RECT rcUnits{};
  };

  // FALSE when the resource is missing, not of the extended form, or malformed.
  BOOL Load(HINSTANCE hInst, UINT nIDTemplate);
  // Takes out the up-down controls that are hidden and leave their buddy alone (no
  // automatic buddy, no text written into it, no placing beside it).
  std::vector<Item> TakeHiddenSpins();
  const DLGTEMPLATE *Get() const { return reinterpret_cast<const DLGTEMPLATE *>(m_bytes.data()); }

 private:
  struct Span {
    size_t nStart;
    size_t nEnd;
    BOOL bDeferrable;
  };
  BOOL Parse();
  BOOL SkipSzOrOrd(size_t &nPos, BOOL *pbSpinClass = nullptr) const;
  template <typename T> T At(size_t nPos) const;

  std::vector<BYTE> m_bytes;
  size_t m_nHeaderEnd = 0;
  std::vector<Span> m_items;
};
