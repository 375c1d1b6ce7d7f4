// The output page in the view: created in the page container, given the data and the
// view, refreshed with every page, and shown or hidden in one place.
#include "app/MVR512View.h"

void CMVR512View::CreateOutputPage(const CRect &rc) {
  m_OutputPage.Create(COutputDlg::IDD, &m_tabPages);
  m_OutputPage.SetOutputData(m_pKtvData);
  m_OutputPage.MoveWindow(&rc);
}

void CMVR512View::InitOutputPage() {
  m_OutputPage.m_pView = this;
  m_OutputPage.SetOutputData(m_pKtvData);
  m_OutputPage.ShowPage(SW_HIDE);
  m_OutputPage.RefreshPage();
}

BOOL CMVR512View::RefreshOutputPage() {
  return m_OutputPage.GetSafeHwnd() ? m_OutputPage.RefreshPage() : TRUE;
}

void CMVR512View::ShowOutputPage(BOOL bShow) {
  if (m_OutputPage.GetSafeHwnd())
    m_OutputPage.ShowPage(bShow ? SW_SHOW : SW_HIDE);
}
