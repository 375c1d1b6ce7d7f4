// The system dialog (template 108): the limiters of outputs 1..8 side by side, each with
// its transfer graph, the noise gate of music input 1 and a source selector. Edits go
// straight into the channel objects; the change scanner sends them. Dragging a graph's
// knee sets its limiter level like the field. The output channel
// keeps no compressor values, so the compressor column is not offered.
#pragma once
#include "framework/win/Afx.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

class CKTV_Data;
class CKTV_OutData;

class CCurSYSDlg : public CDialog {
public:
  enum { IDD = 108 };
  enum { GROUP_COUNT = 8, FAMILY_COUNT = 7, HIDDEN_SELECT_COUNT = 6 };
  // The field families of one group, in the order the set-up goes through them.
  enum Family { LIMIT_LEVEL, LIMIT_ATTACK, LIMIT_RELEASE, COMP_LEVEL, COMP_ATTACK, COMP_RELEASE, COMP_RATIO };

  explicit CCurSYSDlg(CWnd *pParent = nullptr);
  void SetData(CKTV_Data *pData) { m_pKtvData = pData; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnFieldCommand(UINT nID);
  void OnNoiseGate();
  void OnSourceSelChange() {}  // the top bar chooses the source, not this list
  // The template's hidden selectors: nothing shows them, so these run only if one is
  // changed from outside.
  void OnInputSelect(UINT nID);
  void OnReleaseSelect(UINT nID);
  void OnKneeDragged(UINT nID);
  DECLARE_MESSAGE_MAP()

private:
  void ApplyLanguage();
  void InitControls();
  void LoadValues();
  CKTV_OutData *Output(int nGroup) const;
  // The channel's value of a family as its field shows it (the release fields add 50).
  int ChannelValue(Family f, int nGroup) const;
  void OnField(Family f, int nGroup);
  void SyncLinked(Family f, int nGroup, int nEntered);

  CCOM_EXT_LIMStatic m_Graph[GROUP_COUNT];
  CNumEdit m_Edit[FAMILY_COUNT][GROUP_COUNT];
  CNumSpin m_Spin[FAMILY_COUNT][GROUP_COUNT];
  CFontStatic m_RowLabel[6];
  CFontStatic m_RatioLabel[2];
  CFontStatic m_SourceLabel;
  CFontStatic m_NoiseGateLabel;
  CNumSpin m_NoiseGateSpin;
  CNumEdit m_NoiseGateEdit;
  CComboBox m_Source;
  CComboBox m_InputSelect[6];    // 9130..9135: "L", "R", "L+R" of outputs 1..6
  CComboBox m_ReleaseSelect[6];  // 5640..5645: release as a multiple of the attack
  CKTV_Data *m_pKtvData = nullptr;
};
