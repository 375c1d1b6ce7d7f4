/*
 * Moves outputs between an operable list and a relation list and turns the result into link masks.
 * OnInitDialog unpacks the opener's masks into m_nMatrix, BuildGroups numbers the linked sets and
 * FillLists deals the outputs out to the two lists. A click in a list copies its selection into
 * flags, and the move buttons act on the operable flags. m_nMatrix and m_Groups keep the state
 * found at opening, which undo, the partner question and OnOK rely on. The masks themselves stay
 * unchanged until OnOK.
 */
#include "pages/output/JoDeSet_Dlg.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdio>

#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/WinApp.h"
#include "model/Globals.h"
#include "res/resource.h"

namespace {

const int kGroupButtonIds[CJoDeSet_Dlg::GROUPS] = {IDC_JODE_GROUP1, IDC_JODE_GROUP2, IDC_JODE_GROUP3,
                                                   IDC_JODE_GROUP4};  // >>1 .. >>4
const COLORREF kListBack = RGB(247, 247, 255);

struct JodeTexts {
  const char *pszCaption, *pszOk, *pszOperable, *pszRelation, *pszColumn1, *pszChannel, *pszPartner, *pszTail;
};
const JodeTexts kEnglish = {"Joint Debug Settings", "OK", "Operable channel:", "joint debug relations:",
                            "Channel Name:", "Channel%d", "channel",
                            " joint debugging, whether to add unselected joint debugging item?"};
const JodeTexts kChinese = {"联调设置", "确定", "可操作通道:", "联调关系:", "通道名:", "通道%d", "通道",
                            "联调，是否添加未选中的联调项？"};

const JodeTexts &Texts() { return g_bChinese ? kChinese : kEnglish; }

void InsertColumn(CListCtrl &list, int nCol, const char *pszTitle, int nWidth, int nFormat) {
  // The texts are UTF-8; sending the wide message directly lets Chinese titles through whatever
  // the system code page is.
  std::wstring w = Utf8ToWide(pszTitle);
  LVCOLUMNW col = {};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  col.fmt = nFormat;
  col.cx = nWidth;
  col.pszText = &w[0];
  list.SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col));
}

void SetItemText(CListCtrl &list, int nItem, int nSub, const CString &str) {
  std::wstring w = Utf8ToWide(str);
  LVITEMW item = {};
  item.iSubItem = nSub;
  item.pszText = &w[0];
  list.SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
}

void StyleList(CListCtrl &list) {
  // A mask of 0 in wParam makes the control replace all its extended styles with these two.
  list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list.SendMessage(LVM_SETBKCOLOR, 0, kListBack);
  list.SendMessage(LVM_SETTEXTBKCOLOR, 0, kListBack);
  list.SendMessage(LVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
}

std::string Number(int n) {
  char sz[16];
  snprintf(sz, sizeof sz, "%d", n);
  return sz;
}

}  // namespace

// bMember has no initial value, so a group must be cleared before its first use; ResetState does
// this ahead of BuildGroups.
void JODE_GROUP::Clear() {
  for (int &b : bMember)
    b = 0;
  strName = "";
}

void JODE_GROUP::SetMember(int i) {
  if (i >= 0 && i < 8)
    bMember[i] = 1;
}

BOOL JODE_GROUP::IsMember(int i) const { return (i >= 0 && i < 8) ? bMember[i] : 0; }

BEGIN_MESSAGE_MAP(CJoDeSet_Dlg, CDialog)
  ON_BN_CLICKED(IDC_JODE_MOVE, OnMoveToGroup)
  ON_BN_CLICKED(IDC_JODE_UNDO, OnUndoMoves)
  ON_BN_CLICKED(IDC_JODE_GROUP1, OnMoveToGroup1)
  ON_BN_CLICKED(IDC_JODE_GROUP2, OnMoveToGroup2)
  ON_BN_CLICKED(IDC_JODE_GROUP3, OnMoveToGroup3)
  ON_BN_CLICKED(IDC_JODE_GROUP4, OnMoveToGroup4)
  ON_NOTIFY(NM_CLICK, IDC_JODE_OPERABLE, OnClickOperableList)
  ON_NOTIFY(NM_CLICK, IDC_JODE_RELATION, OnClickRelationList)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CJoDeSet_Dlg::CJoDeSet_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {}

