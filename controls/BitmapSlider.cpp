/*
 * Runs a slider drawn from a channel picture and a thumb picture, each with an optional active
 * version. Mouse, wheel and key input becomes a raw position between m_nMin and m_nMax, which
 * MoveTo stores and redraws, while posted messages tell the parent about it. SliderAxis converts
 * between positions and pixels for both orientations, so painting and hit testing share one
 * geometry. Transparent and fitted pictures come from a cache common to all sliders. The channel
 * has to match the control's size, so a new size or orientation loads it again through
 * RefitChannel.
 */
#include "controls/BitmapSlider.h"

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "controls/MemDC.h"
#include "controls/NumEdit.h"
#include "controls/logic/SliderMath.h"
#include "framework/win/PaintDC.h"
#include "framework/win/WinApp.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace {
const UINT_PTR kMoveTimer = 5;
const UINT kMoveTimerMs = 50;

// The transparent faces and their masks by picture and key, shared by every slider that
// shows them (the equaliser page alone has 31 thumbs of one picture); a channel's face is
// kept per slider size too, fitted to it (width and height, 0 for the picture's own).
typedef std::tuple<HINSTANCE, UINT, COLORREF, int, int, int, int, bool> KeyedFaceId;
struct KeyedFaces {
  // Held for a whole lookup, including loading and building a missing face, so two threads cannot
  // make the same entry twice.
  std::mutex lock;
  std::map<KeyedFaceId, std::pair<HBITMAP, HBITMAP>> faces;  // face, mask (null when opaque)
};

KeyedFaces &TheKeyedFaces() {
  static KeyedFaces *p = new KeyedFaces;  // never destroyed: the handles outlive every window
  return *p;
}

const COLORREF kOpaque = 0xFE000000;  // the key of a face drawn without a mask

// The picture made w x h for a slider along the given axis (ChannelSpansAlong/Across).
HBITMAP FitPicture(HBITMAP hSource, int w, int h, bool bVertical) {
  // The caller owns the returned bitmap. The source is only read.
  BITMAP bm{};
  ::GetObjectW(hSource, sizeof(bm), &bm);
  HDC hScreen = ::GetDC(nullptr);
  HDC hSrc = ::CreateCompatibleDC(hScreen), hDst = ::CreateCompatibleDC(hScreen);
  // Made compatible with the screen DC; a fresh memory DC holds a one-bit bitmap, and a bitmap
  // compatible with it would lose its colours.
  HBITMAP hFit = ::CreateCompatibleBitmap(hScreen, w, h);
  ::ReleaseDC(nullptr, hScreen);
  HGDIOBJ oldSrc = ::SelectObject(hSrc, hSource), oldDst = ::SelectObject(hDst, hFit);
  ::SetStretchBltMode(hDst, COLORONCOLOR);
  // Each axis is cut into at most three spans, the size of these arrays, so up to nine pieces are
  // copied. Which axis counts as along depends on the orientation.
  ChannelSpan xs[3], ys[3];
  const int nx = bVertical ? ChannelSpansAcross(bm.bmWidth, w, xs) : ChannelSpansAlong(bm.bmWidth, w, xs);
  const int ny = bVertical ? ChannelSpansAlong(bm.bmHeight, h, ys) : ChannelSpansAcross(bm.bmHeight, h, ys);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      ::StretchBlt(hDst, xs[i].nStart, ys[j].nStart, xs[i].nLength, ys[j].nLength, hSrc, xs[i].nSourceStart,
                   ys[j].nSourceStart, xs[i].nSourceLength, ys[j].nSourceLength, SRCCOPY);
  ::SelectObject(hSrc, oldSrc);
  ::SelectObject(hDst, oldDst);
  ::DeleteDC(hSrc);
  ::DeleteDC(hDst);
  return hFit;
}
}  // namespace

BEGIN_MESSAGE_MAP(CBitmapSlider, CStatic)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_SETFOCUS()
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_MOUSEWHEEL()
  ON_WM_SETCURSOR()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SLIDER_ACTIVATE, OnActivateSlider)
