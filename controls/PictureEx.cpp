/*
 * Loads a picture from a file, a resource or a memory block and shows it from an off-screen
 * bitmap, with a thread of its own for an animated GIF. The file and resource loaders copy their
 * bytes into a block for Load(HGLOBAL), which fills m_pPicture or m_arrFrames and then prepares
 * the surface. Draw renders the single picture or starts the thread; OnPaint only copies the
 * surface to the window. Both threads use that surface, so access to it goes through m_csSurface.
 * StopAnimation has to end the thread before frames or surfaces are freed.
 */
#include "controls/PictureEx.h"

#include "controls/logic/GifWalker.h"
#include "framework/TextConv.h"
#include "framework/WaitLimit.h"
#include "framework/win/Bitmap.h"
#include "framework/win/PaintDC.h"
#include "framework/win/ResourceBytes.h"

#include <process.h>

#include <string>

namespace {
const DWORD kStopWaitMs = 5000;
// A HIMETRIC unit is 0.01 mm, and an inch is 25.4 mm.
const LONG kHimetricPerInch = 2540;

void Trace(const char *text) { ::OutputDebugStringA(text); }

// The picture loader over a stream on a global block; with bDeleteOnRelease the block
// is the loader's to free, whatever the outcome.
IPicture *LoadPictureFromGlobal(HGLOBAL hGlobal, DWORD dwSize, BOOL bDeleteOnRelease) {
  IStream *pStream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(hGlobal, bDeleteOnRelease, &pStream)) || !pStream) {
    if (bDeleteOnRelease) ::GlobalFree(hGlobal);  // the block was handed over either way
    return nullptr;
  }
  IPicture *pPicture = nullptr;
  HRESULT hr = ::OleLoadPicture(pStream, static_cast<LONG>(dwSize), FALSE, IID_IPicture,
                                reinterpret_cast<void **>(&pPicture));
  pStream->Release();
  return SUCCEEDED(hr) ? pPicture : nullptr;
}

// A one-frame GIF cut out of a file, through a block that its stream frees.
IPicture *LoadFrame(const std::vector<BYTE> &bytes) {
  HGLOBAL hFrame = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  void *p = hFrame ? ::GlobalLock(hFrame) : nullptr;
  if (!p) {
    // Empty input ends here too, as a movable block of zero bytes cannot be locked.
    if (hFrame) ::GlobalFree(hFrame);
    return nullptr;
  }
  memcpy(p, bytes.data(), bytes.size());
  ::GlobalUnlock(hFrame);
  return LoadPictureFromGlobal(hFrame, static_cast<DWORD>(bytes.size()), TRUE);
}

SIZE HimetricSize(IPicture *p) {
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  p->get_Width(&w);
  p->get_Height(&h);
  return SIZE{w, h};
}
}  // namespace

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureEx::CPictureEx() {
  ::InitializeCriticalSection(&m_csSurface);
  // A manual-reset event: once set it stays set until StopAnimation resets it, so a thread that
  // reaches its wait late still sees it.
  m_hExitEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CPictureEx::~CPictureEx() {
  // Comes first, because stopping the thread and freeing the surfaces need the event and the
  // critical section.
  UnLoad();
  if (m_hExitEvent) ::CloseHandle(m_hExitEvent);
  ::DeleteCriticalSection(&m_csSurface);
}

BOOL CPictureEx::Load(const char *lpszFileName) {
  std::wstring path = Utf8ToWide(lpszFileName ? lpszFileName : "");
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Trace("Load (file): Error opening file\n");
    return FALSE;
  }
  const DWORD size = ::GetFileSize(file, nullptr);
  // An empty file still gets one byte, so that the lock below succeeds and the picture loader
  // decides on the content.
  HGLOBAL hGlobal = size != INVALID_FILE_SIZE ? ::GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size ? size : 1) : nullptr;
  if (!hGlobal) {
    Trace("Load (file): Error allocating memory\n");
    ::CloseHandle(file);
    return FALSE;
  }
  void *pData = ::GlobalLock(hGlobal);
  if (!pData) {
    Trace("Load (file): Error locking memory\n");
    ::GlobalFree(hGlobal);
    ::CloseHandle(file);
    return FALSE;
  }
  DWORD read = 0;
  // A short read counts as a failure, so a partly filled block is never decoded.
  const BOOL ok = ::ReadFile(file, pData, size, &read, nullptr) && read == size;
  ::GlobalUnlock(hGlobal);
  ::CloseHandle(file);
  if (!ok) {
    Trace("Load (file): An exception occured while reading the file\n");
    ::GlobalFree(hGlobal);
    return FALSE;
  }
  // Load only borrows the block: the stream over it does not free it and GIF frames are copied
  // out, so it is freed here on success and failure alike.
  const BOOL result = Load(hGlobal, size);
  ::GlobalFree(hGlobal);
  return result;
}