void CJoDeSet_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int n = 0; n < GROUPS; ++n)
    DDX_Control(pDX, kGroupButtonIds[n], m_btnGroup[n]);
  DDX_Control(pDX, IDC_JODE_RELATION, m_lstRelation);
  DDX_Control(pDX, IDC_JODE_OPERABLE, m_lstOperable);
  DDX_Control(pDX, IDC_JODE_UNDO, m_btnUndo);
  DDX_Control(pDX, IDC_JODE_MOVE, m_btnMove);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDC_JODE_OPERABLE_TITLE, m_stcOperableTitle);
  DDX_Control(pDX, IDC_JODE_RELATION_TITLE, m_stcRelationTitle);
}

BOOL CJoDeSet_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Outputs 9..12 lie outside the matrix, and a dialog without masks has nothing to show.
  if (!CanOpenFor(m_nOpener) || !m_pMasks) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  ResetState();
  const JodeTexts &t = Texts();
  SetWindowText(t.pszCaption);
  m_btnOk.SetWindowText(t.pszOk);
  m_stcOperableTitle.SetText(t.pszOperable);
  m_stcRelationTitle.SetText(t.pszRelation);
  CFont *pFont = g_bChinese ? &g_fontArial16Bold : &g_fontArial16b;
  for (CListCtrl *pList : {&m_lstOperable, &m_lstRelation}) {
    pList->SetFont(pFont);
    InsertColumn(*pList, 0, "ID", 40, LVCFMT_CENTER);
    InsertColumn(*pList, 1, t.pszColumn1, 110, LVCFMT_LEFT);
    StyleList(*pList);
  }
  m_stcOperableTitle.SetFont(pFont);
  m_stcRelationTitle.SetFont(pFont);
  // Bit j of mask i becomes cell [i][j]: mask 5 for output 1 marks outputs 1 and 3. Masks 9 to 12
  // are not read.
  for (int i = 0; i < OUTPUTS; ++i)
    for (int j = 0; j < OUTPUTS; ++j)
      m_nMatrix[i][j] = (m_pMasks[i] >> j) & 1;
  // The order matters: FillLists needs the group numbers from BuildGroups, and in join mode it
  // sets the m_bOffered flags that ShowGroupButtons reads.
  BuildGroups();
  FillLists();
  ShowGroupButtons();
  return TRUE;
}

// Leaves m_nMatrix alone, so that OnUndoMoves can rebuild the opening state from it.
void CJoDeSet_Dlg::ResetState() {
  m_OperableFlags.assign(OUTPUTS, 0);
  m_RelationFlags.assign(OUTPUTS, 0);
  m_bMoved = 0;
  for (JODE_GROUP &g : m_Groups)
    g.Clear();
  for (int &b : m_bOffered)
    b = 0;
  for (int &b : m_bGroupTook)
    b = 0;
  m_Operable.clear();
  m_Relation.clear();
}

BOOL CJoDeSet_Dlg::IsLinked(int nOutput) const {
  // An output's own bit does not count: a mask holding nothing else means unlinked.
  for (int j = 0; j < OUTPUTS; ++j)
    if (j != nOutput && m_nMatrix[nOutput][j])
      return TRUE;
  return FALSE;
}

int CJoDeSet_Dlg::RecordOf(int nOutput) const {
  for (int n = 0; n < GROUPS; ++n)
    if (m_Groups[n].IsMember(nOutput))
      return n + 1;
  return 0;
}

// Numbers the groups by their lowest output. With 1 linked to 3 and 2 linked to 4, outputs 1 and 3
// become group 1, outputs 2 and 4 group 2. The RecordOf test keeps a later member from opening its
// group again, which relies on each mask including its own bit. Eight outputs in separate groups
// of two or more fill at most the four records.
void CJoDeSet_Dlg::BuildGroups() {
  int nNext = 0;
  for (int i = 0; i < OUTPUTS && nNext < GROUPS; ++i) {
    if (!IsLinked(i) || RecordOf(i))
      continue;
    for (int j = 0; j < OUTPUTS; ++j)
      if (m_nMatrix[i][j])
        m_Groups[nNext].SetMember(j);
    ++nNext;
  }
}

void CJoDeSet_Dlg::FillLists() {
  if (m_bNewGroup)
    FillNewGroupLists();
  else
    FillJoinGroupLists();
  ShowRows(m_lstOperable, m_Operable);
  ShowRows(m_lstRelation, m_Relation);
}

