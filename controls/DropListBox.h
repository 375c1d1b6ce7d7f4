// CDropListBox: the dark owner-drawn list inside a drop-down popup, with hot tracking
// and optional group headings.
#pragma once
#include <memory>
#include <vector>

#include "framework/Rect.h"
#include "framework/win/Brush.h"
#include "framework/win/Font.h"
#include "framework/win/ListBox.h"
#include "framework/win/Pen.h"

// One record per list item, in list order.
struct DROPLIST_ITEM {
  BYTE bHeading;        // the item opens a group and is drawn as a heading
  COLORREF crText;
  COLORREF crSelText;
};

const UINT DROPLIST_ID = 1825;  // the list's control id inside its popup
const COLORREF DROPLIST_BACK_COLOR = RGB(27, 34, 50);
const COLORREF DROPLIST_SEL_COLOR = RGB(13, 133, 138);
const COLORREF DROPLIST_TEXT_COLOR = RGB(255, 255, 255);

class CDropListBox : public CListBox {
  DECLARE_MESSAGE_MAP()

 public:
  CDropListBox() = default;
  ~CDropListBox() override;

  int AddString(const char *lpszText);
  int AppendItem(int nGroup, const char *lpszText);
  int AddGroupItem(const char *lpszText, int nGroup, COLORREF crText, COLORREF crSelText);
  int InsertString(int nIndex, const char *lpszText);
  int DeleteString(UINT nIndex);
  void ResetContent();
  void SetFont(CFont *pFont, BOOL bRedraw = TRUE);
  void SetBkColor(COLORREF cr);
  void SetSelColor(COLORREF cr);
  void SetLastPick(int nPick) { m_nLastPick = nPick; }
  int GetLastPick() const { return m_nLastPick; }
  DROPLIST_ITEM *GetCurItem() const { return m_pCurItem; }
  int GetGroupCount() const { return m_nGroupCount; }
  int GetRecordCount() const { return static_cast<int>(m_Items.size()); }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);
  void OnKillFocus(CWnd *pNewWnd);
  void OnSize(UINT nType, int cx, int cy);
  void OnMouseMove(UINT nFlags, CPoint point);

 private:
  DROPLIST_ITEM *NewRecord(COLORREF crText, COLORREF crSelText);
  void FreeItems();
  void DrawListItem(CDC *pDC, const CRect &rcItem, BOOL bSelected);

  int m_nGroupCount = 0;
  int m_nLastPick = 0;
  std::vector<std::unique_ptr<DROPLIST_ITEM>> m_Items;
  std::unique_ptr<DROPLIST_ITEM> m_pPending;  // a record made but not yet in the list
  CRect m_rcClient;
  CFont *m_pFont = nullptr;
  CFont *m_pBoldFont = nullptr;
  CString m_strText;
  CPen m_penBorder;
  CBrush m_brBack;
  CBrush m_brSel;
  DROPLIST_ITEM *m_pCurItem = nullptr;
};
