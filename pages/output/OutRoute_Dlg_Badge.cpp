// The strip's link-group badge (control 2830): clicks gather outputs into link groups
// 1..12 (g_nOutLinkGroup holds the group's badge value; an output that leaves is on its
// own again) and the application's tables keep each group's members, count and the
// outputs that left one for a while (suspended). After every action byte 287 of the
// output's block holds its group number 1..12, 0 when none.
#include "pages/output/OutRoute_Dlg.h"

#include "controls/PageHost.h"
#include "pages/output/OutputDlg.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputLinkGlobals.h"

namespace {

const int kGroups = 12;
// Indexed by the group counted from 0. The ids jump after the eighth entry, so group index 8 is
// 1101 in Chinese and 1105 in English.
const UINT kBadgeCn[kGroups] = {1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1101, 1102, 1103, 1104};
const UINT kBadgeEn[kGroups] = {1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1105, 1106, 1107, 1108};

enum { LEAVE_FOR_GOOD, LEAVE_DOUBLE_CLICK, LEAVE_SUSPENDED };

// The application's link tables as the view hands them out.
struct LinkTables {
  explicit LinkTables(CPageHost &host)
      : m_host(host), m_nLinkTable1(host.LinkTable(1)), m_nLinkTable2(host.LinkTable(2)),
        m_nLinkTable3(host.LinkTable(3)), m_nLinkTable4(host.LinkTable(4)), m_OutLinkState(host.OutLinkStates()) {}
  int FindFreeLinkSlot() const { return m_host.FindFreeLinkSlot(); }
  CPageHost &m_host;
  // Table 1 is indexed by output, the other three by group: table 2 is the in-use flag, table 3
  // the count of active members, table 4 a mask with bit i for output i. A suspended output keeps
  // its bit in table 4 but is not counted in table 3, so the two may differ.
  int *m_nLinkTable1;
  int *m_nLinkTable2;
  int *m_nLinkTable3;
  int *m_nLinkTable4;
  OutLinkState *m_OutLinkState;
};

bool ValidGroup(int g) { return g >= 0 && g < kGroups; }

// Anything that is not a group index 0..11 gets the plain badge.
UINT BadgeOf(int g) {
  if (!ValidGroup(g))
    return g_bChinese ? 1018 : 1019;
  return g_bChinese ? kBadgeCn[g] : kBadgeEn[g];
}

}  // namespace

// The badge follows g_bChinese, while the source name in OnPaint follows the strip's own
// m_bChinese, so a change of language has to reach both.
void COutRoute_Dlg::ApplyBadgeLanguage() {
  const UINT nPlain = g_bChinese ? 1018 : 1019;
  m_btnLink.SetBitmaps(nPlain, nPlain, nPlain, nPlain, nPlain, nPlain);
  const int g = m_nChannel >= 0 && m_nChannel < KTV_OUT_COUNT ? LinkBadgeGroup(g_nOutLinkGroup[m_nChannel]) : -1;
  m_btnLink.SetCheckedBitmap(BadgeOf(g));
}

LRESULT COutRoute_Dlg::OnBadgeMouse(WPARAM wParam, LPARAM) {
  OnBadgeAction(wParam);
  return 0;
}

