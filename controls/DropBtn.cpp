/*
 * Turns an existing button into a painted drop button with a popup list. Create has to run first:
 * it makes the brushes, pens, font and popup and measures the button, and the handlers rely on all
 * of these. Mouse moves drive the hot state through the mouse capture, a press opens or closes the
 * popup, and a pick comes back to OnDropSelChange, which sets the caption and posts the index to
 * the parent.
 */
#include "controls/DropBtn.h"

#include "model/PrivateMessages.h"
#include "framework/win/DC.h"

namespace {
const COLORREF kDefault = static_cast<COLORREF>(-1);
}

BEGIN_MESSAGE_MAP(CDropBtn, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_COMBOXBTN_SELCHANGE, OnDropSelChange)
END_MESSAGE_MAP()

CDropBtn::~CDropBtn() {
  // The popup goes before the font, because its list was given that font. A font passed in by the
  // caller is not deleted and has to outlive the button.
  delete m_pDropWnd;
  if (m_bOwnFont) delete m_pFont;
}

BOOL CDropBtn::Create(const char * /*lpszText*/, const RECT & /*rect*/, CWnd * /*pParent*/, UINT nID, COLORREF crBack,
                      COLORREF crBackHot, COLORREF crArrow, COLORREF crText, CFont *pFont) {
  // A default crBack decides both backgrounds, so crBackHot is then ignored.
  if (crBack == kDefault) {
    m_brBack.CreateSolidBrush(RGB(255, 217, 205));
    m_brBackHot.CreateSolidBrush(RGB(233, 229, 255));
  } else {
    m_brBack.CreateSolidBrush(crBack);
    m_brBackHot.CreateSolidBrush(crBackHot);
  }
  m_crArrow = crArrow == kDefault ? RGB(0, 255, 0) : crArrow;
  m_crText = crText == kDefault ? RGB(0, 0, 0) : crText;
  m_penBorder.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  m_penArrow.CreatePen(PS_SOLID, 1, m_crArrow);
  m_brArrow.CreateSolidBrush(m_crArrow);
  if (pFont) {
    m_pFont = pFont;
  } else {
    m_pFont = new CFont;
    m_pFont->CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_CHARACTER_PRECIS, CLIP_LH_ANGLES,
                        DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    m_bOwnFont = true;
  }
  // Measured once: the hit test, the list width and the popup's place all use this rectangle, and
  // no handler here updates it on a resize.
  GetClientRect(&m_rcClient);
  m_nListWidth = m_rcClient.Width();
  delete m_pDropWnd;
  m_pDropWnd = new CDropWnd;
  if (!m_pDropWnd->Create(this, DROPLIST_ID)) return FALSE;
  m_pDropWnd->ShowWindow(SW_HIDE);
  m_pDropWnd->GetList()->SetFont(m_pFont);
  m_nNotifyId = nID;
  return TRUE;
}

void CDropBtn::DrawArrow(CDC *pDC, const CRect &rc) {
  CSize m = pDC->GetTextExtent(CString("M"));
  CSize text = pDC->GetTextExtent(GetWindowText());
  // The arrow scales with the letter M in the selected font, so DrawItem calls this before it
  // restores the old one. With M 12 wide and a right edge of 100, the triangle runs from 83 to 94
  // with its tip 6 lower at 89; the caption's rectangle ends at 78.
  int x = rc.right - m.cx - 5;
  int y = (rc.Height() - text.cy) / 2 + m.cy / 3;
  POINT pts[3] = {{x, y}, {x + m.cx - 1, y}, {x + m.cx / 2, y + m.cx / 2}};
  CPen *pOldPen = pDC->SelectObject(&m_penArrow);
  CBrush *pOldBrush = pDC->SelectObject(&m_brArrow);
  ::Polygon(pDC->m_hDC, pts, 3);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CDropBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  CPen *pOldPen = pDC->SelectObject(&m_penBorder);
  CBrush *pOldBrush = pDC->SelectObject(m_bHot ? &m_brBackHot : &m_brBack);
  pDC->Rectangle(&rc);
  CFont *pOldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_crText);
  CSize m = pDC->GetTextExtent(CString("M"));
  CRect rcText(5, rc.top, rc.right - m.cx - 10, rc.bottom);
  pDC->DrawText(GetWindowText(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
  DrawArrow(pDC, rc);
  if (pOldFont) pDC->SelectObject(pOldFont);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CDropBtn::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  BOOL open = m_pDropWnd && m_pDropWnd->IsShown();
  // The capture keeps moves coming after the pointer has left the button, which is how the last
  // branch below learns that it has to cool down.
  if (!m_bHot && !open) SetCapture();
  CPoint screen = point;
  ClientToScreen(&screen);
  if (m_rcClient.PtInRect(point)) {
    if (!m_bHot) {
      m_bHot = true;
      Invalidate(FALSE);
    }
  } else if (open && m_rcDrop.PtInRect(screen)) {
    // Over the open list: keep the capture until the pointer leaves both.
  } else {
    if (open) m_pDropWnd->Dismiss();
    m_bHot = false;
    Invalidate(FALSE);
    if (GetCapture() == this) ::ReleaseCapture();
  }
  Default();
}

void CDropBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  if (m_pDropWnd) {
    if (m_pDropWnd->IsShown()) {
      CPoint pt = point;
      ClientToScreen(&pt);
      if (!m_rcDrop.PtInRect(pt)) m_pDropWnd->Dismiss();
    } else {
      CRect r = m_rcClient;
      ClientToScreen(&r);
      CDropListBox *pList = m_pDropWnd->GetList();
      int h = m_nMaxListHeight;
      int n = pList->GetCount();
      // The popup shrinks to fit a short list: 3 items of 16 need 48, while 10 would need 160 and
      // stay at 100. An empty list also gets the full height.
      if (n > 0 && n * pList->GetItemHeight(0) < h) h = n * pList->GetItemHeight(0);
      // The top lies one pixel above the button's bottom edge, so that the two borders overlap.
      m_rcDrop.SetRect(r.left, r.bottom - 1, r.left + m_nListWidth, r.bottom + h);  // always below
      m_pDropWnd->MoveWindow(&m_rcDrop, TRUE);
      m_pDropWnd->ShowWindow(SW_SHOW);
    }
  }
  Invalidate(TRUE);
  Default();
}

void CDropBtn::OnSetFocus(CWnd * /*pOldWnd*/) {
  Default();
  // While the list is open, focus that reaches the button is handed on, so the keys go to the
  // list.
  if (m_pDropWnd && m_pDropWnd->IsShown()) m_pDropWnd->GetList()->SetFocus();
}

LRESULT CDropBtn::OnDropSelChange(WPARAM wParam, LPARAM /*lParam*/) {
  int index = static_cast<int>(wParam);
  if (m_bShowPick) {
    CString text;
    m_pDropWnd->GetList()->GetText(index, text);
    SetWindowText(text);
  }
  // The parent gets the id passed to Create, which need not be the button's control id.
  if (CWnd *pParent = GetParent()) pParent->PostMessage(WM_COMBOXBTN_SELCHANGE, m_nNotifyId, index);
  m_pDropWnd->GetList()->SetLastPick(index);
  return 1;
}
