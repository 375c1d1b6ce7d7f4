// COutputDlg: the output page (template 136). It shows and edits the current output
// (g_nCurOut): the response graph on top, 31 band columns under it, the cut filters,
// level, delay, polarity and the speaker map on the left. Its handlers are spread over
// files by concern:
//   OutputDlg.cpp          construction, bindings, set-up, language, painting, keys, routing
//   OutputDlg_Load.cpp     showing an output (load, refresh, band-off look, thumbs)
//   OutputDlg_Bands.cpp    band editing: edits, spins, sliders, bypass, all-bypass, graph
//   OutputDlg_Filters.cpp  high-pass and low-pass editing
//   OutputDlg_Output.cpp   the cut-filter display shared with loading
//   OutputDlg_Positions.cpp  level, delay, polarity, units and the speaker-position map
//   OutputDlg_Links.cpp    delay links, link groups, paste, GEQ/PEQ switch, EQ reset
//   OutputDlg_Hidden.cpp   the hidden fields, the mix-page button, destroy, spare operations
//   OutputDlg_Focus.cpp    the keyboard order of the numeric fields
#pragma once
#include <functional>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/Changnal_Line.h"
#include "controls/ComBoxBtn.h"
#include "controls/CurveOwnerPage.h"
#include "controls/FStatic.h"
#include "controls/FontStatic.h"
#include "controls/LanguageSkin.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Dialog.h"
#include "framework/win/Static.h"
#include "model/DataDefine.h"
#include "pages/output/OutputPageIds.h"
#include "pages/output/DelayDlg.h"
#include "pages/output/PageStripRecord.h"
#include "pages/input/GainDlg.h"

class CFilter;
class CKTV_Data;
class CKTV_OutData;
class CPageHost;