END_MESSAGE_MAP()

CBitmapSlider::CBitmapSlider() { m_hCursor = LoadHandCursor(); }

CBitmapSlider::~CBitmapSlider() = default;

// A static control lets the mouse through to its parent unless it notifies.
void CBitmapSlider::PreSubclassWindow() {
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

// ---- geometry and values -----------------------------------------------------

static SliderAxis Axis(BOOL bVertical, int w, int h, int tw, int th, int ml, int mt, int mr, int mb, int nMin,
                       int nMax) {
  // The axis takes only the measures of its own direction: height, thumb height and the top and
  // bottom margins when vertical, the horizontal ones otherwise.
  if (bVertical) return SliderAxis{h, th, mt, mb, nMin, nMax};
  return SliderAxis{w, tw, ml, mr, nMin, nMax};
}

int CBitmapSlider::PositionToPixel(int nPos) const {
  // The result is the pixel of the thumb's centre along the slider; OnPaint subtracts half the
  // thumb from it to get the edge.
  return Axis(m_bVertical, m_nWidth, m_nHeight, m_nThumbWidth, m_nThumbHeight, m_nMarginLeft, m_nMarginTop,
              m_nMarginRight, m_nMarginBottom, m_nMin, m_nMax)
      .PositionToPixel(nPos);
}

int CBitmapSlider::PixelToPosition(int nPixel) const {
  return Axis(m_bVertical, m_nWidth, m_nHeight, m_nThumbWidth, m_nThumbHeight, m_nMarginLeft, m_nMarginTop,
              m_nMarginRight, m_nMarginBottom, m_nMin, m_nMax)
      .PixelToPosition(nPixel);
}

int CBitmapSlider::TargetPixel(CPoint point) const {
  // Takes the mouse coordinate along the slider together with the offset noted at the press, so
  // pointer and thumb can be compared in the same pixel terms.
  return Axis(m_bVertical, m_nWidth, m_nHeight, m_nThumbWidth, m_nThumbHeight, m_nMarginLeft, m_nMarginTop,
              m_nMarginRight, m_nMarginBottom, m_nMin, m_nMax)
      .TargetPixel(m_bVertical ? point.y : point.x, m_nGrabOffset, m_bVertical != 0);
}

void CBitmapSlider::SetRange(int, int nMax, BOOL bRedraw) {
  // The minimum is held at 0 and the first argument is not used. Set the range before the
  // position, since SetRawPos clamps to the limits in force when it is called.
  m_nMin = 0;
  m_nMax = nMax;
  if (bRedraw) RedrawNow();
}

void CBitmapSlider::SetMaximum(int nMax, BOOL bRedraw) {
  m_nMax = nMax;
  if (bRedraw) RedrawNow();
}

void CBitmapSlider::SetMinimum(int, BOOL bRedraw) {
  m_nMin = 0;
  if (bRedraw) RedrawNow();
}

int CBitmapSlider::SetPageStep(int nPage) {
  int old = m_nPage;
  m_nPage = nPage;
  return old;
}

void CBitmapSlider::SetMargin(int nLeft, int nTop, int nRight, int nBottom) {
  // Nothing is redrawn here; the margins count from the next paint or mouse conversion on.
  m_nMarginLeft = nLeft;
  m_nMarginTop = nTop;
  m_nMarginRight = nRight;
  m_nMarginBottom = nBottom;
}

// A position that does not move the thumb draws nothing: a read of unchanged data costs
// no paint.
BOOL CBitmapSlider::MoveTo(int nPos) {
  // The result is TRUE only if the position changed and a window exists. Without a window the
  // position is still stored for the first paint.
  if (nPos == m_nPos) return FALSE;
  m_nPos = nPos;
  if (m_hWnd) RedrawNow();
  return m_hWnd != nullptr;
}

// Drawn at once: the fields beside it are drawn on the background this paint leaves.
void CBitmapSlider::SetPos(int nValue) {
  if (MoveTo(SliderValueToPos(m_nValueMode, m_nMax, nValue))) UpdateWindow();
}

// Converts back with the same mode and maximum that SetPos uses. Messages to the parent carry the
// raw m_nPos instead, so the two can differ.
int CBitmapSlider::GetPos() const { return SliderPosToValue(m_nValueMode, m_nMax, m_nPos); }

void CBitmapSlider::SetRawPos(int nPos) { MoveTo(SliderClamp(nPos, m_nMin, m_nMax)); }

// Counts from the maximum: with a maximum of 100, a value of 30 gives position 70. Unlike
// SetRawPos it does not clamp, so the caller must keep the value between 0 and the maximum.
void CBitmapSlider::SetInvertedPos(int nValue) { MoveTo(m_nMax - nValue); }

void CBitmapSlider::Enable(BOOL bEnable) {
  m_bEnable = bEnable;
  // A drag has to end here: OnLButtonUp returns early for a disabled slider and would never
  // release the capture.
  if (!m_bEnable && m_bDragging) {
    m_bDragging = FALSE;
    ::ReleaseCapture();
  }
  if (m_hWnd) RedrawNow();
}

void CBitmapSlider::SetFocusFrame(BOOL bDraw, BOOL) { m_bDrawFocusRect = bDraw; }

void CBitmapSlider::SetActive(BOOL bActive) {
  if (bActive == m_bActive) return;
  m_bActive = bActive;
  if (m_hWnd) RedrawNow();
}

void CBitmapSlider::PostToParent(UINT message) {
  ::PostMessageW(::GetParent(m_hWnd), message, static_cast<WPARAM>(GetDlgCtrlID()), m_nPos);
}

void CBitmapSlider::HighlightLinkedEdit(BOOL bOn) {
  if (m_pLinkedEdit) m_pLinkedEdit->SetHighlight(bOn);
}

// ---- bitmaps ---------------------------------------------------------------

static void InvalidateInParent(CWnd *pWnd) {
  CWnd *parent = pWnd->GetParent();
  if (!parent) return;
  // The area is invalidated in the parent, with erasing, so that the background is drawn afresh
  // where the slider's pictures are transparent.
  CRect r;
  pWnd->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  parent->InvalidateRect(&r, TRUE);
}

// Every face is the run's shared copy: a plain one as the resource holds it, a transparent
// one with its key pixels black beside its mask, made at the first request for that key;
// with a size, the picture fitted to it (FitPicture).
BOOL CBitmapSlider::LoadFace(CBitmap &face, CBitmap &mask, UINT nID, BOOL bTransparent, COLORREF clrKey, int x,
                             int y, CSize fit, BOOL bVertical) {
  // A plain picture at its own size needs neither mask nor fitting, so it bypasses the cache
  // below.
  if (!bTransparent && fit.cx <= 0) return face.LoadSharedBitmap(nID);
  KeyedFaces &cache = TheKeyedFaces();
  // The entry includes the key pixel's place because the key colour may be read from that pixel.
  // kOpaque keeps unmasked faces apart from masked ones of the same picture.
  const KeyedFaceId id(AfxGetResourceHandle(), nID, bTransparent ? clrKey : kOpaque, x, y, fit.cx, fit.cy,
                       bVertical != 0);
  std::lock_guard<std::mutex> guard(cache.lock);
  auto it = cache.faces.find(id);
  if (it == cache.faces.end()) {
    CBitmap newFace, newMask;
    // BuildMask alters the picture in place, so it must not be given the copy that
    // LoadSharedBitmap hands out. A failed load stores nothing, and the next request tries again.
    if (!newFace.LoadBitmap(nID)) return FALSE;
    BITMAP bm{};
    newFace.GetBitmap(&bm);
    // Fitting comes before the mask, so that the mask is built at the final size and matches the
    // face pixel for pixel.
    if (fit.cx > 0 && (bm.bmWidth != fit.cx || bm.bmHeight != fit.cy)) {
      HBITMAP hFit = FitPicture(static_cast<HBITMAP>(newFace.GetSafeHandle()), fit.cx, fit.cy, bVertical != 0);
      newFace.DeleteObject();
      newFace.Attach(hFit);
    }
    if (bTransparent) BuildMask(newFace, newMask, clrKey, x, y);
    // Detaching hands both handles to the cache; the local objects no longer hold them when they
    // go out of scope.
    HBITMAP hFace = static_cast<HBITMAP>(newFace.Detach());
    it = cache.faces.emplace(id, std::make_pair(hFace, static_cast<HBITMAP>(newMask.Detach()))).first;
  }
  face.AttachShared(it->second.first);
  if (it->second.second) mask.AttachShared(it->second.second);
  return TRUE;
}

void CBitmapSlider::BuildMask(CBitmap &source, CBitmap &mask, COLORREF clrKey, int x, int y) {
  BITMAP bm{};
  source.GetBitmap(&bm);
  mask.DeleteObject();
  mask.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
  CDC src, msk;
  src.CreateCompatibleDC(nullptr);
  msk.CreateCompatibleDC(nullptr);
  CBitmap *oldSrc = src.SelectObject(&source);
  CBitmap *oldMsk = msk.SelectObject(&mask);
  // The value 0xFF000000 asks for the colour of the pixel at (x, y) instead of a fixed key.
  const COLORREF key = clrKey == 0xFF000000 ? src.GetPixel(x, y) : clrKey;
  // When a colour picture is copied to a one-bit bitmap, pixels equal to the source's background
  // colour become 1 and the others 0, which is why the key is set as background.
  src.SetBkColor(key);
  msk.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &src, 0, 0, SRCCOPY);  // 1 where the key is
  // In the copy back, 1 bits take the background colour and 0 bits the text colour. The mask
  // therefore arrives white on key pixels and black elsewhere, and only the key pixels are
  // cleared.
  src.SetBkColor(RGB(255, 255, 255));
  src.SetTextColor(RGB(0, 0, 0));
  src.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &msk, 0, 0, 0x00220326);  // key pixels to black
  // Both bitmaps must leave their DCs, since a bitmap can be selected into only one DC at a time
  // and the paint selects them again.
  src.SelectObject(oldSrc);
  msk.SelectObject(oldMsk);
}

