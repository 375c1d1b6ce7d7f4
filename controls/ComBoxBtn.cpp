/*
 * Keeps a button's caption, its own item list and a lazily made popup list in step. CreateDropList
 * has to succeed first, as the calls that add or select items do nothing without it. Until the
 * popup exists, m_Items and m_nCurSel hold the whole state; MakeDropWnd copies them into the list,
 * and later changes go to both. A pick in the popup arrives at OnDropSelChange and a wheel turn at
 * OnMouseWheel; both update the caption and post the index to the parent with the id given to
 * CreateDropList.
 */
#include "controls/ComBoxBtn.h"

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "controls/StretchBitmap.h"
#include "controls/logic/DropListLayout.h"
#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"
#include "model/Globals.h"

namespace {
CFont *MakeCaptionFont() {
  CFont *pFont = new CFont;
  pFont->CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_CHARACTER_PRECIS, CLIP_LH_ANGLES,
                    DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
  return pFont;
}

DropRect ToDropRect(const CRect &rc) { return DropRect{rc.left, rc.top, rc.right, rc.bottom}; }
}  // namespace

BEGIN_MESSAGE_MAP(CComBoxBtn, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEHOVER()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_COMBOXBTN_SELCHANGE, OnDropSelChange)
END_MESSAGE_MAP()

CComBoxBtn::CComBoxBtn() {
  // The own pointers are kept apart from the drawing pointers, so SetFonts can swap the latter and
  // the destructor still deletes the fonts made here.
  m_pOwnNormalFont = m_pNormalFont = MakeCaptionFont();
  m_pOwnHoverFont = m_pHoverFont = MakeCaptionFont();
  m_hCursor = LoadHandCursor();
}

CComBoxBtn::~CComBoxBtn() {
  // The popup goes before the fonts, because its list may still be using one of them.
  delete m_pDropWnd;
  delete m_pOwnNormalFont;
  delete m_pOwnHoverFont;
}

void CComBoxBtn::PreSubclassWindow() {
  // The type has to be read before ModifyStyle replaces it with BS_OWNERDRAW. Check boxes and
  // radio buttons keep their style, and DrawItem paints kind 0 alone.
  UINT type = GetStyle() & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX) {
    m_nKind = 2;
  } else if (type == BS_AUTORADIOBUTTON) {
    m_nKind = 4;
  } else {
    m_nKind = 0;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  }
  CButton::PreSubclassWindow();
}

void CComBoxBtn::SetBitmaps(UINT nNormal, UINT nHover) {
  m_nNormalBitmap = nNormal;
  m_nHoverBitmap = nHover;
  CBitmap bmp;
  if (nNormal && bmp.LoadSharedBitmap(nNormal)) {
    BITMAP bm;
    bmp.GetBitmap(&bm);
    // The button takes the size of its normal picture, so calling this before CreateDropList gives
    // the list that width too.
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
  }
}

// The list's popup waits for the list's first opening (MakeDropWnd): every box of the
// main window made its hidden popup and list at start-up.
BOOL CComBoxBtn::CreateDropList(CWnd * /*pOwner*/, UINT nNotifyId) {
  // Without its window the box stays empty: no list can be made for it.
  m_bHasList = ::IsWindow(m_hWnd);
  if (!m_bHasList) return FALSE;
  GetClientRect(&m_rcClient);
  // The list width is fixed here; a later resize updates m_rcClient but not this.
  m_nListWidth = m_rcClient.Width();
  delete m_pDropWnd;
  m_pDropWnd = nullptr;
  m_Items.clear();
  m_nCurSel = LB_ERR;
  m_pListFont = m_pNormalFont;
  m_nNotifyId = nNotifyId;
  return TRUE;
}

