/*
 * Turns a dialog template into a child window of a frame and can fit that frame around it.
 * CreateView has to succeed before ResizeParentToFit, which measures the form's real window.
 */
#include "framework/win/FormView.h"

IMPLEMENT_DYNAMIC(CFormView, CDialog)

BEGIN_MESSAGE_MAP(CFormView, CDialog)
END_MESSAGE_MAP()

BOOL CFormView::CreateView(CWnd *pFrame, CDocument *pDoc) {
  // Set before the window exists, so that handlers running during creation already find the
  // document.
  m_pDocument = pDoc;
  if (!Create(m_nIDTemplate, pFrame))
    return FALSE;
  ModifyStyle(WS_BORDER | WS_THICKFRAME | WS_CAPTION, WS_CHILD | WS_CLIPCHILDREN);
  // SWP_FRAMECHANGED has the window work out its borders again after the style changes.
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CFormView::ResizeParentToFit(BOOL bShrinkOnly) {
  CWnd *pFrame = GetParent();
  if (!pFrame)
    return;
  CRect rcForm, rcFrame;
  GetWindowRect(&rcForm);
  pFrame->GetClientRect(&rcFrame);
  int cx = rcForm.Width(), cy = rcForm.Height();
  if (bShrinkOnly) {
    cx = cx < rcFrame.Width() ? cx : rcFrame.Width();
    cy = cy < rcFrame.Height() ? cy : rcFrame.Height();
  }
  CRect rcOuter;
  pFrame->GetWindowRect(&rcOuter);
  // Outer minus client size is the frame's own border. With an outer width of 816, a client width
  // of 800 and a form 500 wide, the new width is 16 + 500 = 516.
  pFrame->SetWindowPos(nullptr, 0, 0, rcOuter.Width() - rcFrame.Width() + cx, rcOuter.Height() - rcFrame.Height() + cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
