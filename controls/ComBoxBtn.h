// CComBoxBtn: the compact choice box. A skinned push button that shows the current choice
// and opens a list of choices under itself (above, near the bottom of the screen). A pick,
// or a notch of the wheel, changes the caption and is posted to the parent. The box keeps
// its choices itself; the list's popup window is made when the list first opens.
#pragma once
#include "controls/DropWnd.h"
#include "framework/win/Button.h"
#include "framework/win/Font.h"

#include <vector>

const UINT COMBOXBTN_SOURCE_MODE_ID = 4706;  // the input-mode box, highlighted while the source is the mode

class CComBoxBtn : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  CComBoxBtn();
  ~CComBoxBtn() override;

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  void SetBitmaps(UINT nNormal, UINT nHover);
  BOOL CreateDropList(CWnd *pOwner, UINT nNotifyId);
  void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
  void AddString(const char *lpszText);
  void ResetContent();
  void SetCurSel(int nIndex);
  int GetCurSel() const;
  int GetCount() const;
  BOOL Holds(const char *const *ppszItems, int nCount) const;  // exactly these items, in order
  void SetTextColors(COLORREF crNormal, COLORREF crHover);
  void SetHighlight(BOOL bOn);
  void SetHighlightColor(UINT nUnused, COLORREF cr);
  void SetDisabledBitmap(UINT nBitmap) { m_nDisabledBitmap = nBitmap; }
  void SetFonts(CFont *pNormal, CFont *pHover);
  void InsertString(int nIndex, const char *lpszText);

  // The list's popup, null until the list first opened.
  CDropWnd *GetDropWnd() { return m_pDropWnd; }
  int GetItemCount() const { return m_nItemCount; }
  const CRect &GetDropRect() const { return m_rcDrop; }

  // Public as owners clear it after handling a pick.
  BOOL m_bHover = FALSE;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnMouseLeave();
  void OnMouseHover(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnKillFocus(CWnd *pNewWnd);
  void OnSize(UINT nType, int cx, int cy);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  LRESULT OnDropSelChange(WPARAM wParam, LPARAM lParam);

 private:
  void DrawButton(LPDRAWITEMSTRUCT lpDIS);
  void ShowDropList();
  CDropWnd *MakeDropWnd();
  void RedrawNow();
  void PostSelChange(int nIndex);

  int m_nKind = 0;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  UINT m_nNormalBitmap = 0;
  UINT m_nHoverBitmap = 0;
  UINT m_nDisabledBitmap = 0;
  COLORREF m_crNormal = RGB(0, 0, 0);
  COLORREF m_crHover = RGB(0, 0, 0);
  COLORREF m_crHighlight = RGB(255, 0, 0);
  COLORREF m_crDisabled = RGB(155, 155, 155);
  CFont *m_pNormalFont = nullptr;
  CFont *m_pHoverFont = nullptr;
  CFont *m_pOwnNormalFont = nullptr;  // made by the box, deleted with it
  CFont *m_pOwnHoverFont = nullptr;
  BOOL m_bHighlight = FALSE;
  HCURSOR m_hCursor = nullptr;
  CDropWnd *m_pDropWnd = nullptr;
  BOOL m_bHasList = FALSE;       // CreateDropList succeeded
  std::vector<CString> m_Items;  // the list's choices, also while it has no window
  int m_nCurSel = LB_ERR;
  CFont *m_pListFont = nullptr;  // the caption font when the list was asked for
  int m_nListWidth = 0;
  int m_nMaxListHeight = 130;
  UINT m_nNotifyId = 0;
  CRect m_rcClient;
  CRect m_rcDrop;
  int m_nWheel = 0;
  int m_nItemCount = 0;
  BOOL m_bMoveNotify = FALSE;
  CPoint m_ptLastMove;
  UINT m_nHighlightUnused = 0;
};
