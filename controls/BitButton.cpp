/*
 * Draws a button as one bitmap picked by its checked, hover, pressed, highlight and disabled
 * state, puts the window text on top, and passes some mouse events to its parent. Setters and
 * mouse handlers change the state and ask for a repaint; the system then calls DrawItem, which
 * leads through DrawButton and PaintButton to PaintFace. The window follows the size of the
 * picture, both when faces or the check state change and again while painting. Hover is shared
 * with up to two linked buttons, but a checked button does not pass it on.
 */
#include "controls/BitButton.h"

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "controls/ModelLink.h"
#include "controls/StretchBitmap.h"
#include "controls/logic/BitButtonFace.h"
#include "framework/win/Bitmap.h"

namespace {
const int kClickBadgeId = 2830;     // reports clicks, double clicks and right presses
const int kPresetSlotFirst = 2819;  // the six preset slots report right presses
const int kPresetSlotLast = 2824;
const UINT_PTR kClickTimer = 501;
const UINT kClickDelayMs = 200;

// A refresh sets the same faces again and again: only a change of a face repaints.
bool ReplaceFaces(UINT *pFaces, const UINT *pNew, int nCount) {
  bool bChanged = false;
  for (int i = 0; i < nCount; ++i) {
    // The test stops comparing after the first difference, but the copy below still runs for every
    // slot, so the stored faces end up complete.
    bChanged = bChanged || pFaces[i] != pNew[i];
    pFaces[i] = pNew[i];
  }
  return bChanged;
}
}  // namespace

