// The strip's link-group menu (962): open the channel link dialog to start or join a
// group, or take this output out of its group, or dissolve the group. The masks live in
// the output page's strip records; the view's strips keep copies of them.
#include "pages/output/OutRoute_Dlg.h"

#include "pages/output/JoDeSet_Dlg.h"
#include "controls/PageHost.h"
#include "pages/output/OutputDlg.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "pages/output/OutputLinkGlobals.h"
#include "res/resource.h"

void COutRoute_Dlg::OnLinkNewGroup() { OpenLinkDialog(TRUE); }

void COutRoute_Dlg::OnLinkJoinGroup() { OpenLinkDialog(FALSE); }

// The dialog edits a copy of the page's masks; its OK stores them back before it posts
// its notice, which the page may take before DoModal returns.
void COutRoute_Dlg::OpenLinkDialog(BOOL bNewGroup) {
  if (!m_pView || !COutputDlg::ValidOutput(m_nChannel))
    return;
  COutputDlg &page = m_pView->OutputPage();
  int masks[KTV_OUT_COUNT];
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    masks[i] = page.m_PageStrips[i].m_nLinkMask;
  if (bNewGroup)
    masks[m_nChannel] = m_nLinkMask;
  CJoDeSet_Dlg dlg(this);
  dlg.SetOpener(m_nChannel, bNewGroup);
  dlg.SetLinkMasks(masks, &page, [&] {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      page.m_PageStrips[i].m_nLinkMask = masks[i];
    MirrorPageMasks();
  });
  dlg.DoModal();
}

// The view's strips keep copies of the page's masks.
void COutRoute_Dlg::MirrorPageMasks() {
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    m_pView->OutStrip(i).m_nLinkMask = m_pView->OutputPage().m_PageStrips[i].m_nLinkMask;
}

void COutRoute_Dlg::OnLinkLeaveGroup() { ApplyMenuMasks(FALSE); }

void COutRoute_Dlg::OnLinkDissolveGroup() { ApplyMenuMasks(TRUE); }

// Leave: this output alone, the others keep their group without it. Dissolve: every
// member alone. Every member of the twelve outputs follows, so none stays behind in a
// group the others left.
void COutRoute_Dlg::ApplyMenuMasks(BOOL bDissolve) {
  if (!m_pView || !COutputDlg::ValidOutput(m_nChannel))
    return;
  const int ch = m_nChannel;
  const int nOld = m_nLinkMask;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (!(nOld & (1 << i)))
      continue;
    int nNew = 1 << i;
    if (!bDissolve && i != ch)
      nNew = nOld & ~(1 << ch);
    g_nOutLinkGroup[i] = LinkMaskValue(i, nNew);
    m_pView->OutputPage().SyncMaskStrips(i, nNew);  // the page's records of nNew, i's among them
  }
  MirrorPageMasks();
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    if (!(nOld & (1 << i)))
      continue;
    const BOOL bUncheck = bDissolve ? i != g_nCurOut : (ch == g_nCurOut ? i != ch : i == ch);
    if (bUncheck)
      m_pView->OutStrip(i).SetTitleCheck(FALSE);
  }
}