// The resource is copied because the loader works on a global block and the resource bytes are
// read-only.
BOOL CPictureEx::Load(const char *lpszResName, const char *lpszResType) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  std::wstring name = Utf8ToWide(lpszResName ? lpszResName : ""), type = Utf8ToWide(lpszResType ? lpszResType : "");
  DWORD size = 0;
  const void *pRes = ResourceBytes(module, name.c_str(), type.c_str(), &size);
  if (!pRes) {
    Trace("Load (resource): Error loading resource\n");
    return FALSE;
  }
  HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size ? size : 1);
  if (!hGlobal) {
    Trace("Load (resource): Error allocating memory\n");
    return FALSE;
  }
  void *pData = ::GlobalLock(hGlobal);
  if (!pData) {
    Trace("Load (resource): Error locking memory\n");
    ::GlobalFree(hGlobal);
    return FALSE;
  }
  memcpy(pData, pRes, size);
  ::GlobalUnlock(hGlobal);
  const BOOL result = Load(hGlobal, size);
  ::GlobalFree(hGlobal);
  return result;
}

BOOL CPictureEx::Load(HGLOBAL hGlobal, DWORD dwSize) {
  // The former picture goes before the new one is tried, so a failed load leaves the control
  // empty.
  UnLoad();
  const BYTE *pData = hGlobal ? static_cast<const BYTE *>(::GlobalLock(hGlobal)) : nullptr;
  if (!pData) {
    Trace("Load: Error locking memory\n");
    return FALSE;
  }
  // Never trust the caller's size beyond the block itself.
  const SIZE_T blockSize = ::GlobalSize(hGlobal);
  if (dwSize > blockSize) dwSize = static_cast<DWORD>(blockSize);
  m_nDataSize = dwSize;
  BOOL ok;
  if (CGifWalker(pData, dwSize).IsGif()) {
    // LoadGif takes over the lock and releases it on each of its paths; the other branch unlocks
    // before the stream is made.
    ok = LoadGif(pData, dwSize, hGlobal);
  } else {
    ::GlobalUnlock(hGlobal);
    ok = LoadSingle(hGlobal, dwSize, TRUE);
  }
  if (ok) ok = PrepareSurface(m_nPictureWidth, m_nPictureHeight);
  if (!ok) UnLoad();
  return ok;
}

BOOL CPictureEx::LoadSingle(HGLOBAL hGlobal, DWORD dwSize, BOOL bTakeSize) {
  m_pPicture = LoadPictureFromGlobal(hGlobal, dwSize, FALSE);
  if (!m_pPicture) return FALSE;
  if (bTakeSize) {
    const SIZE hm = HimetricSize(m_pPicture);
    HDC dc = ::GetDC(m_hWnd);
    // HIMETRIC to pixels: a width of 1270 at 96 dpi gives 1270 * 96 / 2540 = 48.
    m_nPictureWidth = ::MulDiv(hm.cx, ::GetDeviceCaps(dc, LOGPIXELSX), kHimetricPerInch);
    m_nPictureHeight = ::MulDiv(hm.cy, ::GetDeviceCaps(dc, LOGPIXELSY), kHimetricPerInch);
    ::ReleaseDC(m_hWnd, dc);
  }
  return TRUE;
}

