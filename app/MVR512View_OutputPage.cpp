// The output page in the view: created in the page container, given the data and the
// view, refreshed with every page, and shown or hidden in one place.
#include "app/MVR512View.h"

void CMVR512View::CreateOutputPage(const CRect &rc) {
  m_OutputPage.Create(COutputDlg::IDD, &m_tabPages);
  m_OutputPage.SetOutputData(m_pKtvData);
  m_OutputPage.MoveWindow(&rc);
}

// The page shows its data with the first refresh of the whole view, at the end of the
// view's set-up (loading it here too cost a second full load at every start).
void CMVR512View::InitOutputPage() {
  m_OutputPage.m_pView = this;
  m_OutputPage.SetOutputData(m_pKtvData);
  m_OutputPage.ShowPage(SW_HIDE);
}

BOOL CMVR512View::RefreshOutputPage() {
  return m_OutputPage.GetSafeHwnd() ? m_OutputPage.RefreshPage() : TRUE;
}

void CMVR512View::ShowOutputPage(BOOL bShow) {
  if (m_OutputPage.GetSafeHwnd())
    m_OutputPage.ShowPage(bShow ? SW_SHOW : SW_HIDE);
}
