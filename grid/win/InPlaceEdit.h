// CInPlaceEdit: the single-line editor laid over a cell while it is edited. It tells
// the grid the result with LVN_ENDLABELEDIT when it loses the focus, then closes and
// deletes itself.
#pragma once

#include "framework/win/Edit.h"

class CInPlaceEdit : public CEdit {
  DECLARE_MESSAGE_MAP()

 public:
  // The text is limited to this many characters.
  static constexpr int kMaxChars = 8;

  CInPlaceEdit(CWnd *pParent, const CRect &rect, DWORD dwStyle, UINT nID, int row, int col, const char *initialText,
               UINT nFirstChar);
  ~CInPlaceEdit() override = default;

  BOOL IsCreated() const { return m_hWnd != nullptr; }
  void EndEdit();
  BOOL PreTranslateMessage(MSG *pMsg) override;

 protected:
  void PostNcDestroy() override;
  void OnKillFocus(CWnd *pNewWnd);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  UINT OnGetDlgCode();
  void OnContextMenu(CWnd *, CPoint) {}

 private:
  void FinishWith(UINT key);
  void GrowToText();

  int m_row;
  int m_column;
  CString m_initialText;
  UINT m_lastChar = 0;
  BOOL m_exitOnArrows;
  CRect m_rect;
  BOOL m_ended = FALSE;
};