// The size comes from the GIF header, in pixels. A file with one frame becomes m_pPicture and is
// drawn like any still picture; with more, each frame becomes a small GIF of its own in
// m_arrFrames. The result is FALSE when no frame could be loaded.
BOOL CPictureEx::LoadGif(const BYTE *pData, DWORD dwSize, HGLOBAL hGlobal) {
  CGifWalker walker(pData, dwSize);
  m_bIsGif = TRUE;
  m_nGlobalCTSize = walker.GetColorTableSize();
  m_nPictureWidth = walker.GetWidth();
  m_nPictureHeight = walker.GetHeight();
  const int count = walker.CountFrames();  // 0 without a complete header and colour table
  std::vector<BYTE> bytes;
  GIF_FRAME_INFO info{};
  if (count <= 1) {
    // One frame: the whole file; when what follows it is broken, the frame cut out alone.
    const BOOL cut = count == 1 && walker.ExtractNextFrame(bytes, info);
    ::GlobalUnlock(hGlobal);
    if (count != 1) return FALSE;
    if (LoadSingle(hGlobal, dwSize, FALSE)) return TRUE;
    m_pPicture = cut ? LoadFrame(bytes) : nullptr;
    return m_pPicture != nullptr;
  }
  while (walker.ExtractNextFrame(bytes, info)) {
    IPicture *pPicture = LoadFrame(bytes);
    if (!pPicture) continue;  // a frame the loader refuses is left out
    // A plain-text frame carries no size: it covers the picture.
    const SIZE size = info.cx > 0 && info.cy > 0 ? SIZE{info.cx, info.cy} : SIZE{m_nPictureWidth, m_nPictureHeight};
    m_arrFrames.push_back(GIF_FRAME{pPicture, size, POINT{info.x, info.y}, info.nDelay, info.nDisposal});
  }
  ::GlobalUnlock(hGlobal);
  return !m_arrFrames.empty();
}

// Resizes the control to the picture and makes the memory DC and bitmap that everything is drawn
// on. Load has called UnLoad before, so no older surface is overwritten. m_bIsInitialized is set
// last and is what Draw and SetBackColor check.
BOOL CPictureEx::PrepareSurface(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return FALSE;
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return FALSE;
  m_hMemDC = ::CreateCompatibleDC(dc);
  m_hBitmap = m_hMemDC ? CBitmap::CreateCompatibleHandle(dc, cx, cy) : nullptr;
  ::ReleaseDC(m_hWnd, dc);
  if (!m_hBitmap) {
    DeleteSurfaces();
    return FALSE;
  }
  // The DC's first bitmap is kept, since DeleteSurfaces has to select it again before m_hBitmap
  // can be deleted.
  m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_hMemDC, m_hBitmap));
  m_clrBackground = ::GetSysColor(COLOR_BTNFACE);
  RECT r{0, 0, cx, cy};
  ::FillRect(m_hMemDC, &r, ::GetSysColorBrush(COLOR_MENU));
  m_bIsInitialized = TRUE;
  return TRUE;
}

void CPictureEx::DeleteSurfaces() {
  ::EnterCriticalSection(&m_csSurface);
  // The saved patch still exists when the thread was stopped between ShowFrame and DisposeFrame.
  if (m_hDispMemDC) {
    ::SelectObject(m_hDispMemDC, m_hDispOldBM);
    ::DeleteObject(m_hDispMemBM);
    ::DeleteDC(m_hDispMemDC);
    m_hDispMemDC = nullptr;
    m_hDispMemBM = m_hDispOldBM = nullptr;
  }
  if (m_hMemDC) {
    if (m_hOldBitmap) ::SelectObject(m_hMemDC, m_hOldBitmap);
    ::DeleteDC(m_hMemDC);
    m_hMemDC = nullptr;
  }
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = m_hOldBitmap = nullptr;
  m_bIsInitialized = FALSE;
  ::LeaveCriticalSection(&m_csSurface);
}

// Wipes the whole surface, including a picture already drawn on it. Call it after Load, which sets
// the colour anew, and before Draw.
void CPictureEx::SetBackColor(COLORREF clr) {
  m_clrBackground = clr;
  if (m_bIsInitialized) FillSurface(0, 0, m_nPictureWidth, m_nPictureHeight, clr);
}

