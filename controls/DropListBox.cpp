/*
 * Backs the rows of an owner-drawn list box with records of colours and a heading flag, held in
 * m_Items at the same index as the row's string. The adding methods store the record before they
 * call the base class, since the list box may ask for a draw as soon as the string exists and
 * DrawItem finds the record by row number. DrawItem leaves the drawn row's record in m_pCurItem,
 * which the popup reads when the selection changes. Mouse movement moves the selection, and loss
 * of focus goes to the parent as a dismiss message.
 */
#include "controls/DropListBox.h"

#include <cstdlib>

#include "framework/win/DC.h"
#include "model/PrivateMessages.h"

namespace {
const int kInitialItemHeight = 16;
}

BEGIN_MESSAGE_MAP(CDropListBox, CListBox)
ON_WM_CREATE()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_KILLFOCUS()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDropListBox::~CDropListBox() {
  // SetFont made the bold font, so it is freed here; m_pFont is the caller's and must outlive the
  // drawing of the list.
  delete m_pBoldFont;
  m_brBack.DeleteObject();
  m_brSel.DeleteObject();
  m_penBorder.DeleteObject();
  FreeItems();
}

int CDropListBox::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/) {
  // The list box must handle its own creation first, because SetItemHeight below is a message to
  // it.
  int r = static_cast<int>(Default());
  m_penBorder.CreatePen(PS_SOLID, 1, DROPLIST_BACK_COLOR);
  m_brBack.CreateSolidBrush(DROPLIST_BACK_COLOR);
  m_brSel.CreateSolidBrush(DROPLIST_SEL_COLOR);
  SetItemHeight(0, kInitialItemHeight);
  return r;
}

// The record waits in m_pPending until it is moved into m_Items; another call before that frees
// it. The returned pointer survives the move, because only the owning pointer moves, not the
// record.
DROPLIST_ITEM *CDropListBox::NewRecord(COLORREF crText, COLORREF crSelText) {
  m_pPending.reset(new DROPLIST_ITEM{0, crText, crSelText});
  m_pCurItem = m_pPending.get();
  return m_pCurItem;
}

int CDropListBox::AddString(const char *lpszText) {
  NewRecord(DROPLIST_TEXT_COLOR, DROPLIST_TEXT_COLOR);
  // The first string of an empty list opens group 1 without a heading. After it, AddGroupItem with
  // group 1 adds a plain row and with group 2 starts a heading.
  if (m_Items.empty()) m_nGroupCount++;
  if (m_Items.size() == 1) SetCurSel(m_nLastPick);
  return AppendItem(m_nGroupCount, lpszText);
}

int CDropListBox::AppendItem(int /*nGroup*/, const char *lpszText) {
  // Every item goes to the end, whatever its group.
  if (!m_pPending) NewRecord(DROPLIST_TEXT_COLOR, DROPLIST_TEXT_COLOR);
  // The move leaves m_pPending null, so a direct call to AppendItem next time makes its own record
  // in the default colours.
  m_Items.push_back(std::move(m_pPending));
  return CListBox::AddString(lpszText);
}

int CDropListBox::AddGroupItem(const char *lpszText, int nGroup, COLORREF crText, COLORREF crSelText) {
  // With two groups present, 1 or 2 adds a plain row, 3 opens a new group with a heading, and 4 is
  // refused before a record is made.
  if (nGroup > m_nGroupCount + 1) return LB_ERR;
  DROPLIST_ITEM *pItem = NewRecord(crText, crSelText);
  if (nGroup == m_nGroupCount + 1) {
    m_nGroupCount++;
    pItem->bHeading = 1;
  }
  return AppendItem(nGroup, lpszText);
}

int CDropListBox::InsertString(int nIndex, const char *lpszText) {
  NewRecord(DROPLIST_TEXT_COLOR, DROPLIST_TEXT_COLOR);
  // An index of -1 means the end, as for LB_INSERTSTRING; the sign is tested before the cast,
  // which would turn it into a huge number.
  size_t at = nIndex < 0 || static_cast<size_t>(nIndex) > m_Items.size() ? m_Items.size() : static_cast<size_t>(nIndex);
  m_Items.insert(m_Items.begin() + static_cast<std::ptrdiff_t>(at), std::move(m_pPending));
  return CListBox::InsertString(nIndex, lpszText);
}

int CDropListBox::DeleteString(UINT nIndex) {
  if (nIndex >= m_Items.size()) return LB_ERR;
  if (!m_Items[nIndex]->bHeading) {
    // m_pCurItem only borrows the record, so it is cleared before the erase frees it.
    if (m_pCurItem == m_Items[nIndex].get()) m_pCurItem = nullptr;
    m_Items.erase(m_Items.begin() + nIndex);
    return CListBox::DeleteString(nIndex);
  }
  // A heading goes with its group, up to the next heading.
  m_nGroupCount--;
  int result = LB_ERR;
  // The index stands still while later rows slide into it. With headings at 3 and 6, three passes
  // remove old rows 3 to 5, and the loop stops when old row 6 arrives at 3.
  do {
    if (m_pCurItem == m_Items[nIndex].get()) m_pCurItem = nullptr;
    m_Items.erase(m_Items.begin() + nIndex);
    result = CListBox::DeleteString(nIndex);
  } while (nIndex < m_Items.size() && !m_Items[nIndex]->bHeading);
  return nIndex < m_Items.size() ? 1 : result;
}

void CDropListBox::FreeItems() {
  m_Items.clear();
  m_pPending.reset();
  m_pCurItem = nullptr;
  m_nGroupCount = 0;
  m_nLastPick = 0;
}

