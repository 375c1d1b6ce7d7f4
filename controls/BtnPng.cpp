/*
 * Paints an owner-drawn button by copying ready-made pictures out of memory DCs. The reflected
 * colour message reaches CtlColor, which puts the parent's pixels in slot 0 and composes the
 * states over them; DrawItem then has ChooseCache pick a slot from the disabled, checked, hover
 * and pressed state and copies it. The mouse handlers change those flags and ask for a repaint.
 * Pictures have to be loaded before the first paint, because a filled slot is not built again.
 */
#include "controls/BtnPng.h"

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "controls/ModelLink.h"
#include "controls/PngImage.h"
#include "controls/SharedPngImages.h"
#include "controls/logic/BitButtonFace.h"
#include "framework/win/Bitmap.h"

#include <objidl.h>
#include <gdiplus.h>

namespace {
const int kBackground = 0;
// Slot 0 is the background, so NORMAL is slot 1 and DISABLED_CHECKED slot 8.
int CacheOfImage(int nImage) { return 1 + nImage; }
// The alternates follow the eight images: slots 9 to 14, the last of the 15.
int CacheOfAlt(int nAlt) { return 1 + CBtnPng::IMAGE_COUNT + nAlt; }
}  // namespace

BEGIN_MESSAGE_MAP(CBtnPng, CButton)
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSEMOVE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CBtnPng::CBtnPng() { m_hCursor = LoadHandCursor(); }

CBtnPng::~CBtnPng() {
  for (int i = 0; i < CACHE_COUNT; ++i) {
    // A shared slot repeats the DC of another slot, so only the owner frees it; otherwise one DC
    // would be deleted twice. The old bitmap goes back in first, as a bitmap cannot be deleted
    // while a DC holds it.
    if (!m_hCacheDC[i] || m_bCacheShared[i]) continue;
    ::SelectObject(m_hCacheDC[i], m_hCacheOld[i]);
    ::DeleteObject(m_hCacheBitmap[i]);
    ::DeleteDC(m_hCacheDC[i]);
  }
}

BOOL CBtnPng::LoadSlot(const CPngImage *&pSlot, UINT nID) {
  pSlot = SharedPngImages::Get(nID);
  return pSlot != nullptr;
}

void CBtnPng::SizeToImage(const CPngImage *pImage) {
  m_nImageWidth = pImage ? pImage->GetWidth() : 0;
  m_nImageHeight = pImage ? pImage->GetHeight() : 0;
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, m_nImageWidth, m_nImageHeight, SWP_NOMOVE);
}

BOOL CBtnPng::LoadPngImages(UINT nNormal, UINT nHover, UINT nPressed) {
  BOOL ok = LoadSlot(m_pImages[NORMAL], nNormal);
  // LoadSlot stands before the && so that this picture is fetched even when an earlier one failed.
  ok = LoadSlot(m_pImages[HOVER], nHover) && ok;
  ok = LoadSlot(m_pImages[PRESSED], nPressed) && ok;
  SizeToImage(m_pImages[NORMAL]);
  return ok;
}

BOOL CBtnPng::LoadCheckedPngImages(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedPressed) {
  BOOL ok = LoadSlot(m_pImages[CHECKED_NORMAL], nCheckedNormal);
  ok = LoadSlot(m_pImages[CHECKED_HOVER], nCheckedHover) && ok;
  return LoadSlot(m_pImages[CHECKED_PRESSED], nCheckedPressed) && ok;
}

BOOL CBtnPng::LoadDisabledPngImages(UINT nDisabled, UINT nDisabledChecked) {
  BOOL ok = LoadSlot(m_pImages[DISABLED], nDisabled);
  ok = LoadSlot(m_pImages[DISABLED_CHECKED], nDisabledChecked) && ok;
  // The button now takes the size of the disabled picture, so whichever of this and LoadPngImages
  // runs last decides the size of the window and of the caches.
  SizeToImage(m_pImages[DISABLED]);
  return ok;
}

BOOL CBtnPng::LoadSixPngImages(UINT nNormal, UINT nHover, UINT nPressed, UINT nCheckedNormal, UINT nCheckedHover,
                               UINT nCheckedPressed) {
  // Same order as the first six image slots, so ChooseCache can use one state number for both
  // sets.
  const UINT ids[ALT_COUNT] = {nNormal, nHover, nPressed, nCheckedNormal, nCheckedHover, nCheckedPressed};
  BOOL ok = TRUE;
  for (int i = 0; i < ALT_COUNT; ++i) ok = LoadSlot(m_pAltImages[i], ids[i]) && ok;
  m_bSixImages = TRUE;
  return ok;
}

void CBtnPng::SetCheck(BOOL bChecked) {
  if (bChecked == m_bChecked) return;
  m_bChecked = bChecked;
  // Has to follow the change of m_bChecked: UpdateLinkedHover does nothing for a checked button,
  // so the linked buttons would keep their hover.
  if (!m_bChecked) UpdateLinkedHover(FALSE);
  InvalidateRect(nullptr, FALSE);
}