void CPictureEx::FillSurface(int x, int y, int cx, int cy, COLORREF clr) {
  ::EnterCriticalSection(&m_csSurface);
  if (m_hMemDC) {
    HBRUSH brush = ::CreateSolidBrush(clr);
    RECT r{x, y, x + cx, y + cy};
    ::FillRect(m_hMemDC, &r, brush);
    ::DeleteObject(brush);
  }
  ::LeaveCriticalSection(&m_csSurface);
}

BOOL CPictureEx::RenderPicture(IPicture *pPicture, int x, int y, int cx, int cy) {
  const SIZE hm = HimetricSize(pPicture);
  ::EnterCriticalSection(&m_csSurface);
  // The source starts at hm.cy with a negative height because HIMETRIC runs upwards; without this
  // the picture would be upside down. m_hMemDC is tested inside the lock, as DeleteSurfaces clears
  // it there.
  const BOOL ok = m_hMemDC && SUCCEEDED(pPicture->Render(m_hMemDC, x, y, cx, cy, 0, hm.cy, hm.cx, -hm.cy, nullptr));
  ::LeaveCriticalSection(&m_csSurface);
  return ok;
}

// TRUE means that a still picture was rendered; for an animation the result is FALSE even when its
// thread has started.
BOOL CPictureEx::Draw() {
  if (!m_bIsInitialized) {
    Trace("Call one of the CPictureEx::Load() member functions before calling Draw()\n");
    return FALSE;
  }
  if (IsAnimated()) {
    if (m_hThread) return FALSE;  // one animation thread per control
    unsigned id = 0;
    // Created suspended, so m_hThread is stored before the thread's code runs. StopAnimation waits
    // for this handle and closes it.
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, AnimationThreadProc, this, CREATE_SUSPENDED, &id));
    if (!m_hThread)
      Trace("Draw: Couldn't start a GIF animation thread\n");
    else
      ::ResumeThread(m_hThread);
    return FALSE;
  }
  if (!m_pPicture || !RenderPicture(m_pPicture, 0, 0, m_nPictureWidth, m_nPictureHeight)) return FALSE;
  InvalidateRect(nullptr, FALSE);
  return TRUE;
}

unsigned __stdcall CPictureEx::AnimationThreadProc(void *pParam) {
  CPictureEx *self = static_cast<CPictureEx *>(pParam);
  self->m_bIsPlaying = TRUE;
  self->AnimationLoop();
  self->m_bIsPlaying = FALSE;
  return 0;
}