// An unlinked opener starts the relation list alone under label 1, and the other seven outputs are
// operable. A linked opener brings its whole group, itself included through its own bit, under
// that group's number. Operable rows are simply numbered from 1.
void CJoDeSet_Dlg::FillNewGroupLists() {
  if (!IsLinked(m_nOpener)) {
    m_Relation.push_back({"1", m_nOpener});
    for (int o = 0; o < OUTPUTS; ++o)
      if (o != m_nOpener)
        m_Operable.push_back({Number(static_cast<int>(m_Operable.size()) + 1), o});
    return;
  }
  const std::string strGroup = Number(RecordOf(m_nOpener));
  for (int o = 0; o < OUTPUTS; ++o) {
    if (m_nMatrix[m_nOpener][o])
      m_Relation.push_back({strGroup, o});
    else
      m_Operable.push_back({Number(static_cast<int>(m_Operable.size()) + 1), o});
  }
}

// Offers the opener's group for moving, or the opener alone when it is unlinked; the other groups
// are the targets. If 1 is linked to 2, 3 to 4, and 5 is unlinked, opener 1 gets 1 and 2 as
// operable, 3 and 4 in the relation list under label 2, and the second group button. Output 5
// appears in neither list.
void CJoDeSet_Dlg::FillJoinGroupLists() {
  for (int o = 0; o < OUTPUTS; ++o) {
    if (IsLinked(o) && m_nMatrix[o][m_nOpener]) {
      m_Operable.push_back({Number(static_cast<int>(m_Operable.size()) + 1), o});
    } else if (IsLinked(o)) {
      const int n = RecordOf(o);
      m_Relation.push_back({Number(n), o});
      if (n)
        m_bOffered[n - 1] = 1;
    } else if (o == m_nOpener) {
      m_Operable.push_back({Number(static_cast<int>(m_Operable.size()) + 1), o});
    }
  }
  SortRelationList();
}

// By group label, then by channel name, both as text.
void CJoDeSet_Dlg::SortRelationList() {
  // Comparing as text gives numeric order here, because group labels and the channel numbers 1 to
  // 8 are single digits.
  std::stable_sort(m_Relation.begin(), m_Relation.end(), [this](const Row &a, const Row &b) {
    if (a.strLabel != b.strLabel)
      return a.strLabel < b.strLabel;
    return strcmp(ChannelName(a.nOutput), ChannelName(b.nOutput)) < 0;
  });
}

void CJoDeSet_Dlg::ShowGroupButtons() {
  m_btnMove.ShowWindow(m_bNewGroup ? SW_SHOW : SW_HIDE);
  for (int n = 0; n < GROUPS; ++n)
    m_btnGroup[n].ShowWindow(!m_bNewGroup && m_bOffered[n] ? SW_SHOW : SW_HIDE);
}

CString CJoDeSet_Dlg::ChannelName(int nOutput) const {
  char sz[32];
  snprintf(sz, sizeof sz, Texts().pszChannel, nOutput + 1);
  return sz;
}

void CJoDeSet_Dlg::ShowRows(CListCtrl &list, const std::vector<Row> &rows) {
  list.SendMessage(LVM_DELETEALLITEMS);
  // List row r must stay row r of the vector: the selection flags are indexed by list row and
  // later applied to the vector.
  for (size_t r = 0; r < rows.size(); ++r) {
    const int nItem = list.InsertItem(static_cast<int>(r), rows[r].strLabel.c_str());
    SetItemText(list, nItem, 1, ChannelName(rows[r].nOutput));
  }
}