// The popup with the choices held so far; null (the list stays shut) when it cannot be made.
CDropWnd *CComBoxBtn::MakeDropWnd() {
  if (m_pDropWnd || !m_bHasList) return m_pDropWnd;
  m_pDropWnd = new CDropWnd;
  if (!m_pDropWnd->Create(this, 0)) {
    // With the pointer back at null, the next opening tries again from the start.
    delete m_pDropWnd;
    m_pDropWnd = nullptr;
    return nullptr;
  }
  m_pDropWnd->ShowWindow(SW_HIDE);
  CDropListBox *pList = m_pDropWnd->GetList();
  pList->SetFont(m_pListFont);
  for (const CString &item : m_Items) pList->AddString(item);
  // The choice is set after the items are in, since a list box cannot select an index it does not
  // hold yet. From now on GetCurSel reads the list and not m_nCurSel.
  pList->SetCurSel(m_nCurSel);
  return m_pDropWnd;
}

void CComBoxBtn::AddString(const char *lpszText) {
  if (!m_bHasList) return;
  // As the list does: its second choice selects its last pick, the first until it opened.
  if (!m_pDropWnd && m_Items.size() == 1) m_nCurSel = 0;
  m_Items.push_back(lpszText);
  if (m_pDropWnd) m_pDropWnd->GetList()->AddString(lpszText);
  m_nItemCount++;
}

void CComBoxBtn::InsertString(int nIndex, const char *lpszText) {
  if (!m_bHasList) return;
  // As the list box inserts: -1 appends, an index past the end adds nothing, and the
  // choice moves down with its item.
  if (nIndex == -1) {
    m_Items.push_back(lpszText);
  } else if (nIndex >= 0 && nIndex <= static_cast<int>(m_Items.size())) {
    m_Items.insert(m_Items.begin() + nIndex, CString(lpszText));
    // With choice 2, an insert at 1 makes it 3 and an insert at 3 leaves it at 2. No choice
    // (LB_ERR, -1) stays as it is, because nIndex is at least 0 here.
    if (m_nCurSel >= nIndex) ++m_nCurSel;
  }
  if (m_pDropWnd) m_pDropWnd->GetList()->InsertString(nIndex, lpszText);
  m_nItemCount++;
}

void CComBoxBtn::ResetContent() {
  if (m_pDropWnd) m_pDropWnd->GetList()->ResetContent();
  m_Items.clear();
  m_nCurSel = LB_ERR;
  m_nItemCount = 0;
}

void CComBoxBtn::RedrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CComBoxBtn::SetCurSel(int nIndex) {
  if (!m_bHasList || m_nItemCount <= 0) return;  // owners fill the list first
  nIndex = DropClampIndex(nIndex, m_nItemCount);
  const CString text = nIndex < static_cast<int>(m_Items.size()) ? m_Items[static_cast<size_t>(nIndex)] : CString();
  // Every load sets each list again: the choice already shown costs no repaint.
  if (GetCurSel() == nIndex && GetWindowText() == text) return;
  m_nCurSel = nIndex;
  if (m_pDropWnd) m_pDropWnd->GetList()->SetCurSel(nIndex);
  SetWindowText(text);
  RedrawNow();
}

BOOL CComBoxBtn::Holds(const char *const *ppszItems, int nCount) const {
  // The lengths are compared first, so the loop stays inside m_Items and the caller's array.
  if (!m_bHasList || m_nItemCount != nCount || static_cast<int>(m_Items.size()) != nCount) return FALSE;
  for (int i = 0; i < nCount; ++i)
    if (m_Items[static_cast<size_t>(i)] != ppszItems[i]) return FALSE;
  return TRUE;
}

// The open list follows the pointer and the keys: its own choice counts then.
int CComBoxBtn::GetCurSel() const {
  if (m_pDropWnd) return m_pDropWnd->GetList()->GetCurSel();
  return m_bHasList ? m_nCurSel : LB_ERR;
}

int CComBoxBtn::GetCount() const { return m_bHasList ? static_cast<int>(m_Items.size()) : 0; }

void CComBoxBtn::SetTextColors(COLORREF crNormal, COLORREF crHover) {
  m_crNormal = crNormal;
  m_crHover = crHover;
}

void CComBoxBtn::SetHighlight(BOOL bOn) {
  if (bOn == m_bHighlight) return;
  m_bHighlight = bOn;
  Invalidate(TRUE);
}

void CComBoxBtn::SetHighlightColor(UINT nUnused, COLORREF cr) {
  m_nHighlightUnused = nUnused;
  m_crHighlight = cr;
}