BEGIN_MESSAGE_MAP(CBitButton, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CBitButton::CBitButton() {
  if (!m_hCursor) m_hCursor = LoadHandCursor();
}

CBitButton::~CBitButton() = default;

void CBitButton::SetBitmaps(UINT nNormal, UINT nHover, UINT nPressed, UINT nCheckedNormal, UINT nCheckedHover,
                            UINT nCheckedPressed) {
  const UINT faces[3] = {nNormal, nHover, nPressed};
  const UINT checked[3] = {CheckedOrUnchecked(nCheckedNormal, nNormal), CheckedOrUnchecked(nCheckedHover, nHover),
                           CheckedOrUnchecked(nCheckedPressed, nPressed)};
  // Both face sets must be stored before deciding to return, so this result is kept and the second
  // call stands first in the condition below. With a count of 3 the fourth slot, outside this
  // call, keeps its value.
  const bool bFaces = ReplaceFaces(m_nBitmaps, faces, 3);
  if (!ReplaceFaces(m_nCheckedBitmaps, checked, 3) && !bFaces) return;
  FitToShownFace();
  RepaintNoErase();
}

void CBitButton::SetCheckedBitmap(UINT nID) {
  const UINT checked[3] = {nID, nID, nID};
  if (!ReplaceFaces(m_nCheckedBitmaps, checked, 3)) return;
  FitToShownFace();
  RepaintNoErase();
}

void CBitButton::SetDisabledBitmaps(UINT nUnchecked, UINT nChecked) {
  const UINT faces[2] = {nUnchecked, nChecked};
  if (!ReplaceFaces(m_nDisabledBitmaps, faces, 2)) return;
  FitToShownFace();
  RepaintNoErase();
}

void CBitButton::SetHighlightBitmaps(UINT nUnchecked, UINT nChecked) {
  // Stored without a repaint; the new pictures show with the next paint that picks the highlight
  // face.
  m_nBitmaps[kFaceHighlight] = nUnchecked;
  m_nCheckedBitmaps[kFaceHighlight] = nChecked;
}

void CBitButton::SetHighlight(BOOL bHighlight) {
  if (bHighlight == m_bHighlighted) return;
  m_bHighlighted = bHighlight;
  RepaintNoErase();
}

void CBitButton::SetTextColors(COLORREF clrNormal, COLORREF clrHover, COLORREF clrPressed,
                               COLORREF clrCheckedNormal, COLORREF clrCheckedHover, COLORREF clrCheckedPressed) {
  m_clrText[0] = clrNormal;
  m_clrText[1] = clrHover;
  m_clrText[2] = clrPressed;
  m_clrCheckedText[0] = clrCheckedNormal;
  m_clrCheckedText[1] = clrCheckedHover;
  m_clrCheckedText[2] = clrCheckedPressed;
}

void CBitButton::SetFonts(CFont *pNormal, CFont *pHover, CFont *pPressed, CFont *pCheckedNormal,
                          CFont *pCheckedHover, CFont *pCheckedPressed) {
  m_pFonts[0] = pNormal;
  m_pFonts[1] = pHover;
  m_pFonts[2] = pPressed;
  // A null checked font falls back to the unchecked font of the same slot. The pointers are kept
  // and used at paint time, so the fonts must outlive their use here.
  m_pCheckedFonts[0] = pCheckedNormal ? pCheckedNormal : pNormal;
  m_pCheckedFonts[1] = pCheckedHover ? pCheckedHover : pHover;
  m_pCheckedFonts[2] = pCheckedPressed ? pCheckedPressed : pPressed;
}

void CBitButton::SetCheck(BOOL bChecked) {
  const BOOL bChanged = bChecked != m_bChecked;
  m_bChecked = bChecked;
  // Must follow the assignment above, because UpdateLinkedHover does nothing while m_bChecked is
  // set. It also runs when the state is unchanged, so linked buttons lose a hover left on them.
  if (!m_bChecked) UpdateLinkedHover(FALSE);
  if (!bChanged) return;  // the face shown is already this one
  FitToShownFace();
  RepaintNoErase();
}

void CBitButton::SetMultiLine(BOOL bEnable, int nSecond) {
  m_bMultiLine = bEnable;
  m_nMultiLineSecond = nSecond;
}

void CBitButton::SetLinkedButtons(CBitButton *pFirst, CBitButton *pSecond) {
  m_pLinked[0] = pFirst;
  m_pLinked[1] = pSecond;
}

void CBitButton::SetLinkedHover(BOOL bHover) {
  // Sets only this button's hover and does not forward it, so two buttons linked to each other
  // cannot call back and forth without end.
  m_bHover = bHover;
  RepaintNoErase();
}

void CBitButton::UpdateLinkedHover(BOOL bHover) {
  if (m_bChecked) return;
  for (CBitButton *p : m_pLinked)
    if (p) p->SetLinkedHover(bHover);
}

BOOL CBitButton::ShowWindow(int nCmdShow) {
  // Hiding drops the links for good: after showing the button again, the owner has to call
  // SetLinkedButtons once more.
  if (nCmdShow == SW_HIDE) m_pLinked[0] = m_pLinked[1] = nullptr;
  return CButton::ShowWindow(nCmdShow);
}

void CBitButton::PreSubclassWindow() {
  const DWORD style = GetStyle();
  m_nTextAlign = BitButtonTextAlign(style);
  // The kind comes from the style as it was created, so the style is read before BS_OWNERDRAW is
  // added. DrawItem relies on this value later.
  m_nKind = BitButtonKind(style & 0xFF);
  if (m_nKind == 0) ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
  FitToShownFace();
}

BOOL CBitButton::PreTranslateMessage(MSG *pMsg) {
  const int id = ::GetDlgCtrlID(pMsg->hwnd);
  HWND parent = ::GetParent(pMsg->hwnd);
  // A single click is held back to tell it from a double click. The press starts a 200 ms timer
  // and the timer message reports the click; a double click stops the timer first. With the second
  // press after 150 ms the parent gets only the double click, after 300 ms it gets the click and
  // then the double click.
  if (pMsg->hwnd == m_hWnd && id == kClickBadgeId) {
    switch (pMsg->message) {
      case WM_RBUTTONDOWN:
        ::PostMessageW(parent, WM_BITBTN_MOUSE, WM_RBUTTONDOWN, 0);
        break;
      case WM_LBUTTONDBLCLK:
        ::PostMessageW(parent, WM_BITBTN_MOUSE, WM_LBUTTONDBLCLK, 0);
        KillTimer(kClickTimer);
        break;
      case WM_LBUTTONDOWN:
        SetTimer(kClickTimer, kClickDelayMs);
        m_pClickTarget = GetParent();
        break;
      case WM_TIMER:
        ::Sleep(10);
        if (m_pClickTarget) m_pClickTarget->PostMessage(WM_BITBTN_MOUSE, WM_LBUTTONDOWN, 0);
        // Window timers repeat until they are killed, so without this one press would report a
        // click every 200 ms.
        KillTimer(kClickTimer);
        break;
      default:
        break;
    }
  } else if (pMsg->hwnd == m_hWnd && id >= kPresetSlotFirst && id <= kPresetSlotLast &&
             pMsg->message == WM_RBUTTONDOWN && g_bPresetSlotDlg == 1) {
    ::PostMessageW(parent, WM_BITBTN_RCLICK, WM_RBUTTONDOWN, static_cast<LPARAM>(id));
  }
  return CButton::PreTranslateMessage(pMsg);
}

void CBitButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // The structure belongs to the message being handled; DrawButton and PaintButton read it only
  // within this call.
  m_pDrawItem = lpDrawItemStruct;
  if (m_nKind == 0) DrawButton();
  else if (m_nKind == 2) CButton::DrawItem(lpDrawItemStruct);
}