class COutputDlg : public CDialog, public CCurveOwnerPage {
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = IDD_OUTPUT_PAGE };
  explicit COutputDlg(CWnd *pParent = nullptr);
  ~COutputDlg() override;

  // The view's calls.
  void SetOutputData(CKTV_Data *pData);
  virtual void ShowPage(int nCmdShow);
  void PrefetchBackground() { m_Back.Prefetch(); }
  void ApplyLanguage();
  void SetModeButtonBitmap(int nSource);
  void UpdateModeButton();

  // Showing an output (OutputDlg_Load.cpp).
  BOOL LoadCurrentOutput() override;
  void RefreshEqRows();
  BOOL RefreshPage();
  void SelectOutput(int nOutput);
  void ShowBandOff(BOOL bOff, int nBand);
  void ApplyFreqLock(BOOL bLock);
  void UpdateBandSliderThumbs();

  // Band editing (OutputDlg_Bands.cpp).
  void HighlightBandLabel(int nBand, BOOL bOn);
  void SelectBandLabel(int nBand);
  void HighlightBandEdit(int nBand, int nKind, BOOL bOn);
  void UpdateAllBypassButton();
  void ToggleAllBypass();
  void ApplyGraphEdit(int nElement);
  void ApplyGainSlider(int nBand);

  // Cut filters (OutputDlg_Filters.cpp).
  void LinkHpfFamily();
  void LinkHpfSlope();
  void LinkHpfFreq();
  void LinkLpfFamily();
  void LinkLpfSlope();
  void LinkLpfFreq();

  // The per-output controls that the band and filter Parts share (OutputDlg_Output.cpp).
  void FillHpfSlopeList();
  void RefreshCrossover();
  void RefreshGroupState();

  CPageHost *m_pView = nullptr;
  CKTV_Data *m_pKtvData = nullptr;
  CKTV_OutData *m_pCurOut = nullptr;
  CFStatic *m_pGraph = nullptr;
  CFontStatic *m_pHotLabel = nullptr;
  CNumEdit *m_pHotEdit = nullptr;
  int m_bAllOff = 0;
  int m_bGeqMode = 0;
  int m_nHpfFreq = 0, m_nHpfFamily = 0, m_nHpfSlope = 0;
  int m_nLpfFreq = 0, m_nLpfFamily = 0, m_nLpfSlope = 0;
  // Per-output controls (their handlers belong to the level/delay/position code).
  int m_nLevel = 0;
  int m_nDelay = 0;
  int m_bOn = 0;
  int m_nLastLevel[KTV_OUT_COUNT] = {};  // the base of the link-group level steps

  // Controls (398 bindings).
  CFontStatic m_BandLabel[EQ_BAND_ROWS];
  CNumEdit m_BandFreqEdit[EQ_BAND_ROWS];
  CNumSpin m_BandFreqSpin[EQ_BAND_ROWS];
  CNumEdit m_BandQEdit[EQ_BAND_ROWS];
  CNumSpin m_BandQSpin[EQ_BAND_ROWS];
  CNumEdit m_BandGainEdit[EQ_BAND_ROWS];
  CNumSpin m_BandGainSpin[EQ_BAND_ROWS];
  CBitmapSlider m_BandGainSlider[EQ_BAND_ROWS];
  CXPButton m_BandBypassBtn[EQ_BAND_ROWS];
  CXPButton m_AllBypassBtn;
  CXPButton m_GeqModeBtn;
  CXPButton m_ResetEqBtn;
  CFStatic m_EqGraph;
  CBitButton m_GeqCaption;
  CNumEdit m_HpfFreqEdit, m_LpfFreqEdit;
  CNumSpin m_HpfFreqSpin, m_LpfFreqSpin;
  CComBoxBtn m_HpfFamilyCmb, m_HpfSlopeCmb, m_LpfFamilyCmb, m_LpfSlopeCmb;
  CComBoxBtn m_HpfIsoCmb, m_LpfIsoCmb;
  CNumEdit m_LevelEdit;
  CNumSpin m_LevelSpin;
  CBitmapSlider m_LevelSlider;
  CNumEdit m_AltLevelEdit;
  CNumSpin m_AltLevelSpin;
  CBitmapSlider m_AltLevelSlider;
  CNumEdit m_DelayEdit;
  CNumSpin m_DelaySpin;
  CComBoxBtn m_DelayUnitCmb;
  CNumEdit m_DelayUnitEdit[3];  // ms, cm, inch
  CNumSpin m_DelayUnitSpin[3];
  CBitButton m_PolarityBtn;
  CBitmapSlider m_PolarityInd;
  CNumEdit m_PhaseAngleEdit, m_PhaseFreqEdit;
  CNumSpin m_PhaseAngleSpin, m_PhaseFreqSpin;
  CBitButton m_PairLinkBtn, m_AllLinkBtn;
  CBtnPng m_SpeakerBtn[SPEAKER_POSITIONS];
  CNumEdit m_SpeakerDelayEdit[SPEAKER_POSITIONS];
  CNumSpin m_SpeakerDelaySpin[SPEAKER_POSITIONS];
  CBitButton m_UnitBtn[3];  // ms, cm, inch
  CBitButton m_MixPageBtn;
  CBitButton m_ModeBtn;
  CStatic m_Title;
  CStatic m_BitmapStatic[3];  // 5083, 5084, 5085

  // ---- Level, delay, polarity and speaker positions (OutputDlg_Positions.cpp) ----
  static bool ValidOutput(int n) { return n >= 0 && n < KTV_OUT_COUNT; }
  // Display types of a delay in ms, cm and inch.
  static constexpr int DELAY_TYPES[3] = {NUMTYPE_DELAY_MS, NUMTYPE_DELAY_CM, NUMTYPE_DELAY_INCH};
  // Position k (0..23) of a code 0..24, or with bId the id of its delay field; -1 / 0 for none.
  static int SpeakerPosition(int nCode, BOOL bId);
  void RebuildSpeakerButtons();
  void ShowSpeakerButton(int nCode, BOOL bChecked, int nOutput);
  void HideSpeakerButton(int nCode);
  void CheckSpeakerButton(int nCode, BOOL bCheck);
  void UncheckLinkedOutputs(int nOutput);
  void MarkLinkedOutputs(int nOutput, BOOL bMark);
  void SetSpeakerDelayUnit(int nUnit);
  void ShowSpeakerDelays();
  void ShowSpeakerDelay(int nOutput);
  void OnSpeakerDelay(int k, int v);
  int m_nNewOut = 0;

  // ---- Notifications, delay links, paste, equaliser mode (OutputDlg_Links.cpp) ----
  void SetOutputPhase(int nOutput, int nPhase);
  void SetOutputOn(int nOutput, int nOn);
  void SetSourceMix(int k, int nOutput, BOOL bOn);  // SetSourceMix1..8
  void CopyPairOnStates(int nDirection);
  void MuteLinkMask(int nOutput, BOOL bMute);
  void SyncMaskStrips(int nOutput, int nMask);
  void ResetLinkMasks();
  void CopyToLinkGroup(int nOutput);
  void SelectAssignedOutput();
  void ApplyLinkButtonSkins();
  int m_bSavedOn[KTV_OUT_COUNT] = {};
  CDelayDlg m_DelayChoice;  // created hidden
  int m_nMixLevel[8][KTV_OUT_COUNT] = {};

  // ---- Hidden fields, the mix-page button, destroy, spare operations (OutputDlg_Hidden.cpp) ----
  void ToggleOutputOn(int nOutput);
  void SyncLinkedOn(int nOutput);
  void AssignSpeakerCode(int nOutput, int nCode);
  void ShowSpeakerButtonOnly(int nCode, BOOL bShow);
  void CheckLinkedOutputs(int nOutput);
  void OnLevelValueChanged();
  void ShowLinkMarks(BOOL bShow);
  BOOL HasLinkedOutputs(int nOutput);
  void ApplyMasterGain();
  int PageMessageBox(const char *pszText, UINT nType);
  CGainDlg m_PageGainStrip;  // never created

  // ---- Keyboard order of the numeric fields (OutputDlg_Focus.cpp) ----
  void FocusNextField(int a);
  void FocusPrevField(int a);
  void FocusDefaultEdit();
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditCommit(WPARAM wParam, LPARAM lParam);
protected:
  // Targets outside the page, and no move.
  enum { kStay = 0, kToSourceLevel = -1, kToGainStrip = -2 };
  BOOL IsGraphicMode();
  std::vector<int> FieldOrder();
  int FirstBandField();
  int BandOfField(int a);
  int NextField(int a);
  int PrevField(int a);
  void MoveFocus(int nFrom, int nTo);
  void MarkFieldReached(int nFrom, int nTo);
  void ParkPointerOffGraph();

  void SetupHiddenControls();
  void OnPhaseAngleEdit();
  void OnPhaseAngleSpin();
  void OnPhaseFreqEdit();
  void OnPhaseFreqSpin();
  void ApplyPhaseWord(CNumEdit &edit, CNumSpin &spin, int v, BOOL bAngle);
  void OnAltLevelEdit();
  void OnDelayMsEdit();
  void OnDelayCmEdit();
  void OnDelayInchEdit();
  void ApplyUnitDelay(int nUnit);
  LRESULT OnDelayStep(WPARAM wParam, LPARAM lParam);
  void OnShowMixPage();
  void OnDestroy();