// The list keeps the first font it was given (the box's own), so the own fonts live as
// long as the box; the new ones only draw the caption.
void CComBoxBtn::SetFonts(CFont *pNormal, CFont *pHover) {
  m_pNormalFont = pNormal;
  m_pHoverFont = pHover;
}

void CComBoxBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  m_pDrawItem = lpDrawItemStruct;
  if (m_nKind == 0) DrawButton(lpDrawItemStruct);
}

// Picks picture, font and colour by state, with disabled ahead of hover and hover ahead of normal,
// then draws the face and the caption over it. The highlight colour belongs to the normal state,
// so it gives way while the pointer is on the box.
void CComBoxBtn::DrawButton(LPDRAWITEMSTRUCT lpDIS) {
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rcWnd, rcClient;
  GetWindowRect(&rcWnd);
  GetClientRect(&rcClient);
  CString text = GetWindowText();
  pDC->SetBkMode(TRANSPARENT);

  UINT bitmap;
  CFont *pFont;
  COLORREF cr;
  if (lpDIS->itemState & ODS_DISABLED) {
    bitmap = m_nDisabledBitmap;
    // A null font means the caption is drawn with whatever font the DC already has.
    pFont = nullptr;
    cr = m_crDisabled;
  } else if (m_bHover) {
    bitmap = m_nHoverBitmap;
    pFont = m_pHoverFont;
    cr = m_crHover;
  } else {
    bitmap = m_nNormalBitmap;
    pFont = m_pNormalFont;
    BOOL sourceIsMode = GetDlgCtrlID() == static_cast<int>(COMBOXBTN_SOURCE_MODE_ID) && g_bSourceIsMode;
    cr = (m_bHighlight || sourceIsMode) ? m_crHighlight : m_crNormal;
  }

  CBitmap bmp;
  if (bitmap && bmp.LoadSharedBitmap(bitmap)) {
    BITMAP bm;
    bmp.GetBitmap(&bm);
    GetWindowRect(&rcWnd);
    // A resize is a round of requests and a repaint of the parent: only a new size moves.
    if (rcWnd.Width() != bm.bmWidth || rcWnd.Height() != bm.bmHeight) {
      SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
      GetWindowRect(&rcWnd);
    }
    // Read again because the resize above may have changed it, and the caption is placed by it
    // below.
    GetClientRect(&rcClient);
    PutFace(*pDC, bmp, rcWnd.Width(), rcWnd.Height(), rcClient.Height());
    bmp.DeleteObject();
  } else {
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
  }

  if (!text.IsEmpty()) {
    CFont *pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetTextColor(cr);
    CRect rcText = rcClient;
    // The uneven margins centre the caption left of the middle: in a box 100 wide it is centred
    // between 5 and 80.
    rcText.left += 5;
    rcText.right -= 20;  // the skin's arrow
    pDC->DrawText(text, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (pOld) pDC->SelectObject(pOld);
  }
}

// Places the popup from the button's screen rectangle, the work area and the number and height of
// the items, then shows it. The list must exist by then, as it supplies both figures.
void CComBoxBtn::ShowDropList() {
  CRect r = m_rcClient;
  ClientToScreen(&r);
  RECT work;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (!MakeDropWnd()) return;
  CDropListBox *pList = m_pDropWnd->GetList();
  DropRect d = PlaceDropList(ToDropRect(r), DropRect{work.left, work.top, work.right, work.bottom}, m_nListWidth,
                             pList->GetCount(), pList->GetItemHeight(0), m_nMaxListHeight);
  m_rcDrop.SetRect(d.left, d.top, d.right, d.bottom);
  m_pDropWnd->MoveWindow(&m_rcDrop, FALSE);
  CRect rcList;
  pList->GetWindowRect(&rcList);
  if (rcList.bottom != m_rcDrop.bottom) {
    // The popup takes the list's left, top and right edges but the planned bottom, then grows by
    // one pixel on every side: with a planned bottom of 300 and a list ending at 295, it ends at
    // 301. m_rcDrop keeps the planned rectangle.
    rcList.bottom = m_rcDrop.bottom;
    rcList.InflateRect(1, 1);
    m_pDropWnd->MoveWindow(&rcList, TRUE);
  }
  m_pDropWnd->ShowWindow(SW_SHOW);
}

void CComBoxBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  m_bHover = FALSE;
  if (m_bHasList) {
    if (m_pDropWnd && m_pDropWnd->IsShown()) {
      CPoint pt = point;
      ClientToScreen(&pt);
      // m_rcDrop is in screen coordinates, hence the converted point. A press that lies on the
      // open list must not close it.
      if (!m_rcDrop.PtInRect(pt)) m_pDropWnd->Dismiss();
    } else {
      ShowDropList();
    }
  }
  Invalidate(TRUE);
  Default();
}