void COutRoute_Dlg::OnBadgeAction(WPARAM nAction) {
  const int ch = m_nChannel;
  if (ch < 0 || ch >= KTV_OUT_COUNT || !m_pView || !m_pView->OutLinkStates())
    return;
  LinkTables app(*m_pView);
  const BOOL bLinked = m_btnLink.GetCheck();
  if (nAction == WM_LBUTTONDOWN)
    m_nBadgeAction = 1;
  else if (nAction == WM_LBUTTONDBLCLK)
    m_nBadgeAction = 2;
  else if (nAction != WM_RBUTTONDOWN)
    return;

  // A right click on an unlinked badge returns here, before BadgeWriteImage, and so leaves the
  // output's block alone.
  if (nAction == WM_RBUTTONDOWN) {
    if (!bLinked)
      return;
    BadgeLeave(LEAVE_FOR_GOOD);
  } else if (nAction == WM_LBUTTONDBLCLK) {
    if (bLinked) {
      BadgeLeave(LEAVE_DOUBLE_CLICK);
    } else if (app.m_OutLinkState[ch].bSuspended) {
      // Windows sends a button-down ahead of a double click, so a linked badge can get here
      // already suspended by the first press. Its bit is taken out of the old group, or the output
      // would stay a member there while starting a new one.
      app.m_OutLinkState[ch].bSuspended = 0;
      const int g = app.m_OutLinkState[ch].nLastGroup;
      if (ValidGroup(g))
        app.m_nLinkTable4[g] &= ~(1 << ch);
    }
    BadgeStart(TRUE);
  } else if (bLinked) {
    // A single click tries its cases in order: a linked output is suspended, a suspended one goes
    // back to its last group, then the current output's group is joined, then the group being
    // formed, and failing all these a new one is started.
    BadgeLeave(LEAVE_SUSPENDED);
  } else if (app.m_OutLinkState[ch].bSuspended && app.m_nLinkTable1[ch] == 0 &&
             ValidGroup(app.m_OutLinkState[ch].nLastGroup)) {
    BadgeRejoin();
  } else if (g_nCurOut >= 0 && g_nCurOut < KTV_OUT_COUNT &&
             m_pView->OutStrip(g_nCurOut).m_btnLink.GetCheck()) {
    BadgeJoin(g_nCurOut);
  } else if (ch != g_nCurOut && g_nLinkFormStrip >= 0 && g_nLinkFormStrip < KTV_OUT_COUNT && g_bLinkForming) {
    BadgeJoin(g_nLinkFormStrip);
  } else {
    BadgeStart(FALSE);
  }
  BadgeWriteImage(LinkBadgeGroup(g_nOutLinkGroup[ch]) >= 0);
}

void COutRoute_Dlg::BadgeStart(BOOL bSelect) {
  LinkTables app(*m_pView);
  const int ch = m_nChannel;
  const int g = app.FindFreeLinkSlot();
  m_btnLink.SetCheckedBitmap(BadgeOf(g));
  g_nOutLinkGroup[ch] = LinkBadgeValue(g);
  if (bSelect && m_pView) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      m_pView->OutStrip(i).SetTitleCheck(i == ch);
    // Moved before the two page loads, which are given no output index.
    g_nCurOut = ch;
    m_pView->OutputPage().LoadCurrentOutput();
    m_pView->LoadMixPage();
    m_pView->HostWnd()->Invalidate(FALSE);
  }
  // Lets a later click on another strip join this group even when the current output is not
  // linked.
  g_bLinkForming = 1;
  g_nLinkFormStrip = ch;
  app.m_nLinkTable2[g] = 1;
  app.m_nLinkTable3[g] += 1;
  app.m_nLinkTable4[g] |= 1 << ch;
  app.m_OutLinkState[ch].bSuspended = 0;
  app.m_OutLinkState[ch].nLastGroup = g;
}

void COutRoute_Dlg::BadgeJoin(int nLeader) {
  LinkTables app(*m_pView);
  const int ch = m_nChannel;
  // The entry is set before SyncLinkedStrips runs, so this output already carries the leader's
  // group value by then.
  g_nOutLinkGroup[ch] = g_nOutLinkGroup[nLeader];
  if (m_pView) {
    COutputDlg &page = m_pView->OutputPage();
    // The channel copy runs between this call and its FALSE partner, so the pair must stay
    // together.
    page.MuteLinkMask(nLeader, TRUE);
    m_pView->CopyOutputChannel(nLeader, ch);
    page.MuteLinkMask(nLeader, FALSE);
    m_pView->SyncLinkedStrips(nLeader, g_nOutLinkGroup[nLeader]);
    if (page.m_pGraph)
      page.m_pGraph->Redraw(-1);
  }
  g_bOutLinked = 1;
  const int g = LinkBadgeGroup(g_nOutLinkGroup[ch]);
  m_btnLink.SetCheckedBitmap(BadgeOf(g));
  if (!ValidGroup(g))
    return;
  // The output must not be counted already. This holds for a suspended one, because BadgeLeave
  // took it out of the count.
  app.m_nLinkTable3[g] += 1;
  app.m_nLinkTable4[g] |= 1 << ch;
  app.m_OutLinkState[ch].bSuspended = 0;
  app.m_OutLinkState[ch].nLastGroup = g;
}

