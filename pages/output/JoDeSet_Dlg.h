// The channel link dialog (template 963): puts outputs 1..8 into a common link group
// (new-group mode) or moves outputs of the opener's group into another group (join mode).
// It works on a copy of the output page's link masks (bit j: linked with output j+1, own
// bit included) and, on OK, writes the masks, has the opener store them where the page
// keeps them, and posts WM_LINK_GROUPS_CHANGED to the page.
// Its matrix covers outputs 1..8 only: it does not open for outputs 9..12.
#pragma once
#include "framework/win/Afx.h"
#include "controls/TransparentStatic.h"
#include "framework/win/ListCtrl.h"
#include "model/PrivateMessages.h"

#include <functional>
#include <string>
#include <vector>

// One link group as the dialog finds it when it opens.
struct JODE_GROUP {
  int bMember[8];
  CString strName;
  void Clear();
  void SetMember(int i);
  BOOL IsMember(int i) const;
};

class CJoDeSet_Dlg : public CDialog {
public:
  enum { IDD = 963, OUTPUTS = 8, GROUPS = 4 };
  explicit CJoDeSet_Dlg(CWnd *pParent = nullptr);

  // Outputs whose link state the dialog's 8 x 8 matrix holds.
  static BOOL CanOpenFor(int nOutput) { return nOutput >= 0 && nOutput < OUTPUTS; }

  // Set by the opener before DoModal: its output (0-based), the mode (TRUE: new group,
  // FALSE: join), the page's twelve link masks, the window told of the change and what
  // stores the written masks back where the page reads them. The store runs before the
  // notice is posted: the page may take the notice while this dialog's loop still runs.
  void SetOpener(int nOutput, BOOL bNewGroup) {
    m_nOpener = nOutput;
    m_bNewGroup = bNewGroup;
  }
  void SetLinkMasks(int *pMasks, CWnd *pNotify, std::function<void()> storeMasks = nullptr) {
    m_pMasks = pMasks;
    m_pNotify = pNotify;
    m_storeMasks = std::move(storeMasks);
  }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  void OnOK() override;
  void OnMoveToGroup();
  void OnUndoMoves();
  void OnMoveToGroup1() { OnMoveToGroupN(1); }
  void OnMoveToGroup2() { OnMoveToGroupN(2); }
  void OnMoveToGroup3() { OnMoveToGroupN(3); }
  void OnMoveToGroup4() { OnMoveToGroupN(4); }
  void OnMoveToGroupN(int n);
  void OnClickOperableList(NMHDR *pNMHDR, LRESULT *pResult);
  void OnClickRelationList(NMHDR *pNMHDR, LRESULT *pResult);
  void OnLButtonDown(UINT, CPoint) {}  // a click on the background is not passed on
  DECLARE_MESSAGE_MAP()

private:
  struct Row {
    std::string strLabel;  // column 0
    int nOutput;           // 0..7; column 1 is its channel name
  };

  void ResetState();
  void BuildGroups();
  void FillLists();
  void FillNewGroupLists();
  void FillJoinGroupLists();
  void SortRelationList();
  void ShowGroupButtons();
  void ShowRows(CListCtrl &list, const std::vector<Row> &rows);
  void RecordSelection(CListCtrl &list, std::vector<int> &flags);
  // The outputs of the flagged operable rows, with their partners when the user wants
  // them; FALSE when a move by ">>" is abandoned.
  BOOL PickFlagged(std::vector<int> &picked, BOOL bGroupButton);
  BOOL IsLinked(int nOutput) const;
  int RecordOf(int nOutput) const;  // 1..4, 0 for none
  bool InOperable(int nOutput) const;
  void CutLinksOutsideOperable();
  CString ChannelName(int nOutput) const;
  int FirstMember(int n) const;  // of group record n (1..4), -1 for none
  void WriteGroupMasks(const std::string &strLabel);
  void NotifyMasksWritten(const std::vector<int> &outputs, int nJoined);

  CButton m_btnGroup[GROUPS];  // >>1 .. >>4
  CListCtrl m_lstRelation;     // 2833
  CListCtrl m_lstOperable;     // 2832
  CButton m_btnUndo;           // 2820
  CButton m_btnMove;           // 2819
  CButton m_btnOk;
  CTransparentStatic m_stcOperableTitle;  // 2835
  CTransparentStatic m_stcRelationTitle;  // 2836

  int m_nOpener = 0;
  BOOL m_bNewGroup = TRUE;
  int *m_pMasks = nullptr;
  CWnd *m_pNotify = nullptr;
  std::function<void()> m_storeMasks;
  JODE_GROUP m_Groups[GROUPS];
  int m_bOffered[GROUPS] = {};
  std::vector<int> m_OperableFlags;
  std::vector<int> m_RelationFlags;
  std::vector<Row> m_Operable;
  std::vector<Row> m_Relation;
  int m_bMoved = 0;
  int m_nMatrix[OUTPUTS][OUTPUTS] = {};
  int m_bGroupTook[GROUPS] = {};  // join mode: the groups whose button took outputs
};
