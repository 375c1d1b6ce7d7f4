/*
 * Strips the MDI child of its borders in two stages: PreCreateWindow edits the styles, position
 * and size before the window exists, and OnCreate removes the caption from the created window.
 */
#include "app/ChildFrame.h"

#include "app/ViewLayout.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCTW &cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs))
    return FALSE;
  cs.style &= ~(WS_SYSMENU | WS_BORDER | WS_THICKFRAME);
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  cs.x = 0;
  cs.y = 0;
  cs.cx = MAIN_FRAME_CX;
  cs.cy = MAIN_FRAME_CY;
  return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A result of -1 makes Windows abandon the creation, so a base failure is passed on.
  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  ModifyStyle(WS_CAPTION, 0);
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
  // The frame is recomputed even when the styles were already gone before creation.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return 0;
}
