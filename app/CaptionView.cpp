/*
 * Shows a form with two skin buttons over a painted background and passes each click to the main
 * window as a WM_COMMAND, or drops it when there is no main window. The numbering crosses: the
 * first button sends mode 2, the second mode 1.
 */
#include "app/CaptionView.h"

#include "app/MainFrame.h"
#include "controls/PaintSkinBitmap.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "framework/win/WinApp.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CCaptionView, CFormView)

BEGIN_MESSAGE_MAP(CCaptionView, CFormView)
  ON_BN_CLICKED(IDC_CAPTION_SECOND, OnSecondButton)
  ON_BN_CLICKED(IDC_CAPTION_FIRST, OnFirstButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CCaptionView::DoDataExchange(CDataExchange *pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CAPTION_FIRST, m_btnFirst);
  DDX_Control(pDX, IDC_CAPTION_SECOND, m_btnSecond);
}

void CCaptionView::OnSecondButton() {
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->SendMessage(WM_COMMAND, ID_EDITOR_MODE_1);
}

void CCaptionView::OnFirstButton() {
  if (CWnd *pMain = AfxGetMainWnd())
    pMain->SendMessage(WM_COMMAND, ID_EDITOR_MODE_2);
}

void CCaptionView::OnPaint() {
  // The paint DC validates the update region; without it WM_PAINT would keep coming.
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack);
}
