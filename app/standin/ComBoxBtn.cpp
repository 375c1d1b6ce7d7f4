/*
 * Shows the chosen entry of a list on a button and opens the list as a popup menu when clicked.
 * CreateDropList stores who hears of a pick, AddString fills the list, and SetCurSel sets the
 * entry that DrawItem paints. A pick in OnClicked goes through SetCurSel and is then posted to the
 * owner; a SetCurSel from other code posts nothing.
 */
#if !__has_include("controls/ComBoxBtn.h")
#include "app/standin/ComBoxBtn.h"

#include "app/PrivateMessages.h"
#include "framework/win/DC.h"
#include "framework/win/Menu.h"

BEGIN_MESSAGE_MAP(CComBoxBtn, CButton)
  ON_BN_CLICKED_REFLECT(OnClicked)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CComBoxBtn::SetBitmaps(UINT nNormal, UINT nOpen) {
  m_bmpNormal.LoadBitmap(nNormal);
  m_bmpOpen.LoadBitmap(nOpen);
  BITMAP bm;
  // The button takes the size of its normal bitmap, since DrawItem copies the picture without
  // stretching it.
  if (m_hWnd && m_bmpNormal.GetSafeHandle() && m_bmpNormal.GetBitmap(&bm))
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CComBoxBtn::CreateDropList(CWnd *pOwner, UINT nNotifyId) {
  // No window is made here. The owner is kept as a plain pointer and must still exist when a pick
  // is posted.
  m_pOwner = pOwner;
  m_nNotifyId = nNotifyId;
}

void CComBoxBtn::ResetContent() {
  m_items.clear();
  m_nCurSel = -1;
  if (m_hWnd)
    Invalidate(FALSE);
}

int CComBoxBtn::AddString(const char *pszText) {
  m_items.push_back(pszText);
  return GetCount() - 1;
}

void CComBoxBtn::SetCurSel(int nIndex) {
  // An empty list keeps its selection of -1. Otherwise the index is limited: with 4 entries, -1
  // selects 0 and 9 selects 3.
  if (m_items.empty())
    return;
  m_nCurSel = nIndex < 0 ? 0 : nIndex >= GetCount() ? GetCount() - 1 : nIndex;
  if (m_hWnd)
    Invalidate(FALSE);
}

void CComBoxBtn::PreSubclassWindow() {
  ModifyStyle(0x0F, BS_OWNERDRAW);
}

void CComBoxBtn::OnClicked() {
  CMenu menu;
  menu.CreatePopupMenu();
  // Command ids are the index plus 1, because TrackPopupMenu returns 0 when the menu closes
  // without a pick.
  for (int i = 0; i < GetCount(); ++i)
    menu.AppendMenu(MF_STRING | (i == m_nCurSel ? MF_CHECKED : 0), static_cast<UINT_PTR>(i + 1), m_items[i]);
  CRect rc;
  GetWindowRect(&rc);
  // The menu runs its own message loop, so the button can repaint with the open bitmap while the
  // menu is up.
  m_bOpen = TRUE;
  Invalidate(FALSE);
  const int nPick = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, rc.left, rc.bottom, 0, m_hWnd, nullptr);
  m_bOpen = FALSE;
  Invalidate(FALSE);
  if (nPick > 0) {
    SetCurSel(nPick - 1);
    // Posted, so the owner handles it after this click is finished; wParam carries the notify id
    // and lParam the new index.
    if (m_pOwner)
      m_pOwner->PostMessage(WM_COMBOXBTN_SELCHANGE, m_nNotifyId, m_nCurSel);
  }
}

void CComBoxBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  CBitmap &bmp = m_bOpen ? m_bmpOpen : m_bmpNormal;
  if (bmp.GetSafeHandle()) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap *pOld = mem.SelectObject(&bmp);
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  } else {
    pDC->FillSolidRect(&rc, RGB(36, 36, 36));
  }
  if (m_nCurSel >= 0) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(232, 236, 242));
    CFont *pFont = GetParent() ? GetParent()->GetFont() : nullptr;
    HGDIOBJ hOld = pFont ? pDC->SelectObject(pFont->GetSafeHandle()) : nullptr;
    // Keeps 6 pixels free on the left and 22 on the right; longer text ends in an ellipsis.
    rc.left += 6;
    rc.right -= 22;
    pDC->DrawText(m_items[m_nCurSel], &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    if (hOld)
      pDC->SelectObject(hOld);
  }
}
#endif
