/*
 * Runs a push, check or radio button drawn from skin bitmaps, whose window can be cut to the shape
 * of a mask picture. The kind is read from the style when the window is attached, and
 * LoadSkinBitmaps then fills the picture slots and sets the window region. Mouse, focus and check
 * handlers change m_bHover, m_bTracking and m_bChecked and mostly just invalidate; DrawItem reads
 * these flags, picks a picture and paints it through PaintSkin. Most handlers end in Default, so
 * the standard button still does its own press and click work.
 */
#include "controls/xSkinButton.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "controls/logic/MaskRuns.h"
#include "framework/win/DC.h"

namespace {
const UINT_PTR kRepeatTimer = 6;
const UINT kRepeatMs = 200;
const COLORREF kMaskKey = RGB(255, 255, 255);
const size_t kRectsPerBlock = 40;

// The region of a block of one-pixel-high rectangles.
HRGN RegionOfRects(const std::vector<RECT> &rects) {
  std::vector<BYTE> buf(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto *data = reinterpret_cast<RGNDATA *>(buf.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  // The bounds start empty, and UnionRect ignores an empty rectangle, so they grow to enclose just
  // the given ones.
  RECT bounds{0, 0, 0, 0};
  for (const RECT &r : rects) ::UnionRect(&bounds, &bounds, &r);
  data->rdh.rcBound = bounds;
  memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return ::ExtCreateRegion(nullptr, static_cast<DWORD>(buf.size()), data);
}
}  // namespace

BEGIN_MESSAGE_MAP(CxSkinButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
ON_MESSAGE(WM_SKINBTN_UNCHECK, OnUncheck)
ON_MESSAGE(BM_SETCHECK, OnSetCheckMsg)
ON_MESSAGE(BM_GETCHECK, OnGetCheckMsg)
END_MESSAGE_MAP()

CxSkinButton::CxSkinButton() {
  m_hCursor = LoadHandCursor();
  m_Font.CreateFont(18, 0, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
}

CxSkinButton::~CxSkinButton() {
  m_Font.DeleteObject();
  for (CBitmap &b : m_Skin) b.DeleteObject();
  if (m_Tip.m_hWnd) m_Tip.DestroyWindow();
  // The window region belongs to the window.
}

void CxSkinButton::PreSubclassWindow() {
  // The kind must be read before BS_OWNERDRAW is added: that style is 0xB, whose low bits would
  // pass the check box test for any button. As an owner-drawn button keeps no check state in the
  // system, m_bChecked holds it from here on.
  DWORD style = GetStyle();
  if ((style & 3) == 3)
    m_nKind = KIND_CHECK;
  else if ((style & 9) == 9)
    m_nKind = KIND_RADIO;
  else
    m_nKind = KIND_PUSH;
  CButton::PreSubclassWindow();
  ModifyStyle(0, BS_OWNERDRAW);
}

// Builds the region of the mask from the runs that BuildMaskRuns finds for the key colour. The
// caller owns the returned region; a missing bitmap or a failed pixel read gives an empty one.
HRGN CxSkinButton::BuildMaskRegion(HBITMAP hBitmap, COLORREF crKey) {
  BITMAP bm;
  if (!hBitmap || !::GetObjectW(hBitmap, sizeof bm, &bm)) return ::CreateRectRgn(0, 0, 0, 0);
  int w = bm.bmWidth, h = bm.bmHeight;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bgra(static_cast<size_t>(w) * h);
  HDC screen = ::GetDC(nullptr);
  int lines = ::GetDIBits(screen, hBitmap, 0, h, bgra.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (lines != h) return region;
  std::vector<COLORREF> pixels(bgra.size());
  for (size_t i = 0; i < bgra.size(); ++i) {
    DWORD p = bgra[i];
    // A 32-bit DIB pixel holds blue in its low byte while a COLORREF holds red there, so the
    // channels are swapped: 0x00FF0000 is red and becomes RGB(255, 0, 0).
    pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  std::vector<MaskRun> runs = BuildMaskRuns(pixels.data(), w, h, crKey);
  std::vector<RECT> block;
  for (size_t i = 0; i < runs.size(); ++i) {
    block.push_back(RECT{runs[i].nLeft, runs[i].nRow, runs[i].nRight, runs[i].nRow + 1});
    // A block is flushed when it is full or the runs end, so 90 runs give regions of 40, 40 and 10
    // rectangles. Without the second test the last partial block would be lost.
    if (block.size() == kRectsPerBlock || i + 1 == runs.size()) {
      HRGN part = RegionOfRects(block);
      if (part) {
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
      }
      block.clear();
    }
  }
  return region;
}

void CxSkinButton::LoadSkinBitmaps(UINT nNormal, UINT nDown, UINT nOver, UINT nDisabled, UINT nFocus, UINT nMask,
                                   short nDrawMode, short nBorder, short nFocusMargin) {
  // Every slot is emptied first, so a picture whose id is 0 in this call does not linger from an
  // earlier one. DrawItem copes with the empty slots.
  for (CBitmap &b : m_Skin) b.DeleteObject();
  if (nNormal > 0) m_Skin[SKIN_NORMAL].LoadSharedBitmap(nNormal);
  if (nDown > 0) m_Skin[SKIN_DOWN].LoadSharedBitmap(nDown);
  if (nOver > 0) m_Skin[SKIN_OVER].LoadSharedBitmap(nOver);
  if (nFocus > 0) m_Skin[SKIN_FOCUS].LoadSharedBitmap(nFocus);
  // Without a disabled picture of its own, the button shows the normal one when disabled.
  m_Skin[SKIN_DISABLED].LoadSharedBitmap(nDisabled ? nDisabled : nNormal);
  m_nDrawMode = nDrawMode < 0 ? 0 : (nDrawMode > 2 ? 2 : nDrawMode);
  m_bBorder = nBorder;
  m_nFocusMargin = nFocusMargin < 0 ? 0 : nFocusMargin;
  if (nMask > 0 && m_Skin[SKIN_MASK].LoadSharedBitmap(nMask)) {
    HRGN rgn = BuildMaskRegion(static_cast<HBITMAP>(m_Skin[SKIN_MASK].m_hObject), kMaskKey);
    // The region can only be applied to an existing window, so the button has to be attached
    // before this call if it is to take the mask's shape.
    if (m_hWnd && ::SetWindowRgn(m_hWnd, rgn, TRUE)) {
      m_hRgn = rgn;  // the window owns it now and frees the previous one
    } else {
      ::DeleteObject(rgn);
    }
    // Mode 0 draws pictures at their own size, so the window is fitted to the mask; the other
    // modes fit the picture to the window instead.
    if (m_nDrawMode == 0 && m_hWnd) {
      BITMAP bm;
      m_Skin[SKIN_MASK].GetBitmap(&bm);
      SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
  }
  if (CWnd *pParent = GetParent()) pParent->Invalidate(TRUE);
}

COLORREF CxSkinButton::SetNormalTextColor(COLORREF cr) {
  COLORREF old = m_crText;
  m_crText = cr;
  return old;
}

// The tooltip window is created on the first call, and later calls only replace its text.
void CxSkinButton::SetTipText(const CString &strTip) {
  if (!m_Tip.m_hWnd) {
    m_Tip.Create(this);
    m_Tip.AddTool(this, strTip);
    m_Tip.Activate(TRUE);
  } else {
    m_Tip.UpdateTipText(strTip, this);
  }
}

void CxSkinButton::SetTipColours(COLORREF crText, COLORREF crBack) {
  // Colours set before the first SetTipText are dropped, because there is no tooltip window yet to
  // keep them.
  if (!m_Tip.m_hWnd) return;
  m_Tip.SendMessage(TTM_SETTIPTEXTCOLOR, crText);
  m_Tip.SendMessage(TTM_SETTIPBKCOLOR, crBack);
}

// Only records the setting; the timer itself starts with the next press in OnLButtonDown.
void CxSkinButton::EnableAutoRepeat(int nValue) {
  m_bAutoRepeat = TRUE;
  m_nRepeatValue = nValue;
}

// Mode 0 copies the picture at its own size, mode 2 tiles it and any other mode stretches it over
// rc. An empty bitmap paints nothing.
void CxSkinButton::PaintSkin(CDC *pDC, CBitmap &bmp, const CRect &rc, int nMode) {
  if (!bmp.m_hObject) return;
  BITMAP bm;
  bmp.GetBitmap(&bm);
  CDC src;
  src.CreateCompatibleDC(pDC);
  CBitmap *pOldSrc = src.SelectObject(&bmp);
  // Tiling returns before the mask is looked at, so the mask has no part in it. The last tile of a
  // row or column is cut at the edge of rc.
  if (nMode == 2) {
    for (int y = rc.top; y < rc.bottom; y += bm.bmHeight)
      for (int x = rc.left; x < rc.right; x += bm.bmWidth)
        pDC->BitBlt(x, y, std::min<int>(bm.bmWidth, rc.right - x), std::min<int>(bm.bmHeight, rc.bottom - y), &src, 0,
                    0, SRCCOPY);
    src.SelectObject(pOldSrc);
    return;
  }
  int w = nMode == 0 ? bm.bmWidth : rc.Width();
  int h = nMode == 0 ? bm.bmHeight : rc.Height();
  auto blit = [&](CDC *pDst, CDC *pSrc, const BITMAP &b, DWORD rop) {
    if (nMode == 0)
      pDst->BitBlt(0, 0, w, h, pSrc, 0, 0, rop);
    else
      pDst->StretchBlt(0, 0, w, h, pSrc, 0, 0, b.bmWidth, b.bmHeight, rop);
  };
  if (!m_Skin[SKIN_MASK].m_hObject) {
    if (nMode == 0)
      pDC->BitBlt(rc.left, rc.top, w, h, &src, 0, 0, SRCCOPY);
    else
      pDC->StretchBlt(rc.left, rc.top, w, h, &src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    src.SelectObject(pOldSrc);
    return;
  }
  // Composed off-screen over the pixels already there: white mask pixels keep them.
  CDC work;
  work.CreateCompatibleDC(pDC);
  CBitmap canvas;
  canvas.CreateCompatibleSection(pDC, w, h);
  CBitmap *pOldWork = work.SelectObject(&canvas);
  work.BitBlt(0, 0, w, h, pDC, rc.left, rc.top, SRCCOPY);
  CDC mask;
  mask.CreateCompatibleDC(pDC);
  BITMAP mb;
  m_Skin[SKIN_MASK].GetBitmap(&mb);
  CBitmap *pOldMask = mask.SelectObject(&m_Skin[SKIN_MASK]);
  // XOR, AND, XOR picks one of two pixels through the mask. With 0x50 on the canvas and 0x3C in
  // the skin, the first step gives 0x6C; a white mask keeps it and the last step restores 0x50,
  // while a black mask clears it to 0 and the last step leaves 0x3C.
  blit(&work, &src, bm, SRCINVERT);
  blit(&work, &mask, mb, SRCAND);
  blit(&work, &src, bm, SRCINVERT);
  pDC->BitBlt(rc.left, rc.top, w, h, &work, 0, 0, SRCCOPY);
  // Each bitmap leaves its device context before either is destroyed, since GDI does not delete a
  // bitmap that is still selected. The skin bitmaps also outlive this call and must be free to be
  // selected again.
  mask.SelectObject(pOldMask);
  work.SelectObject(pOldWork);
  src.SelectObject(pOldSrc);
}

void CxSkinButton::FillFace(CDC *pDC, const CRect &rc) { pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE)); }

void CxSkinButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // While the mouse is held, the pushed state has to follow the pointer. If the two disagree,
  // SetState corrects the state and brings a new draw, so this pass stops without painting.
  if (m_bTracking && GetCapture() == this) {
    BOOL over = PointerOver();
    BOOL pushed = (GetState() & BST_PUSHED) != 0;
    if (over && !pushed) {
      SetState(TRUE);
      return;
    }
    if (!over && pushed) {
      SetState(FALSE);
      return;
    }
  }
  CDC *pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  CRect rcText = rc;
  rcText.DeflateRect(m_nFocusMargin + 2, 0);
  pDC->SetBkMode(TRANSPARENT);
  CString text = GetWindowText();
  UINT state = lpDIS->itemState;

  if (state & ODS_DISABLED) {
    if (m_Skin[SKIN_DISABLED].m_hObject)
      PaintSkin(pDC, m_Skin[SKIN_DISABLED], rc, m_nDrawMode);
    else
      FillFace(pDC, rc);
    if (m_bBorder) ::DrawEdge(pDC->m_hDC, &rc, EDGE_RAISED, BF_RECT);
    // Disabled text is drawn twice for an engraved look: a highlight copy first, then the grey one
    // a pixel up and to the left. A checked button moves both copies by one pixel, so the grey one
    // sits at the plain text position.
    CRect rcLight = rcText;
    if (m_bChecked) rcLight.OffsetRect(1, 1);
    pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
    pDC->DrawText(text, &rcLight, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    rcLight.OffsetRect(-1, -1);
    pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    pDC->DrawText(text, &rcLight, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  // A checked button looks pressed even when nobody holds it, and this branch comes first, so it
  // shows neither the hover nor the focus picture.
  if ((state & ODS_SELECTED) || m_bChecked) {
    if (m_Skin[SKIN_DOWN].m_hObject)
      PaintSkin(pDC, m_Skin[SKIN_DOWN], rc, m_nDrawMode);
    else
      FillFace(pDC, rc);
    rcText.OffsetRect(1, 1);
    if (m_bBorder) ::DrawEdge(pDC->m_hDC, &rc, EDGE_SUNKEN, BF_RECT);
  } else {
    if (!m_Skin[SKIN_NORMAL].m_hObject)
      FillFace(pDC, rc);
    else if (m_bHover && m_Skin[SKIN_OVER].m_hObject)
      PaintSkin(pDC, m_Skin[SKIN_OVER], rc, m_nDrawMode);
    else if ((state & ODS_FOCUS) && m_Skin[SKIN_FOCUS].m_hObject)
      PaintSkin(pDC, m_Skin[SKIN_FOCUS], rc, m_nDrawMode);
    else
      PaintSkin(pDC, m_Skin[SKIN_NORMAL], rc, m_nDrawMode);
    if (m_bBorder) ::DrawEdge(pDC->m_hDC, &rc, EDGE_RAISED, BF_RECT);
  }
  // A margin of 0 switches the focus rectangle off.
  if ((state & ODS_FOCUS) && m_nFocusMargin > 0) {
    CRect rcFocus = rc;
    rcFocus.DeflateRect(m_nFocusMargin, m_nFocusMargin);
    pDC->DrawFocusRect(&rcFocus);
  }
  CFont *pOld = pDC->SelectObject(&m_Font);
  pDC->SetTextColor((m_bHover || m_bTracking) ? m_crActiveText : m_crText);
  pDC->DrawText(text, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(pOld);
}

// The tooltip learns of mouse activity over the button only through these relayed messages; before
// SetTipText has created it there is nothing to do.
void CxSkinButton::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_Tip.m_hWnd) return;
  MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
  m_Tip.RelayEvent(&msg);
}

// WindowFromPoint respects the window region, so a point in a part cut away by the mask counts as
// outside, as does one covered by another window.
BOOL CxSkinButton::PointerOver() const {
  POINT pt;
  ::GetCursorPos(&pt);
  return ::WindowFromPoint(pt) == m_hWnd;
}

// Goes through BM_SETCHECK so that OnSetCheckMsg does the repaint and the group handling. Clicking
// a radio button that is already set leaves it set.
void CxSkinButton::ToggleOrSet() {
  if (m_nKind == KIND_CHECK)
    SendMessage(BM_SETCHECK, !m_bChecked);
  else if (m_nKind == KIND_RADIO)
    SendMessage(BM_SETCHECK, 1);
}

void CxSkinButton::OnMouseMove(UINT nFlags, CPoint point) {
  RelayEvent(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
  if (m_bTracking && GetCapture() == this) {
    BOOL over = PointerOver();
    BOOL pushed = (GetState() & BST_PUSHED) != 0;
    if (over != pushed) {
      SetState(over);
      Invalidate(TRUE);
    }
  } else if (!m_bHover) {
    // A leave request works once, so OnMouseLeaveMsg clears m_bHover and the next move asks again.
    // Until then the flag keeps further moves from repeating the request.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    if (::TrackMouseEvent(&tme)) {
      m_bHover = 1;
      Invalidate(TRUE);
    }
  }
  Default();
}

LRESULT CxSkinButton::OnMouseLeaveMsg(WPARAM, LPARAM) {
  m_bHover = 0;
  Invalidate(TRUE);
  return 0;
}

void CxSkinButton::OnLButtonDown(UINT nFlags, CPoint point) {
  SetCapture();
  RelayEvent(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  if (m_bHover) {
    // The hover is given up for the length of the press, so no leave message arrives in the middle
    // of it; the first move after the release starts it again.
    TRACKMOUSEEVENT tme{sizeof tme, TME_CANCEL | TME_LEAVE, m_hWnd, 0};
    if (::TrackMouseEvent(&tme)) m_bHover = 0;
  }
  m_bTracking = 1;
  if (m_bAutoRepeat) SetTimer(kRepeatTimer, kRepeatMs);
  Default();
}

// The second press of a quick pair arrives as a double click; passing it on as an ordinary press
// makes rapid clicks count one by one.
void CxSkinButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
  SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CxSkinButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // The check changes before Default runs, because the standard button sends its click
  // notification from there and a parent that asks for the state then must get the new one. A
  // release away from the button changes nothing.
  if ((m_nKind == KIND_CHECK || m_nKind == KIND_RADIO) && PointerOver()) ToggleOrSet();
  RelayEvent(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
  m_bTracking = 0;
  Invalidate(TRUE);
  if (m_bAutoRepeat) KillTimer(kRepeatTimer);
  Default();
}

void CxSkinButton::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar == VK_SPACE) ToggleOrSet();
  Default();
}

void CxSkinButton::OnKillFocus(CWnd * /*pNewWnd*/) {
  // Losing the focus in mid-press means the release may never reach this window. m_bTracking is
  // cleared as well, since DrawItem also uses it to choose the active text colour.
  if (GetCapture() == this) {
    ::ReleaseCapture();
    m_bTracking = 0;
  }
  Default();
}

LRESULT CxSkinButton::OnSetCheckMsg(WPARAM wParam, LPARAM /*lParam*/) {
  m_bChecked = wParam != 0;
  // A push button refuses the check, so BM_GETCHECK answers 0 for it.
  if (m_nKind == KIND_PUSH) m_bChecked = 0;
  if (m_nKind == KIND_RADIO && m_bChecked) {
    CWnd *pParent = GetParent();
    HWND self = m_hWnd;
    // GetNextDlgGroupItem wraps round the group, so the walk ends when it comes back to this
    // button. The messages are posted, not sent, so the siblings clear a little later, when their
    // queue is read.
    for (HWND h = pParent ? ::GetNextDlgGroupItem(pParent->m_hWnd, self, FALSE) : nullptr; h && h != self;
         h = ::GetNextDlgGroupItem(pParent->m_hWnd, h, FALSE))
      ::PostMessageW(h, WM_SKINBTN_UNCHECK, 0, 0);
  }
  Invalidate(TRUE);
  return 0;
}

LRESULT CxSkinButton::OnGetCheckMsg(WPARAM, LPARAM) { return m_bChecked; }

// Clears only this button and does not walk the group again; one that is already clear is not
// repainted.
LRESULT CxSkinButton::OnUncheck(WPARAM, LPARAM) {
  if (m_bChecked) {
    m_bChecked = 0;
    Invalidate(TRUE);
  }
  return 0;
}

void CxSkinButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRepeatTimer) {
    // The parent gets the control id in wParam and the value from EnableAutoRepeat in lParam, so
    // one handler can serve several buttons.
    if (CWnd *pParent = GetParent()) pParent->PostMessage(WM_SKINBTN_REPEAT, GetDlgCtrlID(), m_nRepeatValue);
  }
  Default();
}

BOOL CxSkinButton::OnSetCursor(CWnd * /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  ::SetCursor(m_hCursor ? m_hCursor : ::LoadCursor(nullptr, IDC_ARROW));
  // TRUE ends the cursor handling here; otherwise the default would put the class cursor back.
  return TRUE;
}

// Claims the erase without painting, which avoids a flash of background before each DrawItem.
BOOL CxSkinButton::OnEraseBkgnd(CDC * /*pDC*/) { return TRUE; }
