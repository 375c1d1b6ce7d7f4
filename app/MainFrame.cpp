#include "app/MainFrame.h"

#include "app/CaptionView.h"
#include "app/MVR512App.h"
#include "app/ViewLayout.h"
#include "app/WindowPlacement.h"
#include "model/DataDefine.h"
#include "framework/win/MDIChildWnd.h"
#include "framework/win/MultiDocTemplate.h"
#include "framework/win/WinApp.h"
#include "model/Globals.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
  ON_COMMAND(ID_EDITOR_MODE_1, OnEditorMode1)
  ON_COMMAND(ID_EDITOR_MODE_2, OnEditorMode2)
  ON_COMMAND(ID_CAPTION_PAGE, OnCaptionPage)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW &cs) {
  if (!CMDIFrameWnd::PreCreateWindow(cs))
    return FALSE;
  cs.x = 0;
  cs.y = 0;
  cs.cx = MAIN_FRAME_CX;
  cs.cy = MAIN_FRAME_CY;
  cs.style &= ~WS_THICKFRAME;
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1)
    return -1;
  CentreWindow(m_hWnd, nullptr);
  ModifyStyle(WS_CAPTION | WS_BORDER, 0);
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
  // The frame is recomputed even when the styles were already gone before creation.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return 0;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  CMDIFrameWnd::OnSize(nType, cx, cy);
  // No caption: the text shows in the task bar only.
  if ((nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED) && (g_nEditMode == 1 || g_nEditMode == 2))
    SetWindowText(g_strMachineType);
  ApplyWindowRegion();
}

void CMainFrame::ApplyWindowRegion() {
  CRect rc;
  GetWindowRect(&rc);
  rc.OffsetRect(-rc.left, -rc.top);
  rc.DeflateRect(MAIN_FRAME_CUT, MAIN_FRAME_CUT);
  HRGN hRgn = ::CreateRectRgnIndirect(&rc);
  if (!::SetWindowRgn(m_hWnd, hRgn, TRUE))  // on success the system owns the region
    ::DeleteObject(hRgn);
}

// A new display mode moves the window to the corner of the screen; it keeps its size,
// since every page is laid out for exactly this size.
LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM) {
  SetWindowPos(nullptr, 0, 0, MAIN_FRAME_CX, MAIN_FRAME_CY, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  return 1;
}

// The editor modes would open the editor through a template of their own, which the
// program never makes: without it they refuse and leave the window as it is.
void CMainFrame::OnEditorMode1() {
  if (!static_cast<CMVR512App *>(AfxGetApp())->m_pEditorTemplate)
    return;
}

void CMainFrame::OnEditorMode2() {
  if (!static_cast<CMVR512App *>(AfxGetApp())->m_pEditorTemplate)
    return;
}

// The caption page takes the editor's place: the document closes and a new one opens
// with the caption view. Mode and language stay.
void CMainFrame::OnCaptionPage() {
  CMultiDocTemplate *pTemplate = GetDocTemplate();
  if (!pTemplate)
    return;
  pTemplate->CloseAllDocuments();
  SetActiveChild(nullptr);
  if (!pTemplate->OpenDocumentFile(this, nullptr, TRUE, RUNTIME_CLASS(CCaptionView)))
    return;
  if (CMDIChildWnd *pChild = MDIGetActive()) {
    pChild->MDIMaximize();
    pChild->SetForegroundWindow();
  }
  SetWindowText(g_strMachineType);
}