// The slider keeps its control's size, which the layout gave it: the channel is fitted to
// it, so that the thumb travels as far as the layout allows. A control made without a size
// takes its channel's.
BOOL CBitmapSlider::SetBitmapChannel(UINT nChannelId, UINT nActiveId, BOOL bTransparent, COLORREF clrKey,
                                     int nKeyX, int nKeyY) {
  m_bmChannel.DeleteObject();
  m_bmChannelMask.DeleteObject();
  m_bmChannelActive.DeleteObject();
  m_bmChannelActiveMask.DeleteObject();
  // Cleared before any resizing below: SetWindowPos sends a size message at once, and OnSize would
  // otherwise start a refit from within this call.
  m_bChannel = FALSE;
  m_bChannelActive = FALSE;
  // Remembered before loading, so RefitChannel can repeat the request with the same values.
  m_Channel = ChannelFaces{nChannelId, nActiveId, bTransparent, clrKey, nKeyX, nKeyY};
  // An ID of 0 removes the channel, which counts as success.
  if (nChannelId == 0) return TRUE;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) {
    CBitmap picture;
    if (!picture.LoadSharedBitmap(nChannelId)) return FALSE;
    BITMAP bm{};
    picture.GetBitmap(&bm);
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(&client);
  }
  const CSize fit = client.Size();
  if (!LoadFace(m_bmChannel, m_bmChannelMask, nChannelId, bTransparent, clrKey, nKeyX, nKeyY, fit, m_bVertical))
    return FALSE;
  if (nActiveId) {
    if (!LoadFace(m_bmChannelActive, m_bmChannelActiveMask, nActiveId, bTransparent, clrKey, nKeyX, nKeyY, fit,
                  m_bVertical)) {
      // If the active face fails, the normal one is dropped too, so a channel is shown with the
      // faces asked for or not at all.
      m_bmChannel.DeleteObject();
      m_bmChannelMask.DeleteObject();
      return FALSE;
    }
    m_bChannelActive = TRUE;
  }
  // The geometry uses the fitted size, so track length and picture agree.
  m_nWidth = fit.cx;
  m_nHeight = fit.cy;
  m_rcClient = client;
  m_bTransparentChannel = bTransparent;
  m_bChannel = TRUE;
  InvalidateInParent(this);
  return TRUE;
}