void CComBoxBtn::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHover) {
    m_bHover = TRUE;
    Invalidate(FALSE);
  }
  // Windows drops the tracking request once it has reported a leave, so it is renewed on each
  // move; without it OnMouseLeave would not come and the hover face would stay.
  TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  // Windows can send a move message though the pointer has not moved; comparing points keeps those
  // from reaching the parent or shifting the focus.
  if (m_bMoveNotify && point != m_ptLastMove) {
    m_ptLastMove = point;
    CWnd *pParent = GetParent();
    BOOL popupVisible = m_pDropWnd && m_pDropWnd->IsWindowVisible();
    if (popupVisible) {
      CWnd *pFocus = GetFocus();
      if (pFocus != m_pDropWnd) {
        // With the popup visible the parent gets -1 in place of the mouse flags, and the focus
        // moves on to the list.
        if (pParent) pParent->SendMessage(WM_CTRL_MOUSEMOVE, static_cast<WPARAM>(-1), GetDlgCtrlID());
        m_pDropWnd->GetList()->SetFocus();
      }
    } else if (GetFocus() != this) {
      if (pParent) pParent->SendMessage(WM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
    }
  }
  Default();
}

void CComBoxBtn::OnMouseLeave() {
  m_bHover = FALSE;
  Invalidate(FALSE);
}

void CComBoxBtn::OnMouseHover(UINT /*nFlags*/, CPoint /*point*/) {}

BOOL CComBoxBtn::OnSetCursor(CWnd * /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  ::SetCursor(m_hCursor ? m_hCursor : ::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

void CComBoxBtn::OnKillFocus(CWnd * /*pNewWnd*/) {
  Default();
  m_bHover = FALSE;
}

void CComBoxBtn::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  Default();
  // ShowDropList places the popup by this rectangle, so it has to follow the button's size.
  GetClientRect(&m_rcClient);
}

void CComBoxBtn::PostSelChange(int nIndex) {
  // Posted, not sent: the parent handles the change after the current handler has gone on, so it
  // finds the caption already updated.
  if (CWnd *pParent = GetParent()) pParent->PostMessage(WM_COMBOXBTN_SELCHANGE, m_nNotifyId, nIndex);
}

BOOL CComBoxBtn::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  int step = DropWheelStep(m_nWheel, zDelta);
  if (step && m_bHasList && m_nItemCount > 0) {
    int count = GetCount();
    int index = GetCurSel() + step;
    // The ends hold: with 4 items, a step of 1 from index 3 gives 4 and comes back to 3. A step of
    // -1 with no choice gives -2 and becomes 0. The parent is notified even if the index did not
    // change.
    if (index > count - 1) index = count - 1;
    if (index < 0) index = 0;
    SetCurSel(index);
    PostSelChange(index);
  }
  return static_cast<BOOL>(Default());
}

LRESULT CComBoxBtn::OnDropSelChange(WPARAM wParam, LPARAM /*lParam*/) {
  int index = static_cast<int>(wParam);
  // The index comes from a message, so it is checked before it is used on m_Items.
  if (!m_pDropWnd || index < 0 || index >= static_cast<int>(m_Items.size())) return 0;
  m_nCurSel = index;
  SetWindowText(m_Items[static_cast<size_t>(index)]);
  // Set before the repaint, so the new caption appears in the hover face until the pointer leaves,
  // the focus goes or the owner clears the flag.
  m_bHover = TRUE;
  RedrawNow();
  PostSelChange(index);
  m_pDropWnd->GetList()->SetLastPick(index);
  return 1;
}