// The window takes the size of the face it shows. Fitted as soon as the faces or the state
// change: a resize inside the paint erases the parent and paints the button twice.
void CBitButton::FitToShownFace() { FitToFace(ShownFace(m_hWnd && !IsWindowEnabled())); }

void CBitButton::FitToFace(UINT nBitmap) {
  CBitmap bmp;
  // Without a window, a bitmap ID or a loadable picture the size stays as it is.
  if (!m_hWnd || nBitmap == 0 || !bmp.LoadSharedBitmap(nBitmap)) return;
  BITMAP info{};
  bmp.GetBitmap(&info);
  FitToSize(info.bmWidth, info.bmHeight);
}

void CBitButton::FitToSize(int cx, int cy) {
  CRect window;
  GetWindowRect(&window);
  // Resizing only on a real difference keeps repeated calls from causing needless size messages
  // and paints.
  if (window.Width() != cx || window.Height() != cy) SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

UINT CBitButton::ShownFace(BOOL bDisabled) const {
  if (bDisabled) return m_nDisabledBitmaps[ChooseDisabledBitmap(m_bChecked)];
  const BitButtonFace face = ChooseBitButtonFace(m_bChecked, m_bHover, m_bPressed, m_bHighlighted);
  return (face.bChecked ? m_nCheckedBitmaps : m_nBitmaps)[face.nBitmapSlot];
}

void CBitButton::PaintFace(CDC *pDC, UINT nBitmap) {
  CRect client;
  GetClientRect(&client);
  CBitmap bmp;
  if (nBitmap == 0 || !bmp.LoadSharedBitmap(nBitmap)) {
    // With no picture to show, the plain button colour fills the area, since nothing else paints
    // it here.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  BITMAP info{};
  bmp.GetBitmap(&info);
  FitToSize(info.bmWidth, info.bmHeight);  // a face whose size changed since (hover, press)
  // Both rectangles are read again because FitToSize may just have resized the window.
  CRect window;
  GetWindowRect(&window);
  GetClientRect(&client);
  PutFace(*pDC, bmp, window.Width(), window.Height(), client.Height());
  bmp.DeleteObject();
}

// The owner-draw DC belongs to the system: whatever the paint selects goes back out.
void CBitButton::DrawButton() {
  const int nSaved = ::SaveDC(m_pDrawItem->hDC);
  PaintButton();
  if (nSaved) ::RestoreDC(m_pDrawItem->hDC, nSaved);
}

void CBitButton::PaintButton() {
  CDC *pDC = CDC::FromHandle(m_pDrawItem->hDC);
  pDC->SetBkMode(TRANSPARENT);
  CRect client;
  GetClientRect(&client);
  CString text = GetWindowText();

  const BOOL bDisabled = (m_pDrawItem->itemState & ODS_DISABLED) != 0;
  if (bDisabled) {
    PaintFace(pDC, ShownFace(TRUE));
    if (m_pDisabledFont) pDC->SelectObject(m_pDisabledFont);
    pDC->SetTextColor(m_clrDisabledText);
    // Read after PaintFace, which may have changed the window size.
    GetClientRect(&client);
    CRect r = client;
    // Moving top and bottom by 3 shifts the text 3 pixels down without changing the height. The
    // indent moves only the left edge, so centred text shifts by half of it: an indent of 10 moves
    // it 5 pixels.
    r.left += m_nDisabledIndent;
    r.top += 3;
    r.bottom += 3;
    pDC->DrawText(text, &r, m_nDisabledFormat | DT_VCENTER | DT_SINGLELINE);
    return;
  }

  // ShownFace makes the same choice from the same flags, so the picture and the font and colour
  // taken from this result belong together.
  const BitButtonFace face = ChooseBitButtonFace(m_bChecked, m_bHover, m_bPressed, m_bHighlighted);
  PaintFace(pDC, ShownFace(FALSE));
  if (text.IsEmpty()) return;
  CFont *font = (face.bChecked ? m_pCheckedFonts : m_pFonts)[face.nTextSlot];
  if (font) pDC->SelectObject(font);
  pDC->SetTextColor((face.bChecked ? m_clrCheckedText : m_clrText)[face.nTextSlot]);
  GetClientRect(&client);
  if (m_bMultiLine) {
    static const UINT kAlign[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // Multi-line text is white in every enabled state, overriding the colour chosen above.
    pDC->SetTextColor(RGB(255, 255, 255));
    CRect measure = m_pDrawItem->rcItem;
    pDC->DrawText(text, &measure, DT_CALCRECT | DT_WORDBREAK);
    // DT_VCENTER takes effect only with DT_SINGLELINE, so the text block is centred by hand: 16
    // pixels of text in a client 40 high move the top down by 12.
    client.top += (client.Height() - measure.Height()) / 2;
    pDC->DrawText(text, &client, kAlign[m_nTextAlign] | DT_CENTER | DT_VCENTER);
  } else {
    pDC->DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CBitButton::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bPressed = TRUE;
  Invalidate(TRUE);
  CButton::OnLButtonDown(nFlags, point);
}

void CBitButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // Cleared before the base class handles the release, so a paint caused by that handling already
  // shows the released face.
  m_bPressed = FALSE;
  CButton::OnLButtonUp(nFlags, point);
}

void CBitButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHover) {
    m_bHover = TRUE;
    UpdateLinkedHover(TRUE);
    RepaintNoErase();
  }
  // Leave tracking ends once WM_MOUSELEAVE has been sent, so it is requested again on moves. It
  // stays outside the test above because a linked button may already have set m_bHover, and
  // without tracking that hover would not end when the mouse leaves.
  TRACKMOUSEEVENT tme{};
  tme.cbSize = sizeof(tme);
  tme.dwFlags = TME_LEAVE | TME_HOVER;
  tme.hwndTrack = m_hWnd;
  tme.dwHoverTime = 1;
  ::TrackMouseEvent(&tme);
  // Windows can send a mouse move without any movement, so an unchanged point is not reported.
  if (m_bMoveNotify && point != m_ptLastMove) {
    m_ptLastMove = point;
    ::SendMessageW(::GetParent(m_hWnd), WM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
  }
  CButton::OnMouseMove(nFlags, point);
}

void CBitButton::OnMouseHover(UINT, CPoint) {}

void CBitButton::OnMouseLeave() {
  m_bHover = FALSE;
  RepaintNoErase();
  // Has no effect while the button is checked; SetCheck clears the linked hover when the check is
  // removed.
  UpdateLinkedHover(FALSE);
}

BOOL CBitButton::OnSetCursor(CWnd *, UINT, UINT) {
  ::SetCursor(m_hCursor ? m_hCursor : ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  return TRUE;
}

// The click timer does its work in PreTranslateMessage, before the message gets here.
void CBitButton::OnTimer(UINT_PTR nIDEvent) { CButton::OnTimer(nIDEvent); }