// The channel fitted again to a new size or orientation.
void CBitmapSlider::RefitChannel() {
  if (!m_hWnd || !m_bChannel) return;
  const ChannelFaces c = m_Channel;
  SetBitmapChannel(c.nId, c.nActiveId, c.bTransparent, c.clrKey, c.nKeyX, c.nKeyY);
}

void CBitmapSlider::SetVertical(BOOL bVertical) {
  if (bVertical == m_bVertical) return;
  m_bVertical = bVertical;
  // The pictures are cut differently along and across the slider, so a turned slider needs its
  // channel fitted again.
  RefitChannel();
}

void CBitmapSlider::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  // A zero size must not reach SetBitmapChannel, which takes an empty client area as a control
  // without a size and resizes it to the picture.
  if (m_bChannel && (cx != m_nWidth || cy != m_nHeight) && cx > 0 && cy > 0) RefitChannel();
  // Without a channel the client size itself is the track; with one, SetBitmapChannel records the
  // size.
  if (!m_bChannel) {
    m_nWidth = cx;
    m_nHeight = cy;
  }
}

BOOL CBitmapSlider::SetBitmapThumb(UINT nThumbId, UINT nActiveId, BOOL bTransparent, COLORREF clrKey, int nKeyX,
                                   int nKeyY) {
  // Only the ID is compared. To change the active face or the key of the same picture, remove the
  // thumb with an ID of 0 first, which resets m_nThumbId.
  if (nThumbId == m_nThumbId) return TRUE;
  if (nThumbId == 0) {
    m_bThumb = FALSE;
    m_bmThumb.DeleteObject();
    m_bmThumbActive.DeleteObject();
    m_bmThumbMask.DeleteObject();
    m_bmThumbActiveMask.DeleteObject();
    m_bmThumbBg.DeleteObject();
    m_nThumbId = static_cast<UINT>(-1);
    return TRUE;
  }
  m_bmThumb.DeleteObject();
  if (!LoadFace(m_bmThumb, m_bmThumbMask, nThumbId, bTransparent, clrKey, nKeyX, nKeyY)) {
    m_bThumb = FALSE;
    m_nThumbId = static_cast<UINT>(-1);  // a later load of the old id must load again
    return FALSE;
  }
  m_bmThumbActive.DeleteObject();
  // The active face is optional: if it is missing or fails to load, the normal thumb is used and
  // the call still succeeds.
  if (nActiveId && LoadFace(m_bmThumbActive, m_bmThumbActiveMask, nActiveId, bTransparent, clrKey, nKeyX, nKeyY)) {
    m_bThumbActive = TRUE;
  } else {
    m_bThumbActive = FALSE;
  }
  BITMAP bm{};
  m_bmThumb.GetBitmap(&bm);
  // Taken from the normal picture and used for both faces, so the active picture needs the same
  // size.
  m_nThumbWidth = bm.bmWidth;
  m_nThumbHeight = bm.bmHeight;
  if (!m_bChannel) {
    CRect r;
    GetClientRect(&r);
    m_nWidth = r.Width();
    m_nHeight = r.Height();
  }
  m_bTransparentThumb = bTransparent;
  m_bThumb = TRUE;
  m_nThumbId = nThumbId;
  InvalidateInParent(this);
  return TRUE;
}