void CDropListBox::ResetContent() {
  // A draw that came between the two steps would find no record and stop at DrawItem's range
  // check.
  FreeItems();
  CListBox::ResetContent();
}

void CDropListBox::SetFont(CFont *pFont, BOOL bRedraw) {
  if (m_pFont || !pFont) return;  // only the first font counts
  m_pFont = pFont;
  CWnd::SetFont(pFont, bRedraw);
  LOGFONTW lf;
  pFont->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  m_pBoldFont = new CFont;
  m_pBoldFont->CreateFontIndirect(&lf);
  // lfHeight is negative when a font is given by character height, so -16 makes rows 16 pixels
  // high.
  SetItemHeight(0, static_cast<UINT>(std::abs(lf.lfHeight)));
}

void CDropListBox::SetBkColor(COLORREF cr) {
  m_penBorder.DeleteObject();
  m_brBack.DeleteObject();
  // The pen takes the background colour too, so the frames drawn around rows blend into the list.
  m_penBorder.CreatePen(PS_SOLID, 1, cr);
  m_brBack.CreateSolidBrush(cr);
  Invalidate(TRUE);
}

void CDropListBox::SetSelColor(COLORREF cr) {
  m_brSel.DeleteObject();
  m_brSel.CreateSolidBrush(cr);
  Invalidate(TRUE);
}

// The brush stays owned by the list, which must keep it alive while the control paints with it.
HBRUSH CDropListBox::CtlColor(CDC * /*pDC*/, UINT /*nCtlColor*/) { return static_cast<HBRUSH>(m_brBack.m_hObject); }

void CDropListBox::OnKillFocus(CWnd * /*pNewWnd*/) {
  Default();
  if (CWnd *pPopup = GetParent()) pPopup->SendMessage(WM_DROP_DISMISS);
}

void CDropListBox::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  Default();
  GetClientRect(&m_rcClient);
}

void CDropListBox::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  // Hot tracking: the item under the pointer becomes the selection, silently.
  int count = GetCount();
  for (int i = GetTopIndex(); i < count; ++i) {
    CRect rc;
    if (GetItemRect(i, &rc) == LB_ERR) break;
    if (rc.PtInRect(point)) {
      // SetCurSel sends no LBN_SELCHANGE, so hovering does not reach the popup's pick handler. The
      // comparison spares a repaint on each small move within a row.
      if (GetCurSel() != i) SetCurSel(i);
      break;
    }
  }
  Default();
}

// Nothing to fill in: the row height is set through SetItemHeight.
void CDropListBox::MeasureItem(LPMEASUREITEMSTRUCT /*lpMeasureItemStruct*/) {}

void CDropListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // The list box passes -1 when it is empty and only the focus is to be shown.
  if (lpDIS->itemID == static_cast<UINT>(-1)) return;
  if (lpDIS->itemID >= m_Items.size()) return;
  GetText(static_cast<int>(lpDIS->itemID), m_strText);
  m_pCurItem = m_Items[lpDIS->itemID].get();
  CRect rc(lpDIS->rcItem);
  // Pushes the one-pixel frame just outside the row, so the fill covers the whole row: 0 to 16
  // becomes -1 to 17, with the frame on pixels -1 and 16.
  rc.InflateRect(1, 1);
  BOOL selected = (lpDIS->itemState & ODS_FOCUS) || (lpDIS->itemState & ODS_SELECTED);
  DrawListItem(CDC::FromHandle(lpDIS->hDC), rc, selected);
}

void CDropListBox::DrawListItem(CDC *pDC, const CRect &rcItem, BOOL bSelected) {
  CPen *pOldPen = pDC->SelectObject(&m_penBorder);
  CBrush *pOldBrush = pDC->SelectObject(&m_brBack);
  pDC->SetTextColor(m_pCurItem->crText);
  if (bSelected && !m_pCurItem->bHeading) {
    pDC->SelectObject(&m_brSel);
    pDC->SetTextColor(m_pCurItem->crSelText);
  }
  pDC->Rectangle(&rcItem);
  pDC->SetBkMode(TRANSPARENT);
  CRect rcText = rcItem;
  rcText.left = 4;
  rcText.right -= 5;
  CFont *pOldFont = nullptr;
  if (!m_pCurItem->bHeading) {
    if (m_pFont) pOldFont = pDC->SelectObject(m_pFont);
    pDC->DrawText(m_strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
  } else {
    if (m_pBoldFont) pOldFont = pDC->SelectObject(m_pBoldFont);
    // DT_CALCRECT rewrites the rectangle it is given, so the measuring works on a copy.
    CRect rcCalc = rcText;
    pDC->DrawText(m_strText, &rcCalc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_CALCRECT);
    // Centred text ends half its width past the middle: with rcText from 4 to 96 and text 40 wide,
    // textRight is 4 + (92 + 40) / 2 = 70, and the rule starts at 72.
    int textWidth = rcCalc.Width();
    pDC->DrawText(m_strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // A rule from the heading's text to the right edge.
    int textRight = rcText.left + (rcText.Width() + textWidth) / 2;
    int y = rcText.top + rcText.Height() / 2;
    CPen rule;
    rule.CreatePen(PS_SOLID, 1, m_pCurItem->crText);
    CPen *pPrev = pDC->SelectObject(&rule);
    pDC->MoveTo(textRight + 2, y);
    pDC->LineTo(m_rcClient.right - 2, y);
    // The pen must leave the DC before it is deleted, since GDI does not delete a selected pen
    // properly.
    pDC->SelectObject(pPrev);
    rule.DeleteObject();
  }
  if (pOldFont) pDC->SelectObject(pOldFont);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}
