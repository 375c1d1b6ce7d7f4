/*
 * Shows at most one centred, borderless splash window and removes it after a time or on input.
 * ShowFromFile creates it and starts the timer; OnTimer and FilterAppMessage both end in Close.
 * Destroying the window leads to PostNcDestroy, which deletes the object, and the destructor
 * clears the shared g_pSplashWnd pointer. SetEnabled must come before ShowFromFile, and keys and
 * clicks count only if the message loop calls FilterAppMessage.
 */
#include "controls/SplashWnd.h"

#include "controls/PaintSkinBitmap.h"
#include "framework/TextConv.h"
#include "framework/win/PaintDC.h"

namespace {
CSplashWnd *g_pSplashWnd = nullptr;
// FALSE at start, so ShowFromFile refuses until SetEnabled turns it on.
BOOL g_bSplashEnabled = FALSE;
const UINT_PTR kCloseTimer = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd() {
  if (g_pSplashWnd == this) g_pSplashWnd = nullptr;
}

void CSplashWnd::SetEnabled(BOOL bEnable) { g_bSplashEnabled = bEnable; }

CSplashWnd *CSplashWnd::GetInstance() { return g_pSplashWnd; }

HBITMAP CSplashWnd::LoadDib(const char *lpszFile) {
  // Zero width and height without LR_DEFAULTSIZE keep the file's own size. The caller owns the
  // handle, which is null on failure.
  return static_cast<HBITMAP>(::LoadImageW(nullptr, Utf8ToWide(lpszFile).c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

BOOL CSplashWnd::ShowFromFile(UINT nElapseMs, const char *lpszBitmapFile, CWnd *pParent) {
  if (nElapseMs == 0 || !g_bSplashEnabled || g_pSplashWnd || !lpszBitmapFile || !*lpszBitmapFile) return FALSE;
  HBITMAP bmp = LoadDib(lpszBitmapFile);
  if (!bmp) return FALSE;
  CSplashWnd *wnd = new CSplashWnd;
  g_pSplashWnd = wnd;
  wnd->m_bitmap.Attach(bmp);
  BITMAP bm{};
  wnd->m_bitmap.GetBitmap(&bm);
  const char *cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
  // Centres on the primary screen: a bitmap 400 wide on a screen 1920 wide starts at x = 760.
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - bm.bmWidth) / 2, y = (::GetSystemMetrics(SM_CYSCREEN) - bm.bmHeight) / 2;
  // Owned by the parent's window, not a child of it.
  if (!wnd->CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, CRect(x, y, x + bm.bmWidth, y + bm.bmHeight), nullptr, 0)) {
    ::OutputDebugStringA("Failed to create splash screen.\n");
    delete wnd;
    return FALSE;
  }
  if (pParent && pParent->m_hWnd) ::SetWindowLongPtrW(wnd->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pParent->m_hWnd));
  // Paints at once, since start-up code may not reach its message loop for a while.
  wnd->UpdateWindow();
  wnd->SetTimer(kCloseTimer, nElapseMs);
  return TRUE;
}

void CSplashWnd::LoadBitmapFile(const CString &strFile) {
  if (!g_pSplashWnd) return;
  // The new file is loaded before the old bitmap goes, so a failed load leaves the present
  // picture. The window keeps its first size.
  HBITMAP bmp = LoadDib(strFile.GetString());
  if (!bmp) return;
  g_pSplashWnd->m_bitmap.DeleteObject();
  g_pSplashWnd->m_bitmap.Attach(bmp);
  g_pSplashWnd->Invalidate(FALSE);
}

// TRUE means the message is used up: the key or click that closes the splash should go no further.
// The target window is not checked, so input for other windows counts too.
BOOL CSplashWnd::FilterAppMessage(MSG *pMsg) {
  if (!g_pSplashWnd) return FALSE;
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      Close();
      return TRUE;
    default:
      return FALSE;
  }
}

void CSplashWnd::Close() {
  if (!g_pSplashWnd) return;
  // This ends in PostNcDestroy and frees the object, so it must not be touched afterwards.
  g_pSplashWnd->DestroyWindow();
  HWND main = ::GetActiveWindow();
  if (main) ::UpdateWindow(main);
}

// Runs after the window's last message; the object must therefore come from new.
void CSplashWnd::PostNcDestroy() { delete this; }

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bitmap);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kCloseTimer) Close();
}
