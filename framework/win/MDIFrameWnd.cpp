#include "framework/win/MDIFrameWnd.h"

#include "framework/win/MDIChildWnd.h"
#include "framework/win/MultiDocTemplate.h"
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

void CMDIFrameWnd::OnClose() {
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
