// The input page and the level and delay page: made by their openers on first use, laid
// over the lower part of the view, loaded from the data set and kept up to date by
// RefreshAll. Both edit the data set and the system block; the change scanner and the
// view's system-item requests carry their changes to the processor.
#include "app/MVR512View.h"

#include "framework/SingleLock.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"

namespace {

const int kPageWidth = 1248;
const int kPageHeight = 652;

// The pages' place: centred in the view, above its bottom edge.
CRect InputPageRect(CWnd *pView) {
  CRect rc;
  pView->GetClientRect(&rc);
  const int x = (rc.Width() - kPageWidth) / 2;
  const int y = rc.Height() - kPageHeight - x;
  return CRect(x, y > 0 ? y : 0, x + kPageWidth, (y > 0 ? y : 0) + kPageHeight);
}

void PlacePage(CWnd *pView, CWnd &page) {
  const CRect rc = InputPageRect(pView);
  page.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW);
  ::BringWindowToTop(page.GetSafeHwnd());
}

}  // namespace

BOOL CMVR512View::OpenInputPage() {
  if (!m_pKtvData)
    return FALSE;
  if (!m_InputPage.GetSafeHwnd()) {
    m_InputPage.m_pView = this;
    if (!m_InputPage.Create(CInPutDlg::IDD, this))
      return FALSE;
    m_InputPage.BindData(m_pKtvData);
  }
  if (m_LevelDelayPage.GetSafeHwnd())
    m_LevelDelayPage.ShowWindow(SW_HIDE);
  m_InputPage.ApplyLanguage();
  m_InputPage.ApplySceneLock();
  m_InputPage.RefreshSource(FALSE);
  PlacePage(this, m_InputPage);
  return TRUE;
}

BOOL CMVR512View::OpenLevelDelayPage() {
  if (!m_pKtvData)
    return FALSE;
  if (!m_LevelDelayPage.GetSafeHwnd()) {
    m_LevelDelayPage.m_pView = this;
    m_LevelDelayPage.m_pData = m_pKtvData;
    if (!m_LevelDelayPage.Create(CLevel_Delay_Dlg::IDD, this))
      return FALSE;
  }
  if (m_InputPage.GetSafeHwnd())
    m_InputPage.ShowWindow(SW_HIDE);
  g_SpeakerGroups.Rebuild();
  m_LevelDelayPage.LoadValues();
  m_LevelDelayPage.ApplyLanguage();
  m_LevelDelayPage.RefreshInputLayout();
  PlacePage(this, m_LevelDelayPage);
  return TRUE;
}

void CMVR512View::CloseInputPages() {
  if (m_InputPage.GetSafeHwnd())
    m_InputPage.ShowWindow(SW_HIDE);
  if (m_LevelDelayPage.GetSafeHwnd())
    m_LevelDelayPage.ShowWindow(SW_HIDE);
}

// New data (a read, a file, a reset): an open page shows them.
void CMVR512View::RefreshOpenInputPages() {
  if (m_InputPage.GetSafeHwnd() && m_InputPage.IsWindowVisible()) {
    m_InputPage.ApplySceneLock();
    m_InputPage.RefreshSource(FALSE);
  }
  if (m_LevelDelayPage.GetSafeHwnd() && m_LevelDelayPage.IsWindowVisible()) {
    m_LevelDelayPage.LoadValues();
    m_LevelDelayPage.RefreshInputLayout();
  }
}