void CBitmapSlider::SetDisabledThumbBitmap(UINT nID) {
  m_bmThumbDisabled.DeleteObject();
  if (!m_bmThumbDisabled.LoadBitmap(nID)) return;
  BuildMask(m_bmThumbDisabled, m_bmThumbMask, 0xFF000000, 0, 0);
}

// ---- painting ----------------------------------------------------------------

void CBitmapSlider::BlitMasked(CDC *pDC, int x, int y, int w, int h, CDC *pSrc, CBitmap &src, CBitmap &mask,
                               int sx, int sy) {
  // On a key pixel the mask is white: AND keeps the destination and OR adds black, so the
  // background stays. Elsewhere the mask is black: AND clears the destination and OR writes the
  // face. This works only because BuildMask has blackened the face's key pixels.
  COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
  COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
  CBitmap *old = pSrc->SelectObject(&mask);
  pDC->BitBlt(x, y, w, h, pSrc, sx, sy, SRCAND);
  pSrc->SelectObject(&src);
  pDC->BitBlt(x, y, w, h, pSrc, sx, sy, SRCPAINT);
  pSrc->SelectObject(old);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}

void CBitmapSlider::BlitPart(CDC *pDC, int x, int y, int w, int h, CDC *pSrc, CBitmap &src, int sx, int sy) {
  CBitmap *old = pSrc->SelectObject(&src);
  pDC->BitBlt(x, y, w, h, pSrc, sx, sy, SRCCOPY);
  pSrc->SelectObject(old);
}