void CBtnPng::SetLinkedButtons(CBtnPng *pFirst, CBtnPng *pSecond) {
  m_pLinked[0] = pFirst;
  m_pLinked[1] = pSecond;
}

void CBtnPng::SetLinkedHover(BOOL bHover) {
  // The hover is not passed on from here, so two buttons linked to each other cannot call back and
  // forth without end.
  m_bHover = bHover;
  InvalidateRect(nullptr, FALSE);
}

void CBtnPng::UpdateLinkedHover(BOOL bHover) {
  if (m_bChecked) return;
  for (CBtnPng *p : m_pLinked)
    if (p) p->SetLinkedHover(bHover);
}

BOOL CBtnPng::ShowWindow(int nCmdShow) {
  // Showing the button again does not bring the links back; SetLinkedButtons has to be called
  // anew.
  if (nCmdShow == SW_HIDE) m_pLinked[0] = m_pLinked[1] = nullptr;
  InvalidateRect(nullptr, FALSE);
  return CWnd::ShowWindow(nCmdShow);
}

void CBtnPng::PreSubclassWindow() {
  // Read before BS_OWNERDRAW is merged in, which overwrites the type bits: an automatic check box
  // (3) would read as 0x0B afterwards.
  m_nKind = BitButtonKind(GetStyle() & 0xFF);
  ModifyStyle(0, BS_OWNERDRAW, SWP_FRAMECHANGED);
  CButton::PreSubclassWindow();
}

void CBtnPng::CaptureBackground(HDC) {
  CWnd *parent = GetParent();
  if (!parent) return;
  HDC parentDC = ::GetDC(parent->m_hWnd);
  CRect r;
  GetWindowRect(&r);
  // The button's corner in parent client coordinates is where the copy starts. The slot is filled
  // once, so a background the parent changes later does not show here.
  parent->ScreenToClient(&r);
  m_hCacheDC[kBackground] = ::CreateCompatibleDC(parentDC);
  m_hCacheBitmap[kBackground] = CBitmap::CreateCompatibleHandle(parentDC, m_nImageWidth, m_nImageHeight);
  m_hCacheOld[kBackground] = ::SelectObject(m_hCacheDC[kBackground], m_hCacheBitmap[kBackground]);
  ::BitBlt(m_hCacheDC[kBackground], 0, 0, m_nImageWidth, m_nImageHeight, parentDC, r.left, r.top, SRCCOPY);
  ::ReleaseDC(parent->m_hWnd, parentDC);
}

// Composes one state over the captured background and keeps it. A state without an image
// keeps what the previous state left: the last state composed, or else what the paint
// context shows.
void CBtnPng::BuildCache(HDC hPaintDC, int nSlot, const CPngImage *pImage) {
  if (m_hCacheDC[nSlot]) return;
  if (!pImage || !pImage->GetBitmap()) {
    // With three different pictures for normal, hover and pressed and no others, slots 4 to 8 all
    // share slot 3: a checked or disabled button shows the pressed face.
    if (m_nLastComposed >= 0)
      ShareCache(nSlot, m_nLastComposed);
    else
      KeepCache(hPaintDC, nSlot, hPaintDC);
    return;
  }
  m_pCacheImage[nSlot] = pImage;
  // A picture shared by several states (a speaker's checked faces are its pressed one)
  // is composed once.
  for (int i = 1; i < nSlot; ++i) {
    // The lowest slot with this picture is the one that was composed, so the owner found here has
    // handles of its own.
    if (m_pCacheImage[i] == pImage) {
      ShareCache(nSlot, i);
      return;
    }
  }
  // Composed off screen: drawing with transparency on the window reads its pixels back.
  KeepCache(hPaintDC, nSlot, m_hCacheDC[kBackground]);
  Gdiplus::Bitmap *bmp = pImage->GetBitmap();
  Gdiplus::Graphics g(m_hCacheDC[nSlot]);
  if (m_nRotateFlip) {  // the shared picture stays as it is: a turned copy is drawn
    Gdiplus::Bitmap *turned = bmp->Clone(0, 0, bmp->GetWidth(), bmp->GetHeight(), bmp->GetPixelFormat());
    if (turned) {
      turned->RotateFlip(static_cast<Gdiplus::RotateFlipType>(m_nRotateFlip));
      // Drawn to the button's size, not the turned one: a 40 by 20 picture turned by a quarter is
      // 20 by 40 and is stretched back into 40 by 20.
      g.DrawImage(turned, 0, 0, m_nImageWidth, m_nImageHeight);
      delete turned;
    }
  } else {
    g.DrawImage(bmp, 0, 0, m_nImageWidth, m_nImageHeight);
  }
}

// The slot shows the picture of slot nOwner, which keeps the handles.
void CBtnPng::ShareCache(int nSlot, int nOwner) {
  m_hCacheDC[nSlot] = m_hCacheDC[nOwner];
  m_bCacheShared[nSlot] = TRUE;
  // Names the owner, not nSlot, so the next state without an image also shares a slot that owns
  // its handles.
  m_nLastComposed = nOwner;
}