void CPictureEx::ShowFrame(const GIF_FRAME &f) {
  // Disposal 3 restores what was there before the frame, so that area is saved before the frame is
  // rendered over it.
  if (f.nDisposal == 3) {
    ::EnterCriticalSection(&m_csSurface);
    m_hDispMemDC = ::CreateCompatibleDC(m_hMemDC);
    m_hDispMemBM = CBitmap::CreateCompatibleHandle(m_hMemDC, f.frameSize.cx, f.frameSize.cy);
    m_hDispOldBM = static_cast<HBITMAP>(::SelectObject(m_hDispMemDC, m_hDispMemBM));
    ::BitBlt(m_hDispMemDC, 0, 0, f.frameSize.cx, f.frameSize.cy, m_hMemDC, f.frameOffset.x, f.frameOffset.y, SRCCOPY);
    ::LeaveCriticalSection(&m_csSurface);
  }
  if (RenderPicture(f.pPicture, f.frameOffset.x, f.frameOffset.y, f.frameSize.cx, f.frameSize.cy))
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Clears up after a shown frame: 2 fills its area with the background colour, 3 copies the saved
// patch back and frees it, and other values leave the frame as the base for the next one.
void CPictureEx::DisposeFrame(const GIF_FRAME &f) {
  if (f.nDisposal == 2) {
    FillSurface(f.frameOffset.x, f.frameOffset.y, f.frameSize.cx, f.frameSize.cy, m_clrBackground);
  } else if (f.nDisposal == 3 && m_hDispMemDC) {
    ::EnterCriticalSection(&m_csSurface);
    ::BitBlt(m_hMemDC, f.frameOffset.x, f.frameOffset.y, f.frameSize.cx, f.frameSize.cy, m_hDispMemDC, 0, 0, SRCCOPY);
    ::SelectObject(m_hDispMemDC, m_hDispOldBM);
    ::DeleteObject(m_hDispMemBM);
    ::DeleteDC(m_hDispMemDC);
    m_hDispMemDC = nullptr;
    m_hDispMemBM = m_hDispOldBM = nullptr;
    ::LeaveCriticalSection(&m_csSurface);
  }
}

void CPictureEx::AnimationLoop() {
  // A thread stopped during a frame's wait leaves that frame on the surface and m_nCurrFrame on
  // it; it is disposed of here and then shown again.
  DisposeFrame(m_arrFrames[m_nCurrFrame]);
  while (!m_bExitThread) {
    const GIF_FRAME &f = m_arrFrames[m_nCurrFrame];
    if (f.pPicture) {
      ShowFrame(f);
      if (m_bExitThread) break;
      // Delays are in hundredths of a second: 7 gives 70 ms, while 0 to 4 give 100 ms. The wait is
      // on the exit event, so StopAnimation cuts it short.
      const DWORD wait = f.nDelay < 5 ? 100 : f.nDelay * 10;
      ::WaitForSingleObject(m_hExitEvent, wait);
      if (m_bExitThread) break;
      DisposeFrame(f);
    }
    m_nCurrFrame = m_nCurrFrame + 1;
    // After the last frame the surface is cleared, so that the next pass does not build on the
    // remains of this one.
    if (m_nCurrFrame >= m_arrFrames.size()) {
      m_nCurrFrame = 0;
      FillSurface(0, 0, m_nPictureWidth, m_nPictureHeight, m_clrBackground);
    }
  }
}

void CPictureEx::StopAnimation() {
  m_bIsPlaying = FALSE;
  // The flag is set before the event, because the thread tests it as soon as the event wakes it.
  m_bExitThread = TRUE;
  if (m_hExitEvent) ::SetEvent(m_hExitEvent);
  if (m_hThread) {
    // The frames and the surface go only after the thread has ended: past the limit it is
    // logged and still waited for, as freeing them under a running thread would crash.
    if (::WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_TIMEOUT) {
      CWaitLimit::Hit("the animation's thread to end", kStopWaitMs);
      ::WaitForSingleObject(m_hThread, INFINITE);
    }
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  // Event and flag are reset only after the thread has ended, so that a later Draw can start a new
  // one.
  if (m_hExitEvent) ::ResetEvent(m_hExitEvent);
  m_bExitThread = FALSE;
}

// Returns the control to its empty state and may be called when nothing is loaded. The thread is
// stopped first, since it reads m_arrFrames and draws on the surface.
void CPictureEx::UnLoad() {
  StopAnimation();
  if (m_pPicture) m_pPicture->Release();
  m_pPicture = nullptr;
  for (GIF_FRAME &f : m_arrFrames)
    if (f.pPicture) f.pPicture->Release();
  m_arrFrames.clear();
  DeleteSurfaces();
  m_nPictureWidth = m_nPictureHeight = 0;
  m_clrBackground = RGB(255, 255, 255);
  m_nCurrFrame = 0;
  m_nDataSize = m_nGlobalCTSize = 0;
  m_bIsGif = FALSE;
}

void CPictureEx::OnPaint() {
  // Made even when there is no surface: it validates the window, which would otherwise keep
  // getting paint messages.
  CPaintDC dc(this);
  ::EnterCriticalSection(&m_csSurface);
  if (m_hMemDC) {
    ::SetStretchBltMode(dc.m_hDC, COLORONCOLOR);
    ::StretchBlt(dc.m_hDC, 0, 0, m_PaintRect.right - m_PaintRect.left, m_PaintRect.bottom - m_PaintRect.top, m_hMemDC,
                 0, 0, m_nPictureWidth, m_nPictureHeight, SRCCOPY);
  }
  ::LeaveCriticalSection(&m_csSurface);
}

void CPictureEx::OnDestroy() {
  // The thread invalidates m_hWnd, so it ends before the window does. Frames and surface stay
  // until UnLoad.
  StopAnimation();
  Default();
}