// Reporting the background as erased stops the system from filling it before OnPaint, which would
// flicker.
BOOL CBitmapSlider::OnEraseBkgnd(CDC *) { return TRUE; }

void CBitmapSlider::OnPaint() {
  CPaintDC dc(this);
  CRect client = m_rcClient;
  if (!m_bChannel) GetClientRect(&client);
  // All drawing goes to this memory DC rather than straight to the screen, so half-finished steps
  // are not shown.
  CMemDC mem(&dc, &client, m_bTransparentChannel, CMemDC::Surface::Section);
  CDC bmpDC;
  bmpDC.CreateCompatibleDC(&dc);

  if (m_bFocusPending && (m_bTransparentChannel || !m_bChannel)) {
    mem.DrawFocusRect(&client);
    m_bFocusPending = FALSE;
  }

  if (m_bChannel) {
    // Source and destination use the same coordinates, which holds because the channel was fitted
    // to the client size.
    auto part = [&](CBitmap &bmp, CBitmap &mask, int x, int y, int w, int h) {
      if (m_bTransparentChannel)
        BlitMasked(&mem, x, y, w, h, &bmpDC, bmp, mask, x, y);
      else
        BlitPart(&mem, x, y, w, h, &bmpDC, bmp, x, y);
    };
    if (m_bChannelActive && m_bEnable) {
      // The active face covers the track from its start to the thumb's centre and the normal face
      // the rest. On a horizontal slider 200 wide with the thumb at 80, that is 80 pixels active
      // and 120 normal. A disabled slider shows the normal face throughout.
      const int p = PositionToPixel(m_nPos);
      if (m_bVertical) {
        part(m_bmChannel, m_bmChannelActiveMask, 0, p, m_nWidth, m_nHeight - p);
        part(m_bmChannelActive, m_bmChannelMask, 0, 0, m_nWidth, p);
      } else {
        part(m_bmChannel, m_bmChannelActiveMask, p, 0, m_nWidth - p, m_nHeight);
        part(m_bmChannelActive, m_bmChannelMask, 0, 0, p, m_nHeight);
      }
    } else {
      part(m_bmChannel, m_bmChannelMask, 0, 0, m_nWidth, m_nHeight);
    }
  }

  // Pixels saved under the thumb by the last paint go back before the new place is saved below. A
  // value of -1 means none are saved.
  if (m_nSavedX != -1) {
    BlitPart(&mem, m_nSavedX, m_nSavedY, m_nThumbWidth, m_nThumbHeight, &bmpDC, m_bmThumbBg, 0, 0);
    m_nSavedX = -1;
  }

  int x, y;
  if (m_bVertical) {
    x = m_nMarginLeft;
    // Half the thumb is subtracted because the position gives its centre: at pixel 60 a thumb 13
    // high starts at 54. The other coordinate is simply the margin.
    y = PositionToPixel(m_nPos) - m_nThumbHeight / 2;
  } else {
    x = PositionToPixel(m_nPos) - m_nThumbWidth / 2;
    y = m_nMarginTop;
  }
  if (m_bThumb && m_bEnable) {
    // The active face shows while dragging or while the slider is active, and gives way to the
    // normal one when no active face was loaded.
    const bool useActive = (m_bThumbActive && m_bDragging) || m_bActive;
    const bool haveActive = useActive && m_bThumbActive;
    CBitmap &bmp = haveActive ? m_bmThumbActive : m_bmThumb;
    CBitmap &mask = haveActive ? m_bmThumbActiveMask : m_bmThumbMask;
    if (m_bTransparentChannel || !m_bChannel) {
      if (!m_bmThumbBg.GetSafeHandle()) m_bmThumbBg.CreateCompatibleSection(&dc, m_nThumbWidth, m_nThumbHeight);
      CBitmap *old = bmpDC.SelectObject(&m_bmThumbBg);
      // Copied before the thumb is drawn, so that the saved pixels do not contain it.
      bmpDC.BitBlt(0, 0, m_nThumbWidth, m_nThumbHeight, &mem, x, y, SRCCOPY);
      bmpDC.SelectObject(old);
      m_nSavedX = x;
      m_nSavedY = y;
    }
    if (m_bTransparentThumb)
      BlitMasked(&mem, x, y, m_nThumbWidth, m_nThumbHeight, &bmpDC, bmp, mask, 0, 0);
    else
      BlitPart(&mem, x, y, m_nThumbWidth, m_nThumbHeight, &bmpDC, bmp, 0, 0);
  } else if (m_bmThumbDisabled.GetSafeHandle()) {
    // Reached when the slider is disabled or has no thumb; without a disabled picture only the
    // channel is shown. The picture is drawn at the normal thumb's size and should match it.
    if (m_bTransparentThumb)
      BlitMasked(&mem, x, y, m_nThumbWidth, m_nThumbHeight, &bmpDC, m_bmThumbDisabled, m_bmThumbMask, 0, 0);
    else
      BlitPart(&mem, x, y, m_nThumbWidth, m_nThumbHeight, &bmpDC, m_bmThumbDisabled, 0, 0);
  }

  if (m_bDrawFocusRect && m_bActive && m_bEnable) m_bFocusPending = TRUE;
}

