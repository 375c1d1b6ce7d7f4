/*
 * Polls a window's pixels off the screen, stores them as whole pictures and differences, and
 * searches that store for the earliest picture close to the final one. Watch finds the window,
 * passes each successful Capture to Keep, and takes the settled picture last. The FirstPaint
 * queries replay the store against that picture, so they are useful only after Watch has returned
 * true.
 */
#include "tests/app/PaintWatch.h"

#include "tests/app/EditorProcess.h"

namespace {

const DWORD kCapturePauseMs = 2;
// Narrower windows are no main window of notepad, the program or its floor.
const int kTopMinWidth = 100;

bool SameSize(const RECT &a, const RECT &b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

}  // namespace

double CPaintWatch::SecondsSinceStart() const {
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  return double(Now().QuadPart - m_start.QuadPart) / double(freq.QuadPart);
}

// The window's place on the screen as the screen shows it now, top row first.
bool CPaintWatch::Capture(std::vector<uint32_t> &pixels, RECT &rc) const {
  if (!GetWindowRect(m_hWnd, &rc)) return false;
  const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  if (cx <= 0 || cy <= 0) return false;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = cx;
  // A negative height puts the top row first; 32-bit rows need no padding, so pixel i lies in row
  // i / cx, column i % cx.
  bi.bmiHeader.biHeight = -cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *pBits = nullptr;
  HDC hScreen = GetDC(nullptr);
  HDC hMem = CreateCompatibleDC(hScreen);
  HBITMAP hBmp = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  bool bOk = false;
  if (hMem && hBmp) {
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    bOk = BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY) != FALSE;
    // GDI may batch the copy, so it is flushed before pBits is read directly.
    GdiFlush();
    if (bOk) {
      const uint32_t *p = static_cast<const uint32_t *>(pBits);
      pixels.assign(p, p + static_cast<size_t>(cx) * static_cast<size_t>(cy));
    }
    SelectObject(hMem, hOld);
  }
  if (hBmp) DeleteObject(hBmp);
  if (hMem) DeleteDC(hMem);
  ReleaseDC(nullptr, hScreen);
  return bOk;
}

// A picture is kept only when it differs from the last kept one, as its changes.
void CPaintWatch::Keep(double dSeconds, int nIndex, const RECT &rc, const std::vector<uint32_t> &pixels) {
  Frame f;
  f.dSeconds = dSeconds;
  f.nIndex = nIndex;
  f.rc = rc;
  // Changes are positions in the last kept picture, so they need the same size; a first or resized
  // picture is stored whole.
  if (m_frames.empty() || !SameSize(rc, m_rcLast)) {
    f.bFull = true;
    f.pixels = pixels;
  } else {
    for (size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i] != m_last[i]) f.changes.emplace_back(static_cast<uint32_t>(i), pixels[i]);
    // A window that only moved is still kept, with no changes, because FirstPaintIndex compares
    // the place too.
    if (f.changes.empty() && EqualRect(&rc, &m_rcLast)) return;
  }
  m_frames.push_back(std::move(f));
  m_last = pixels;
  m_rcLast = rc;
}

bool CPaintWatch::Watch(DWORD dwPid, DWORD dwTimeoutMs, DWORD dwSettleMs, const std::function<void(int)> &fnMark) {
  const DWORD dwStart = GetTickCount();
  while (!(m_hWnd = EditorProcess::FindTopWindow(dwPid, kTopMinWidth))) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - dwStart > dwTimeoutMs) return false;
    Sleep(1);
  }
  const DWORD dwShown = GetTickCount();
  std::vector<uint32_t> pixels;
  RECT rc{};
  int nIndex = 0;
  while (GetTickCount() - dwShown < dwSettleMs) {
    if (fnMark) fnMark(nIndex);
    const double dSeconds = SecondsSinceStart();
    if (Capture(pixels, rc)) Keep(dSeconds, nIndex, rc, pixels);
    // Failed captures count too, keeping indexes in step with those given to fnMark.
    ++nIndex;
    Sleep(kCapturePauseMs);
  }
  return Capture(m_settled, m_rcSettled);
}

// The kept pictures are rebuilt one after the other from their changes, counting the
// pixels that equal the settled picture's as they go.
int CPaintWatch::FirstPaintIndex() const {
  const size_t nPixels = m_settled.size();
  std::vector<uint32_t> picture;
  size_t nMatching = 0;
  bool bComparable = false;
  for (const Frame &f : m_frames) {
    if (f.bFull) {
      picture = f.pixels;
      bComparable = SameSize(f.rc, m_rcSettled) && picture.size() == nPixels;
      nMatching = 0;
      for (size_t i = 0; bComparable && i < nPixels; ++i) nMatching += picture[i] == m_settled[i];
    } else {
      for (const auto &c : f.changes) {
        // The old value leaves the count before the new one enters: with 7 settled, 7 to 3
        // subtracts one and 3 to 7 adds one.
        if (bComparable && picture[c.first] == m_settled[c.first]) --nMatching;
        if (bComparable && c.second == m_settled[c.first]) ++nMatching;
        picture[c.first] = c.second;
      }
    }
    // Of 1000 pixels 990 pass (99000 >= 99000) and 989 do not.
    if (bComparable && EqualRect(&f.rc, &m_rcSettled) && nMatching * 100 >= nPixels * MATCH_PERCENT) return f.nIndex;
  }
  return -1;
}

double CPaintWatch::FirstPaintSeconds() const {
  const int nIndex = FirstPaintIndex();
  // Indexes start at 0, so a result of -1 matches no frame and falls through.
  for (const Frame &f : m_frames)
    if (f.nIndex == nIndex) return f.dSeconds;
  return -1;
}
