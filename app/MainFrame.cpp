#include "app/MainFrame.h"

#include "app/ViewLayout.h"
#include "app/WindowPlacement.h"
#include "model/DataDefine.h"
#include "model/Globals.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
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

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  (void)lpCreateStruct;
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
