/*
 * Creates a child frame and, while its window is being created, the view inside it. LoadFrame
 * passes the context through CreateEx to OnCreate, which builds the view from the class named
 * there; OnSize then keeps it at the client size. The object deletes itself once its window is
 * gone, so it must come from new.
 */
#include "framework/win/MDIChildWnd.h"

#include "framework/win/CreateContext.h"
#include "framework/win/FormView.h"
#include "framework/RuntimeClass.h"
#include "framework/win/MDIFrameWnd.h"

IMPLEMENT_DYNAMIC(CMDIChildWnd, CWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT /*nIDResource*/, DWORD dwDefaultStyle, CMDIFrameWnd *pParentWnd,
                             CCreateContext *pContext) {
  m_pFrame = pParentWnd;
  CRect rc;
  pParentWnd->GetClientRect(&rc);
  if (!CreateEx(0, nullptr, "", dwDefaultStyle | WS_CHILD | WS_CLIPCHILDREN, rc, pParentWnd, 0xE900, pContext))
    return FALSE;
  // Reached only after the window and its view exist.
  pParentWnd->SetActiveChild(this);
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The default handling comes first; -1 from here stops the creation, and CreateEx fails.
  if (Default() == -1)
    return -1;
  auto *pContext = static_cast<CCreateContext *>(lpCreateStruct->lpCreateParams);
  if (pContext && pContext->m_pNewViewClass) {
    // The cast gives null for a class not derived from CFormView, which ends the creation below.
    m_pView = dynamic_cast<CFormView *>(pContext->m_pNewViewClass->CreateObject());
    if (!m_pView || !m_pView->CreateView(this, pContext->m_pCurrentDoc)) {
      delete m_pView;
      m_pView = nullptr;
      return -1;
    }
  }
  return 0;
}

void CMDIChildWnd::MDIMaximize() {
  // Set before RecalcLayout, so that the layout already sees the new state.
  m_bMaximized = TRUE;
  ShowWindow(SW_SHOW);
  if (m_pFrame)
    m_pFrame->RecalcLayout();
}

void CMDIChildWnd::OnSize(UINT, int cx, int cy) {
  Default();
  // A frame made without a view class has no view to move.
  if (m_pView && m_pView->GetSafeHwnd())
    m_pView->MoveWindow(0, 0, cx, cy);
}

void CMDIChildWnd::OnClose() {
  DestroyWindow();
}