// The slot's own picture, a copy of what hFrom shows.
void CBtnPng::KeepCache(HDC hPaintDC, int nSlot, HDC hFrom) {
  m_nLastComposed = nSlot;
  m_hCacheDC[nSlot] = ::CreateCompatibleDC(hPaintDC);
  ::SetBkMode(m_hCacheDC[nSlot], TRANSPARENT);
  // Made from the paint DC, because a new memory DC holds a monochrome bitmap and one compatible
  // with it would have no colours.
  m_hCacheBitmap[nSlot] = CBitmap::CreateCompatibleHandle(hPaintDC, m_nImageWidth, m_nImageHeight);
  m_hCacheOld[nSlot] = ::SelectObject(m_hCacheDC[nSlot], m_hCacheBitmap[nSlot]);
  ::BitBlt(m_hCacheDC[nSlot], 0, 0, m_nImageWidth, m_nImageHeight, hFrom, 0, 0, SRCCOPY);
}

// Windows asks for the button's colours before it sends WM_DRAWITEM, so the slots are ready when
// DrawButton copies one.
HBRUSH CBtnPng::CtlColor(CDC *pDC, UINT) {
  if (m_nImageWidth <= 0 || m_nImageHeight <= 0) return nullptr;
  if (!m_hCacheDC[kBackground]) CaptureBackground(pDC->m_hDC);
  // Without a parent nothing was captured; the next paint tries again.
  if (!m_hCacheDC[kBackground]) return nullptr;
  m_nLastComposed = -1;  // a state without an image first takes what this context shows
  for (int i = 0; i < IMAGE_COUNT; ++i) BuildCache(pDC->m_hDC, CacheOfImage(i), m_pImages[i]);
  if (m_bSixImages)
    for (int i = 0; i < ALT_COUNT; ++i) BuildCache(pDC->m_hDC, CacheOfAlt(i), m_pAltImages[i]);
  if (m_nCurrentCache < 0) m_nCurrentCache = m_bSixImages ? CacheOfAlt(0) : CacheOfImage(NORMAL);
  return nullptr;  // the parent's own colour handling runs as usual
}

int CBtnPng::ChooseCache() const {
  // Disabled overrides hover, press and the alternate set, which has no disabled faces.
  if (m_pDrawItem->itemState & ODS_DISABLED) return CacheOfImage(m_bChecked ? DISABLED_CHECKED : DISABLED);
  int state = NORMAL;
  // The pressed face needs the hover too, so a button held down shows its normal face once the
  // pointer has left.
  if (m_bHover) state = m_bPressed ? PRESSED : HOVER;
  // The checked faces lie three after the unchecked ones: HOVER (1) + 3 = CHECKED_HOVER (4).
  if (m_bChecked) state += CHECKED_NORMAL;
  return m_bSixImages && g_bChinese ? CacheOfAlt(state) : CacheOfImage(state);
}

void CBtnPng::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // The structure lives only as long as this message, so ChooseCache and DrawButton may be called
  // only from here.
  m_pDrawItem = lpDrawItemStruct;
  if (m_nKind == 0) DrawButton();
}

void CBtnPng::DrawButton() {
  const int cache = ChooseCache();
  if (!m_hCacheDC[cache]) return;  // not composed yet: nothing to copy
  CRect client;
  GetClientRect(&client);
  ::BitBlt(m_pDrawItem->hDC, 0, 0, client.Width(), client.Height(), m_hCacheDC[cache], 0, 0, SRCCOPY);
  m_nCurrentCache = cache;
}

void CBtnPng::OnMouseMove(UINT nFlags, CPoint point) {
  // Tracking ends once it has reported, so each move asks again. A hover time of 1 ms makes the
  // hover face appear almost at once.
  TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER | TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  // Windows can send a move although the pointer stands still; comparing the point keeps such
  // repeats from the parent.
  if (m_bMoveNotify && point != m_ptLastMove) {
    m_ptLastMove = point;
    if (CWnd *parent = GetParent()) parent->SendMessage(WM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
  }
  Default();
}

void CBtnPng::OnMouseHover(UINT, CPoint) {
  // The renewed tracking reports a hover after each move; only the first one needs a repaint.
  if (m_bHover) return;
  Invalidate(TRUE);
  UpdateLinkedHover(TRUE);
  m_bHover = TRUE;
}

void CBtnPng::OnMouseLeave() {
  m_bHover = FALSE;
  Invalidate(TRUE);
  UpdateLinkedHover(FALSE);
}

BOOL CBtnPng::OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message) {
  if (m_bUseHandCursor && m_hCursor) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CBtnPng::OnLButtonDown(UINT, CPoint) {
  m_bPressed = TRUE;
  Invalidate(TRUE);
  Default();
}

void CBtnPng::OnLButtonUp(UINT, CPoint) {
  // Cleared before Default, which sends the click to the parent, so a repaint during the click
  // handler already shows the button released.
  m_bPressed = FALSE;
  Default();
}