// ---- mouse, keys and focus -----------------------------------------------------

void CBitmapSlider::StepTowardClick(CPoint point) {
  if (!m_bDragging || !m_bEnable) return;
  const int target = TargetPixel(point);
  // Equal pixels mean the press hit the thumb, or a place that maps to it, and the drag goes on.
  if (target == PositionToPixel(m_nPos)) return;
  // A press beside the thumb moves it by one position and not to the pointer: from 10, a press at
  // 40 gives 11. Ending the drag afterwards keeps later mouse moves from pulling the thumb along.
  SetRawPos(PixelToPosition(target) < m_nPos ? m_nPos - 1 : m_nPos + 1);
  m_bDragging = FALSE;
  m_bMoved = TRUE;
}

void CBitmapSlider::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bEnable) return;
  SetCapture();
  SetFocus();
  m_bDragging = TRUE;
  const int along = m_bVertical ? point.y : point.x;
  const int half = (m_bVertical ? m_nThumbHeight : m_nThumbWidth) / 2;
  const int d = along - PositionToPixel(m_nPos);
  // The distance from the thumb's centre counts only within half a thumb. With the centre at 60
  // and a half of 6, a press at 64 keeps 4, while one at 80 gives 0. It must be set before
  // StepTowardClick, which uses it through TargetPixel.
  m_nGrabOffset = std::abs(d) <= half ? d : 0;
  StepTowardClick(point);
  SetTimer(kMoveTimer, kMoveTimerMs);
  RedrawNow();
  CStatic::OnLButtonDown(nFlags, point);
}

