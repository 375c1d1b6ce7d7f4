// CDialogTemplate: a copy of a dialog template of the resources (the extended form that
// the resource compiler writes for DIALOGEX) from which hidden controls can be taken out.
// Under Wine each window a dialog makes costs its server dozens of requests, and the
// pages hold over a hundred such spins that only carry a range and the arrow keys of
// their edit, and strips whose hidden buttons nothing shows: the dialog makes them when
// first needed (CSpinButtonCtrl, CButton).
#pragma once
#include <windows.h>

#include <vector>

class CWnd;

class CDialogTemplate {
 public:
  // One control taken out: what its window is made from, in dialog units.
  struct Item {
    UINT nID = 0;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    RECT rcUnits{};
    BOOL bButton = FALSE;  // a push button with no text, else an up-down control
  };
  // A taken item bound to its control object, waiting for the dialog hParent to need it.
  struct WaitingItem {
    HWND hParent = nullptr;
    Item item;
    BOOL IsIn(HWND hWndParent) const { return hParent == hWndParent && ::IsWindow(hWndParent); }
  };

  // FALSE when the resource is missing, not of the extended form, or malformed.
  BOOL Load(HINSTANCE hInst, UINT nIDTemplate);
  // Takes out the up-down controls that are hidden and leave their buddy alone (no
  // automatic buddy, no text written into it, no placing beside it), and the hidden push
  // buttons without text whose ids are listed.
  std::vector<Item> TakeHidden(const std::vector<UINT> &buttonIds);
  // Makes the window of a taken item in hWndParent, as the dialog manager would have.
  static HWND MakeItemWindow(HWND hWndParent, const Item &item);
  // Makes the window of a waiting item and subclasses it to pWnd; FALSE, with no window
  // left, when its dialog is gone or the window cannot be made or taken.
  static BOOL MakeWaitingWindow(CWnd *pWnd, const WaitingItem &waiting);
  const DLGTEMPLATE *Get() const { return reinterpret_cast<const DLGTEMPLATE *>(m_bytes.data()); }

 private:
  struct Span {
    size_t nStart;
    size_t nEnd;
    BOOL bDeferrable;
    BOOL bHiddenButton;
  };
  BOOL Parse();
  BOOL SkipSzOrOrd(size_t &nPos, BOOL *pbSpinClass = nullptr) const;
  Item ItemAt(size_t nStart, BOOL bButton) const;
  template <typename T> T At(size_t nPos) const;

  std::vector<BYTE> m_bytes;
  size_t m_nHeaderEnd = 0;
  std::vector<Span> m_items;
};
