// CInPutDlg: the page of one music input: its EQ graph, fifteen shown band columns
// (frequency, Q, gain, slider, bypass lamp; the controls of bands 15..30 exist hidden),
// the choice of the input source, mix source, Hi.Level mode and AUX mode, the three EQ
// buttons and the input mode bar. Set-up, loading and display are in InPutDlg.cpp, the
// handlers in InPutDlg_Handlers.cpp.
#pragma once
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Menu.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InputPageRules.h"

class CKTV_Data;
class CMusic_InData;
class CFilter;
class CPageHost;


// The seventeen picture buttons, in member order.
enum {
  IN_BTN_HI_1WAY, IN_BTN_HI_2WAY, IN_BTN_ROW_CAPTION, IN_BTN_AUX_2CH, IN_BTN_AUX_4CH, IN_BTN_AUX_6CH,
  IN_BTN_EQ_MODE, IN_BTN_RESET_EQ, IN_BTN_BYPASS_ALL, IN_BTN_SOURCE0, IN_BTN_MIX = IN_BTN_SOURCE0 + 6,
  IN_BTN_TITLE, IN_BTN_COUNT
};

class CInPutDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 382 };
  // Pixels per dialog unit: the page places its controls at the pixels its template was
  // written from (ScaleDialogToPixels).
  static constexpr double kPxPerDluX = 1248.0 / 1024, kPxPerDluY = 652.0 / 431;
  explicit CInPutDlg(CWnd *pParent = nullptr);
  ~CInPutDlg() override;

  void BindData(CKTV_Data *pData);
  void RefreshSource(BOOL bChanged);
  void LoadInput();
  void LoadBand(int k);
  void LayoutInputButtons();
  void ShowGeqLayout(BOOL bGeq);
  void ApplySceneLock();
  void ApplyLanguage();
  void ReloadSystemState();
  void ShowBandOff(BOOL bOff, int k);
  void UpdateBypassAllButton();
  void UpdateMixButton();
  void ShowSourceTitle();
  void ClearAuxModeButtons();
  void HighlightBandLabel(int k, BOOL bOn);
  void SelectBand(int k);
  void HighlightEdit(int k, int nKind, BOOL bOn);
  void UpdateSourceForMode(int nSource, int nMode);
  void FocusFirstIfNoEdit();

  // Handlers (InPutDlg_Handlers.cpp).
  void OnBandFreq(int k);
  void OnBandQ(int k);
  void OnBandGain(int k);
  void OnBandSlider(int k);
  void OnBandBypass(int k);
  void OnBypassAll();
  void OnResetEq();
  void OnEqMode();
  void OnMixButton();
  void SetMixSource(int s);
  void SelectSource(int s);
  void SetAuxMode(int nMode);
  void SetAuxModeAndSource(int nMode, int nSource);
  void OnHiLevel1Way();
  void OnHiLevel2Way();

  // Read by the owner and the tests.
  CMusic_InData *CurrentInput() const { return m_pMusic; }
  CBitButton &Button(int i) { return m_btn[i]; }
  CNumEdit &FreqEdit(int k) { return m_edtFreq[k]; }
  CNumEdit &QEdit(int k) { return m_edtQ[k]; }
  CNumEdit &GainEdit(int k) { return m_edtGain[k]; }
  CNumSpin &GainSpin(int k) { return m_spnGain[k]; }
  CBitmapSlider &Slider(int k) { return m_sld[k]; }
  CXPButton &BypassButton(int k) { return m_btnBypass[k]; }
  CFStatic &Graph() { return m_Graph; }
  CInMode_Dlg &ModeBar() { return m_ModeBar; }
  CMenu &MixMenu() { return m_MixMenu; }
  CNumEdit *HighlightedEdit() const { return m_pHiEdit; }
  CFontStatic *HighlightedLabel() const { return m_pHiLabel; }

  CPageHost *m_pView = nullptr;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }

  void OnBandCommand(UINT nId);
  void OnSourceButton(UINT nId);
  void OnAuxModeButton(UINT nId);
  void OnMixMenuItem(UINT nId);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnEqGraphChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnBandFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputModeSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnSourceRefresh(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputTypeSync(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlMouseMove(WPARAM, LPARAM) { return 0; }
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditCommit(WPARAM wParam, LPARAM lParam);

 private:
  void InitControls();
  void InitBand(int k);
  void LoadBandControls(int k);
  void SetInputButtonPictures(BOOL bScene);
  void SetMixPictures(int s);
  void EnableEqControls(BOOL bEnable);
  void LockEq();
  void BeforeSourceChange();
  void DrainViewMessages();
  void ShowSource(int s);
  void UncheckSourceButton(int s);
  void ChooseSourceFromModeBar(int s);
  void KeepSource(int s);
  void SendAndShowSource(BOOL bChanged);
  void SetHiLevelMode(int nMode);
  // The number edits of a band column, as the highlight kinds.
  enum { BAND_FREQ, BAND_Q, BAND_GAIN };
  void TakeBandGain(CFilter *pBand, int k, int v);
  void ShowBandEdited(int k, int nKind);
  void ShowAuxModeHidden(int nOldMode);
  void SendSourceSet();
  void SendSourceChoice();
  void FocusEdit(int nId);
  BOOL AskYesNo(const CString &strCn, const CString &strEn);
  CFilter *Band(int k) const;
  CFilter *EditableBand(int k) const;
  CBitButton &SourceButton(int s) { return m_btn[IN_BTN_SOURCE0 + s]; }

  CBitButton m_btn[IN_BTN_COUNT];
  CFStatic m_Graph;
  CFontStatic m_lblBand[INPUT_BAND_COUNT];
  CXPButton m_btnBypass[INPUT_BAND_COUNT];
  CBitmapSlider m_sld[INPUT_BAND_COUNT];
  CNumEdit m_edtGain[INPUT_BAND_COUNT];
  CNumSpin m_spnGain[INPUT_BAND_COUNT];
  CNumEdit m_edtQ[INPUT_BAND_COUNT];
  CNumSpin m_spnQ[INPUT_BAND_COUNT];
  CNumEdit m_edtFreq[INPUT_BAND_COUNT];
  CNumSpin m_spnFreq[INPUT_BAND_COUNT];
  CBitmap m_bmpBackEn;  // 383
  CBitmap m_bmpBackCn;  // 389
  CKTV_Data *m_pData = nullptr;
  CMusic_InData *m_pMusic = nullptr;
  CFilter *m_pCurBand = nullptr;
  int m_nCurFreq = 0;
  int m_nCurBandwidth = 0;
  int m_nCurGain = 0;
  BOOL m_bCurOff = FALSE;
  CFStatic *m_pGraph = nullptr;
  BOOL m_bAllOff = FALSE;
  BOOL m_bGeqMode = FALSE;
  CFontStatic *m_pHiLabel = nullptr;
  CNumEdit *m_pHiEdit = nullptr;
  CInMode_Dlg m_ModeBar;
  CRect m_rcInputBtn[INPUT_SOURCE_COUNT];
  CRect m_rcInputBtn2[INPUT_SOURCE_COUNT];
  CRect m_rcTallSlider[INPUT_BAND_COUNT];
  CRect m_rcSlider[INPUT_BAND_COUNT];
  CRect m_rcGainEdit[INPUT_BAND_COUNT];
  CRect m_rcFreqEdit[INPUT_BAND_COUNT];
  CMenu m_MixMenu;
};

// The page while its window exists; the level and delay page posts it the input type.
extern CInPutDlg *g_pInputPage;
