#include "app/CaptionView.h"

#include "app/MainFrame.h"
#include "controls/PaintSkinBitmap.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "framework/win/WinApp.h"

IMPLEMENT_DYNCREATE(CCaptionView, CFormView)

BEGIN_MESSAGE_MAP(CCaptionView, CFormView)
  ON_BN_CLICKED(1781, OnSecondButton)
  ON_BN_CLICKED(1837, OnFirstButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CCaptionView::DoDataExchange(CDataExchange *pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, 1837, m_btnFirst);
  DDX_Control(pDX, 1781, m_btnSecond);
}

void CCaptionView::OnSecondButton() {
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->SendMessage(WM_COMMAND, CMainFrame::ID_EDITOR_MODE_1);
}

void CCaptionView::OnFirstButton() {
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->SendMessage(WM_COMMAND, CMainFrame::ID_EDITOR_MODE_2);
}

void CCaptionView::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack);
}