void CJoDeSet_Dlg::RecordSelection(CListCtrl &list, std::vector<int> &flags) {
  // The flags always have eight entries, as many as a list can have rows, so the move code can
  // index them by row without a further check.
  flags.assign(OUTPUTS, 0);
  const int n = std::min(list.GetItemCount(), static_cast<int>(OUTPUTS));
  for (int r = 0; r < n; ++r)
    flags[r] = (list.SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(r), LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
}

void CJoDeSet_Dlg::OnClickOperableList(NMHDR *, LRESULT *pResult) {
  RecordSelection(m_lstOperable, m_OperableFlags);
  *pResult = 0;
}

void CJoDeSet_Dlg::OnClickRelationList(NMHDR *, LRESULT *pResult) {
  RecordSelection(m_lstRelation, m_RelationFlags);
  *pResult = 0;
}

// Collects the outputs of the flagged rows, then asks for each flagged output whether the members
// of its opening group that are still operable but not flagged should come along. Without a linked
// output among the picks there is no question.
BOOL CJoDeSet_Dlg::PickFlagged(std::vector<int> &picked, BOOL bGroupButton) {
  picked.clear();
  bool bLinkedPick = false;
  for (size_t r = 0; r < m_Operable.size(); ++r) {
    if (!m_OperableFlags[r])
      continue;
    picked.push_back(m_Operable[r].nOutput);
    bLinkedPick = bLinkedPick || IsLinked(m_Operable[r].nOutput);
  }
  if (!bLinkedPick)
    return TRUE;
  const JodeTexts &t = Texts();
  for (size_t r = 0; r < m_Operable.size(); ++r) {
    const int nRecord = m_OperableFlags[r] ? RecordOf(m_Operable[r].nOutput) : 0;
    if (!nRecord)
      continue;
    std::vector<size_t> partners;
    // Partners are sought among the operable rows only, so members that have already moved are not
    // offered again.
    for (size_t p = 0; p < m_Operable.size(); ++p)
      if (p != r && !m_OperableFlags[p] && m_Groups[nRecord - 1].IsMember(m_Operable[p].nOutput))
        partners.push_back(p);
    if (partners.empty())
      continue;
    CString strQuestion = ChannelName(m_Operable[r].nOutput) + "与";
    for (size_t p : partners)
      strQuestion += CString(t.pszPartner) + Number(m_Operable[p].nOutput + 1).c_str() + " ";
    strQuestion += t.pszTail;
    const int nAnswer = AfxMessageBox(strQuestion, MB_YESNO, g_bChinese ? static_cast<UINT>(-2) : static_cast<UINT>(-3));
    if (nAnswer == IDYES) {
      for (size_t p : partners) {
        // Flagging the partner makes the caller remove its row as well, and keeps the loop from
        // asking about it again when it gets there.
        m_OperableFlags[p] = 1;
        picked.push_back(m_Operable[p].nOutput);
      }
    } else if (nAnswer != IDNO && !bGroupButton) {
      return FALSE;
    }
  }
  return TRUE;
}

void CJoDeSet_Dlg::OnMoveToGroup() {
  if (std::find(m_OperableFlags.begin(), m_OperableFlags.end(), 1) == m_OperableFlags.end())
    return;
  std::vector<int> picked;
  if (PickFlagged(picked, FALSE)) {
    // The moved outputs take the label the relation list already has, since OnOK gathers the new
    // group by the label of the first row.
    const std::string strLabel = m_Relation.empty() ? "1" : m_Relation.front().strLabel;
    // The existing rows are merged with the picks and sorted, so the list is rebuilt in output
    // order under one label.
    for (const Row &row : m_Relation)
      picked.push_back(row.nOutput);
    std::sort(picked.begin(), picked.end());
    m_Relation.clear();
    for (int o : picked)
      m_Relation.push_back({strLabel, o});
    std::vector<Row> left;
    for (size_t r = 0; r < m_Operable.size(); ++r)
      if (!m_OperableFlags[r])
        left.push_back(m_Operable[r]);
    m_Operable.swap(left);
    // Row numbers shift once rows are removed; old flags would point at the wrong outputs.
    m_OperableFlags.assign(OUTPUTS, 0);
  }
  // Closes the gaps in the numbering: when row 3 leaves, the former row 4 becomes 3.
  for (size_t r = 0; r < m_Operable.size(); ++r)
    m_Operable[r].strLabel = Number(static_cast<int>(r) + 1);
  ShowRows(m_lstOperable, m_Operable);
  ShowRows(m_lstRelation, m_Relation);
  m_bMoved = 1;
}

// Gives the picked outputs the label of group n, and sorting then places them among that group's
// rows. Several groups can take outputs one after another, and m_bGroupTook remembers each for
// OnOK.
void CJoDeSet_Dlg::OnMoveToGroupN(int n) {
  if (std::find(m_OperableFlags.begin(), m_OperableFlags.end(), 1) == m_OperableFlags.end())
    return;
  m_bGroupTook[n - 1] = 1;
  std::vector<int> picked;
  // The result is not needed: with TRUE for a group button PickFlagged cannot return FALSE.
  PickFlagged(picked, TRUE);
  for (int o : picked)
    m_Relation.push_back({Number(n), o});
  std::vector<Row> left;
  for (size_t r = 0; r < m_Operable.size(); ++r)
    if (!m_OperableFlags[r])
      left.push_back(m_Operable[r]);
  m_Operable.swap(left);
  m_OperableFlags.assign(OUTPUTS, 0);
  SortRelationList();
  ShowRows(m_lstOperable, m_Operable);
  ShowRows(m_lstRelation, m_Relation);
  m_bMoved = 1;
}

void CJoDeSet_Dlg::OnUndoMoves() {
  if (!m_bMoved)
    return;
  // The reset must come first, because BuildGroups skips outputs that are still recorded in a
  // group.
  ResetState();
  BuildGroups();
  FillLists();
  m_bMoved = 0;
}

bool CJoDeSet_Dlg::InOperable(int nOutput) const {
  return std::any_of(m_Operable.begin(), m_Operable.end(), [nOutput](const Row &r) { return r.nOutput == nOutput; });
}

// Outputs left in the operable list leave the groups of the outputs that moved away.
void CJoDeSet_Dlg::CutLinksOutsideOperable() {
  // Works from the links found at opening. If 1, 2 and 3 were linked with mask 7 and 1 moved away,
  // the masks of 2 and 3 each lose bit 0 and become 6.
  for (const Row &row : m_Operable) {
    const int c = row.nOutput;
    for (int k = 0; k < OUTPUTS; ++k)
      if (k != c && m_nMatrix[c][k] && !InOperable(k))
        m_pMasks[c] &= ~(1 << k);
  }
}

void CJoDeSet_Dlg::OnOK() {
  // Nothing was moved, so the dialog closes without writing masks or posting a notice.
  if (!m_bMoved || !m_pMasks) {
    CDialog::OnOK();
    return;
  }
  if (m_bNewGroup) {
    CutLinksOutsideOperable();
    WriteGroupMasks(m_Relation.empty() ? "" : m_Relation.front().strLabel);
    NotifyMasksWritten({m_nOpener}, 0);
    CDialog::OnOK();
    return;
  }
  // Every group that took outputs is written, not only the one chosen last: a move to an
  // earlier group would be lost otherwise.
  std::vector<int> took, firsts;
  for (int n = 1; n <= GROUPS; ++n) {
    if (m_bGroupTook[n - 1] && FirstMember(n) >= 0) {
      took.push_back(n);
      // m_Groups is not changed by moves, so the notice for a group names its lowest member from
      // opening and not an output that has just joined.
      firsts.push_back(FirstMember(n));
    }
  }
  if (took.empty())
    return;  // no group chosen: the dialog stays open
  CutLinksOutsideOperable();
  for (int n : took)
    WriteGroupMasks(Number(n));
  NotifyMasksWritten(firsts, 1);
  CDialog::OnOK();
}

int CJoDeSet_Dlg::FirstMember(int n) const {
  // The range test on n sits in the loop condition, so an invalid number falls through to -1.
  for (int i = 0; n >= 1 && n <= GROUPS && i < OUTPUTS; ++i)
    if (m_Groups[n - 1].IsMember(i))
      return i;
  return -1;
}

// The outputs of the relation rows labelled strLabel form one group.
void CJoDeSet_Dlg::WriteGroupMasks(const std::string &strLabel) {
  // The mask has to be complete before it is stored, hence two passes. Rows for outputs 1, 3 and 4
  // give 1 + 4 + 8 = 13, and each of the three gets 13, its own bit included.
  int nMask = 0;
  for (const Row &row : m_Relation)
    if (row.strLabel == strLabel)
      nMask |= 1 << row.nOutput;
  for (const Row &row : m_Relation)
    if (row.strLabel == strLabel)
      m_pMasks[row.nOutput] = nMask;
}

void CJoDeSet_Dlg::NotifyMasksWritten(const std::vector<int> &outputs, int nJoined) {
  if (m_storeMasks)
    m_storeMasks();
  // One message goes out per listed output: the opener alone with 0 in new-group mode, one member
  // of each receiving group with 1 in join mode.
  for (int nOutput : outputs)
    if (m_pNotify)
      m_pNotify->PostMessage(WM_LINK_GROUPS_CHANGED, static_cast<WPARAM>(nOutput), nJoined);
}
