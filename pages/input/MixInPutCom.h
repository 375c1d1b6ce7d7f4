// The input-mix page (template 965): how much of each of the sixteen input sources goes
// into the current output. Every level lands in the output's channel object (which marks
// it for sending) and in its block of the device image, and the view hears of it.
#pragma once
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/LanguageSkin.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Static.h"
#include "framework/win/ToolTipCtrl.h"
#include "pages/input/MixSources.h"
#include "pages/output/RouteMixCom.h"

class CKTV_Data;
class CKTV_OutData;
class CPageHost;

class CMixInPutCom : public CDialog {
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 965 };
  explicit CMixInPutCom(CWnd *pParent = nullptr);
  ~CMixInPutCom() override;

  // The page's levels at start-up; its window is made when the page is first shown.
  void InitLevels();
  // The new window's controls, set up to show what the page holds.
  void InitControls();
  void ApplyLanguage();
  // The route-mix panels' hooks around a change of the current output.
  void BeforeOutputChange();
  void AfterOutputChange();
  // Rows of the source type shown or hidden (kept until the window exists).
  void ShowLevelSourceRows(int nSourceType);
  // FALSE when a spin refused a stored level and the user chose the default: the
  // range report is queued, and the rest of the load still shows the stored levels.
  BOOL LoadCurrentOutput();
  void ShowRememberedLevels();
  // TRUE when the page's edits go to output n.
  BOOL ShowsOutput(int n) const;
  void ApplyDefaultMix(int nOutput, int nCode);
  BOOL PreTranslateMessage(MSG *pMsg) override;

  // The level of source k (1..16) as the page shows it; the view's strip toggles set it.
  // Without the window the page keeps it, and asks about a level out of range the same.
  void ShowLevel(int nSource, int nLevel);
  // A strip's toggle of source k (1..8) of the current output: switched on, a level of 0
  // becomes 100; the page shows the level, or 0 while off, and keeps it. Returns the level.
  int SwitchSource(int nSource, BOOL bOn);

  CPageHost *m_pView = nullptr;
  CKTV_Data *m_pData = nullptr;
  CKTV_OutData *m_pOutData = nullptr;
  MIX_SOURCE_REF m_Change = {0, 0};
  CBitmapSlider m_sliderShadow[MIX_SOURCE_COUNT];
  CStatic m_stcValue[MIX_SOURCE_COUNT];
  CBitButton m_btnDown[MIX_SOURCE_COUNT];
  CBitButton m_btnUp[MIX_SOURCE_COUNT];
  CNumSpin m_spinLevel[MIX_SOURCE_COUNT];
  CBitmapSlider m_sliderLevel[MIX_SOURCE_COUNT];
  CNumEdit m_editLevel[MIX_SOURCE_COUNT];
  CBitButton m_btnSpare[MIX_SOURCE_COUNT];
  CLanguageSkin m_Back{1282, 1285};
  CToolTipCtrl m_tip;
  int m_nValue = 0;
  int m_nSourceLevel[MIX_REMEMBERED_LOW][12] = {};
  int m_nSourceLevelHi[MIX_SOURCE_COUNT - MIX_REMEMBERED_LOW] = {};
  CRouteMixCom m_RouteMix[12];  // one per output, never made windows

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  // A child page: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}

  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void OnLevelEdit(UINT nId);
  void OnLevelSpin(UINT nId);
  void OnLevelDown(UINT nId);
  void OnLevelUp(UINT nId);
  void OnNothing(UINT) {}  // the template's spare controls
  LRESULT OnMixRedrawMeter(WPARAM wParam, LPARAM lParam);
  LRESULT OnMixRequestChannel(WPARAM wParam, LPARAM lParam);
  LRESULT OnMixSetLevel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditCommit(WPARAM wParam, LPARAM lParam);

private:
  void SkinControls();
  void PairControls(int k);
  void ApplyEdit(int nSource);
  void StepLevel(int nSource, int nDelta);
  void ApplySlider(int nId);
  void Remember(int nSource, int nLevel);
  void Commit(int nSource);
  void ShowTwins(int nSource, int nLevel);
  BOOL SetSpinLevel(int nSource, int nLevel);
  void ShowHeldLevels();
  void FocusNextLevelEdit(int nId);
  void FocusPrevLevelEdit(int nId);
  void StepLevelEdit(int nId, int nStep);
  int ImageLevel(int nOutput, int nSource) const;
  void SetImageLevel(int nOutput, int nSource, int nLevel);

  int m_nShown[MIX_SOURCE_COUNT] = {};  // each row's level, held while there is no window
  int m_nSourceType = -1;               // the rows' source type; -1: as the template has them
  BOOL m_bTipsChinese = FALSE;          // the tips keep the language of start-up
};