void COutRoute_Dlg::BadgeRejoin() {
  LinkTables app(*m_pView);
  const int ch = m_nChannel;
  const int g = app.m_OutLinkState[ch].nLastGroup;
  g_nOutLinkGroup[ch] = LinkBadgeValue(g);
  int nLeader = -1;
  // Picks the lowest-numbered member that is still active. With mask 22 (outputs 1, 2 and 4),
  // output 4 rejoining and output 1 suspended, the leader is output 2.
  for (int i = 0; i < KTV_OUT_COUNT && nLeader < 0; ++i) {
    if (i != ch && (app.m_nLinkTable4[g] & (1 << i)) && !app.m_OutLinkState[i].bSuspended)
      nLeader = i;
  }
  if (nLeader < 0) {
    BadgeStart(FALSE);
    return;
  }
  // Rejoining with itself as leader must not happen: the leader is another active member.
  app.m_nLinkTable4[g] &= ~(1 << ch);
  BadgeJoin(nLeader);
  if (!m_pView)
    return;
  BOOL bAny = FALSE;
  // If one title in the group is checked, all its members get checked, so the returning output
  // joins the selection.
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    bAny = bAny || (g_nOutLinkGroup[i] == LinkBadgeValue(g) && m_pView->OutStrip(i).GetTitleCheck());
  if (bAny) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      if (g_nOutLinkGroup[i] == LinkBadgeValue(g))
        m_pView->OutStrip(i).SetTitleCheck(TRUE);
    }
  }
}

// The group is taken from the output's entry, which a reset may have set to an output
// index: only a badge group whose members include the output is left; anything else
// leaves the tables alone. The output is on its own afterwards, with its own index.
void COutRoute_Dlg::BadgeLeave(int nKind) {
  LinkTables app(*m_pView);
  const int ch = m_nChannel;
  // Read before the next line overwrites the entry with the output's own index.
  const int g = LinkBadgeGroup(g_nOutLinkGroup[ch]);
  g_nOutLinkGroup[ch] = ch;
  app.m_nLinkTable1[ch] = 0;
  g_bLinkForming = 0;
  // After a double click BadgeStart(TRUE) sets all the titles anyway.
  if (nKind != LEAVE_DOUBLE_CLICK)
    UncheckTitlesOnLeave();
  if (!ValidGroup(g) || !(app.m_nLinkTable4[g] & (1 << ch))) {
    app.m_OutLinkState[ch].bSuspended = 0;
    return;
  }
  if (app.m_nLinkTable3[g] > 0)
    app.m_nLinkTable3[g] -= 1;
  if (app.m_nLinkTable3[g] == 0)
    app.m_nLinkTable2[g] = 0;
  // A suspended output keeps its bit and remembers the group, which is what BadgeRejoin needs to
  // find its way back.
  if (nKind == LEAVE_SUSPENDED) {
    app.m_OutLinkState[ch].bSuspended = 1;
    app.m_OutLinkState[ch].nLastGroup = g;
  } else {
    app.m_nLinkTable4[g] &= ~(1 << ch);
    app.m_OutLinkState[ch].bSuspended = 0;
  }
  // An emptied group forgets its suspended members too. Outputs 1 and 3 give mask 10 and count 2;
  // suspending 3 leaves count 1 and mask 10, and suspending 1 then brings the count to 0, which
  // clears both suspensions and the mask.
  if (app.m_nLinkTable2[g] == 0) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      if (app.m_nLinkTable4[g] & (1 << i))
        app.m_OutLinkState[i].bSuspended = 0;
    }
    app.m_nLinkTable4[g] = 0;
  }
  if (nKind == LEAVE_SUSPENDED) {
    BOOL bAnyUsed = FALSE;
    for (int i = 0; i < kGroups; ++i)
      bAnyUsed = bAnyUsed || app.m_nLinkTable2[i];
    if (!bAnyUsed) {
      for (int i = 0; i < KTV_OUT_COUNT; ++i)
        app.m_OutLinkState[i].bSuspended = 0;
    }
  }
}

void COutRoute_Dlg::UncheckTitlesOnLeave() {
  if (!m_pView)
    return;
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    // When the current output leaves, all other titles are unchecked; otherwise only the leaving
    // strip's own is. With output 2 current, strip 5 leaving unchecks just 5.
    if (m_nChannel != g_nCurOut ? i == m_nChannel : i != m_nChannel)
      m_pView->OutStrip(i).SetTitleCheck(FALSE);
  }
}

// Byte 287 keeps the processor's numbering: group 1..12, 0 when none.
void COutRoute_Dlg::BadgeWriteImage(BOOL bChecked) {
  // Group index 0 is stored as 1 and index 11 as 12. The value comes from g_nOutLinkGroup, so this
  // must run after the action has settled that entry.
  g_CurImage.out[m_nChannel].byLinkGroup = static_cast<BYTE>(LinkBadgeGroup(g_nOutLinkGroup[m_nChannel]) + 1);
  if (m_pOutData)
    m_pOutData->SetLimitChanged(TRUE);
  m_btnLink.SetCheck(bChecked);
}