void CBitmapSlider::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bDragging && m_bEnable) {
    const int target = TargetPixel(point);
    if (PixelToPosition(m_nPos) <= 0) {
      SetRawPos(PixelToPosition(target));
      m_bMoved = TRUE;
    }
    // Pixels are compared rather than positions, so a move that leaves the thumb's target where it
    // is changes nothing.
    if (PositionToPixel(m_nPos) != target) {
      SetRawPos(PixelToPosition(target));
      m_bMoved = TRUE;
    }
    // While dragging, the parent hears of the slider through the timer and gets no
    // WM_CTRL_MOUSEMOVE.
    CStatic::OnMouseMove(nFlags, point);
    return;
  }
  if (m_bMoveNotify && point != m_ptLastMove) {
    m_ptLastMove = point;
    ::SendMessageW(::GetParent(m_hWnd), WM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
  }
}

void CBitmapSlider::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kMoveTimer) return;
  // Gathers moves: however many mouse messages arrive between two ticks, the parent gets one
  // message with the current position.
  if (m_bMoved) {
    PostToParent(WM_SLIDER_MOVING);
    m_bMoved = FALSE;
  }
}

void CBitmapSlider::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bEnable) return;
  ::ReleaseCapture();
  m_bDragging = FALSE;
  RedrawNow();
  // Posted on release even if the thumb never moved, so the parent can treat it as the end of the
  // action.
  PostToParent(WM_SLIDER_MOVED);
  // Killing a timer does not remove a timer message already queued. Clearing the flag keeps such a
  // late one from posting WM_SLIDER_MOVING after the final WM_SLIDER_MOVED.
  m_bMoved = FALSE;
  KillTimer(kMoveTimer);
  CStatic::OnLButtonUp(nFlags, point);
}

UINT CBitmapSlider::OnGetDlgCode() {
  // With Tab held down the default answer applies, which leaves focus changes to the dialog.
  // Otherwise the slider claims the arrow keys, which the dialog would use to move between
  // controls.
  if (::GetKeyState(VK_TAB) < 0) return static_cast<UINT>(Default());
  return DLGC_WANTARROWS;
}

void CBitmapSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_bEnable) return;
  int next = 0;
  // Keys that SliderKeyStep does not accept leave the position alone and send nothing. The base
  // class sees every key either way.
  if (SliderKeyStep(nChar, m_nPos, m_nPage, m_nMin, m_nMax, next)) {
    SetRawPos(next);
    PostToParent(WM_SLIDER_MOVED);
  }
  CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CBitmapSlider::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // A step of 0 leaves the position unchanged, yet the parent is still notified below.
  if (int step = SliderWheelStep(zDelta, m_bVertical != 0)) SetRawPos(m_nPos + step);
  PostToParent(WM_SLIDER_MOVED);
  return CStatic::OnMouseWheel(nFlags, zDelta, pt);
}

void CBitmapSlider::OnSetFocus(CWnd *pOldWnd) {
  CStatic::OnSetFocus(pOldWnd);
  HighlightLinkedEdit(TRUE);
  m_bActive = TRUE;
  // Sent although the position has not changed, so the parent learns the current value of the
  // slider that just got the focus.
  PostToParent(WM_SLIDER_MOVING);
  RedrawNow();
}

void CBitmapSlider::OnKillFocus(CWnd *pNewWnd) {
  CStatic::OnKillFocus(pNewWnd);
  m_bActive = FALSE;
  HighlightLinkedEdit(FALSE);
  RedrawNow();
}

LRESULT CBitmapSlider::OnActivateSlider(WPARAM, LPARAM) {
  SetFocus();
  // Set here as well because SetFocus sends no focus message when the slider already has the
  // focus, and SetActive may have cleared the flag meanwhile.
  m_bActive = TRUE;
  RedrawNow();
  return 0;
}

BOOL CBitmapSlider::OnSetCursor(CWnd *, UINT, UINT) {
  ::SetCursor(m_hCursor ? m_hCursor : ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  return TRUE;
}

void CBitmapSlider::OnDestroy() {
  for (CBitmap *b : {&m_bmThumb, &m_bmThumbMask, &m_bmThumbActive, &m_bmThumbActiveMask, &m_bmThumbBg, &m_bmChannel,
                     &m_bmChannelMask, &m_bmChannelActive, &m_bmChannelActiveMask})
    b->DeleteObject();
  CStatic::OnDestroy();
}
