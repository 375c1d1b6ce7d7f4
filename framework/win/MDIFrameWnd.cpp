#include "framework/win/MDIFrameWnd.h"

#include "framework/win/MDIChildWnd.h"
#include "framework/win/MultiDocTemplate.h"
#include "framework/win/Dialog.h"
#include "framework/win/ModalOwner.h"
#include "framework/win/WinApp.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd *pParentWnd, void *pContext) {
  const char *pszTitle = AfxGetApp() && AfxGetApp()->m_pszAppName ? AfxGetApp()->m_pszAppName : "";
  if (!CreateEx(0, nullptr, pszTitle, dwDefaultStyle, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0), pParentWnd, 0,
                pContext))
    return FALSE;
  if (m_menu.LoadMenu(nIDResource))
    SetMenu(&m_menu);
  HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
  if (hIcon)
    SetIcon(hIcon, TRUE);
  return TRUE;
}

void CMDIFrameWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

void CMDIFrameWnd::RecalcLayout() {
  if (!m_pActiveChild || !m_pActiveChild->GetSafeHwnd() || !m_pActiveChild->IsMaximized())
    return;
  CRect rc;
  GetClientRect(&rc);
  m_pActiveChild->MoveWindow(&rc);
}

void CMDIFrameWnd::OnSize(UINT, int, int) {
  Default();
  RecalcLayout();
}

namespace {

// The system's dialogs of this thread owned by the frame, or by a window it owns: each is
// cancelled.
struct SystemBoxes {
  HWND hFrame;
  int nFound;
};

BOOL CALLBACK CancelSystemBox(HWND h, LPARAM lp) {
  SystemBoxes *boxes = reinterpret_cast<SystemBoxes *>(lp);
  wchar_t cls[16] = {};
  ::GetClassNameW(h, cls, 16);
  if (wcscmp(cls, L"#32770") != 0 || !::IsWindowVisible(h) || CWnd::FromHandlePermanent(h))
    return TRUE;
  HWND hOwner = ::GetWindow(h, GW_OWNER);
  if (!hOwner || ::GetAncestor(hOwner, GA_ROOTOWNER) != boxes->hFrame)
    return TRUE;
  // A file dialog hears only a cancel (an OK could take the name in its field); a message
  // box the answer its buttons give for a close.
  ::PostMessageW(h, WM_COMMAND, CModalOwner::CloseCommandOf(h), 0);
  ++boxes->nFound;
  return TRUE;
}

}  // namespace

// A close while a modal box is up (its handler further down the stack) ends the boxes
// first and comes back once they have returned, so no handler runs on in windows that
// are gone.
void CMDIFrameWnd::OnClose() {
  SystemBoxes boxes = {m_hWnd, 0};
  ::EnumThreadWindows(::GetCurrentThreadId(), &CancelSystemBox, reinterpret_cast<LPARAM>(&boxes));
  if (boxes.nFound || CDialog::IsAnyModalRunning()) {
    m_bClosePending = TRUE;
    if (!CDialog::CancelAllModal()) {
      m_bClosePending = FALSE;  // a dialog stays, and what it runs goes on: the window stays too
      return;
    }
    PostMessage(WM_CLOSE, 0, 0);
    return;
  }
  if (m_pTemplate)
    m_pTemplate->CloseAllDocuments();
  DestroyWindow();
}

void CMDIFrameWnd::OnDestroy() {
  Default();
  if (AfxGetApp() && AfxGetApp()->m_pMainWnd == this) {
    AfxGetApp()->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
  }
}
