// CInPlaceList: the drop-down cell editor of an option column. It offers the column's
// options, tells the grid the result with LVN_ENDLABELEDIT, then closes and deletes itself.
#pragma once

#include "framework/win/ComboBox.h"
#include "grid/win/InPlaceListEdit.h"

#include <vector>

class CInPlaceList : public CComboBox {
  DECLARE_MESSAGE_MAP()

 public:
  CInPlaceList(CWnd *pParent, const CRect &rect, DWORD dwListStyle, UINT nID, int row, int col,
               const std::vector<CString> &options, const char *initialText, UINT nFirstChar);
  ~CInPlaceList() override;

  BOOL IsCreated() const { return m_hWnd != nullptr; }
  void EndEdit();
  // Ends the edit with this key (Tab, Enter, Escape, or a navigation key with Ctrl).
  void FinishWith(UINT key);
  LRESULT SendKeyToList(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessage(message, wParam, lParam); }

 protected:
  void PostNcDestroy() override;
  void OnKillFocus(CWnd *pNewWnd);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  void FitWidth(CRect &rect, const std::vector<CString> &options);

  CInPlaceListEdit m_edit{this};
  int m_dropDownHeight = 4;
  CString m_initialText;
  int m_row;
  int m_column;
  UINT m_lastChar = 0;
  BOOL m_exitOnArrows = FALSE;
  BOOL m_ended = FALSE;
};