public:

  CChangnal_Line m_ChannelLine;
  CPageStripRecord m_PageStrips[KTV_OUT_COUNT];
  CRect m_rcCentre[3];  // reference rectangles of the centre buttons

  BOOL PreTranslateMessage(MSG *pMsg) override;

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  // A child page: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}
  void SetupControls();
  void SetupBandRow(int i);
  void SetupLevelControls();
  void SetupDropDowns();
  void FillDropDown(CComBoxBtn &cmb, const char *const *ppszItems, int nCount);
  void ApplySkins();

  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  LRESULT OnComboSelChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnEqGraphChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnEqGraphKillFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnEqGraphSelect(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnIgnored(WPARAM wParam, LPARAM lParam);

  // Position, level, delay and polarity handlers.
  void OnSpeakerButton(UINT nID);
  void OnSpeakerDelayField(UINT nID);
  void OnSpkUnit(UINT nID);
  void OnLevelEdit();
  void OnDelayEdit();
  void OnDelaySpin();
  void OnDelayUnitSelect();
  void OnPhaseButton();
  // Delay links, link groups, paste, choice strip, equaliser mode.
  void OnPairDelayLink();
  void OnAllDelayLink();
  LRESULT OnResetLinkMode(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkGroupsChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPasteChannel(WPARAM wParam, LPARAM lParam);
  LRESULT OnChoiceStripChanged(WPARAM wParam, LPARAM lParam);
  void OnGeqMode();
  void OnResetEq();
  BOOL AskEqQuestion(const char *pszEn, const char *pszCn);

  // Band handlers (ids from the control).
  void OnBandFreq(UINT nID);
  void OnBandQ(UINT nID);
  void OnBandGain(UINT nID);
  void OnBandBypass(UINT nID);
  void OnAllBypass();
  void LinkBandFreq(int nBand, int nFreq);
  void LinkBandQ(int nBand, int nStep);
  void LinkBandGain(int nBand, int nCode);
  void LinkBandBypass(int nBand, BOOL bOff);
  void LinkBandAll(int nBand);
  void LinkAllBypass();
  void ShowAllBandGains();
  BOOL ApplyBandGainCode(int nBand, int nCode);
  void FinishBandEdit(int nBand, int nKind);

  // Filter handlers.
  void OnHpfFamily();
  void OnHpfSlope();
  void OnLpfFamily();
  void OnLpfSlope();
  void OnHpfFreq();
  void OnLpfFreq();
  void OnHpfFreqSelect();
  void OnLpfFreqSelect() {}  // the hidden low-pass list has no effect; the field sets it
  void ApplyCutFreq(BOOL bHighPass);
  void ApplyCutGraphEdit(BOOL bHighPass);

  // Loading helpers.
  void BeginLoad();
  BOOL LoadSpin(CNumSpin &spin, int nValue);
  BOOL LoadBandRows();
  BOOL LoadFilters();
  BOOL LoadLevel();

  void SetEdited();
  CKTV_OutData *TakeCurrentOutput();
  // Output n's object, or null for an index outside 0..11 or before the data are set.
  CKTV_OutData *OutputAt(int n);
  CFilter *Band(int nBand);
  // The other outputs of the current output's link group.
  void ForLinkedOutputs(const std::function<void(CKTV_OutData *)> &f);

private:
  CLanguageSkin m_Back{IDB_OUT_BACK_CN, IDB_OUT_BACK_EN};
  // A load asks the out-of-range question at most once and reports item 98 at most once.
  BOOL m_bLoadAsked = FALSE;
  BOOL m_bLoadRefused = FALSE;
  BOOL m_bInLoad = FALSE;
};
