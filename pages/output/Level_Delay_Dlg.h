// CLevel_Delay_Dlg: one skinned page with the master volume, the music inputs' levels and
// source choice, the level, on/off and phase of outputs 1..8, and the delay of every speaker
// position in use (ms, cm or inch) with links tying one speaker group's delays together.
// Set-up, loading and display are in Level_Delay_Dlg.cpp, the handlers in
// Level_Delay_Dlg_Handlers.cpp.
#pragma once
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"
#include "pages/output/LevelDelayRules.h"

class CKTV_Data;
class CPageHost;

#define LD_ICON_COUNT 24
#define LD_LINK_COUNT 12

struct DELAY_SLOT {
  CNumEdit *pEdit;
  CNumSpin *pSpin;
  CBtnPng *pIcon;
};

class CLevel_Delay_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 522 };
  // Pixels per dialog unit: the page places its controls at the pixels its template was
  // written from (ScaleDialogToPixels).
  static constexpr double kPxPerDluX = 1248.0 / 855, kPxPerDluY = 652.0 / 382;
  explicit CLevel_Delay_Dlg(CWnd *pParent = nullptr);
  ~CLevel_Delay_Dlg() override;

  void LoadValues();
  void ApplyLanguage();
  void RefreshInputLayout();
  void ShowLampLevels();
  void FocusMasterIfNoEdit();
  void SelectOutput(int n);
  void SelectOutputIfNew(int n);
  void SetDelayUnit(int u);
  void SkinSourceButtons();
  void SetGroupReadOnly(const int *pMembers, BOOL b);
  void RefreshLinkButtons();
  void FollowOnGroup(int n, BOOL bNoHighlight);

  // Handlers (Level_Delay_Dlg_Handlers.cpp).
  void OnMasterLevel();
  void OnMasterMute();
  void OnInputLevel(int k);
  void SelectSource(int k);
  void OnOutputLevel(int n);
  void OnOutputOn(int n);
  void OnOutputPhase(int n);
  void OnDelayField(int n);
  void OnDelayUnit(int u);
  void StepLinkedDelay(int m, int nStep);

  // Read by the owner and the tests.
  int CurrentOutput() const { return m_nCurOutput; }
  const DELAY_SLOT &Slot(int n) const { return m_DelaySlot[n]; }
  CNumEdit &DelayEdit(int k) { return m_edtDelay[k]; }
  CNumSpin &DelaySpin(int k) { return m_spnDelay[k]; }
  // The speaker icon of a code 1..24 (icons 6040..6063 are not in code order).
  CBtnPng &Icon(int nCode) {
    const LD_SPEAKER_SLOT *p = SpeakerSlotOfCode(nCode);
    return m_btnIcon[p ? p->nIcon - 6040 : 0];
  }
  CBtnPng *LinkButton(int nId) { return nId >= 6800 && nId < 6800 + LD_LINK_COUNT ? &m_btnLink[nId - 6800] : nullptr; }
  CBitButton &OnButton(int n) { return m_btnOn[n]; }
  CBitButton &PhaseButton(int n) { return m_btnPhase[n]; }
  CBitButton &SourceButton(int k) { return m_btnSource[k]; }
  CBitButton &UnitButton(int u) { return m_btnUnit[u - 1]; }
  CBitButton &MasterButton() { return m_btnMaster; }
  CNumEdit &MasterEdit() { return m_edtMaster; }
  CNumEdit &OutputEdit(int n) { return m_edtOut[n]; }
  CNumEdit &MusicEdit(int k) { return m_edtMusic[k]; }
  CBitmapSlider &OutputSlider(int n) { return m_sldOut[n]; }

  CPageHost *m_pView = nullptr;
  CKTV_Data *m_pData = nullptr;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }

  void OnMusicCommand(UINT nId);
  void OnOutputCommand(UINT nId);
  void OnSourceButton(UINT nId);
  void OnUnitButton(UINT nId);
  void OnDelayCommand(UINT nId);
  void OnSpeakerIcon(UINT nId);
  void OnLinkButton(UINT nId);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSourceRefresh(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputTypeSync(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnDelayStep(WPARAM wParam, LPARAM lParam);

 private:
  void InitControls();
  void ClearLamps();
  void BindSpeakerSlot(int nCode, int n);
  void ShowOutputStrips();
  void ShowExtraInputStrips();
  void ShowMusicStrip(int k, BOOL bShow);
  void LayoutInputStrips();
  void CheckSourceButtons(int k);
  void ClearScene();
  void SliderChanged(int nId, BOOL bMoved);
  void SetMasterLevel(int v, BOOL bFromSlider);
  void OnInputSlider(int k);
  void OnOutputSlider(int n);
  void ChangeOutputLevel(int n, int v, BOOL bFromSlider);
  void MoveLinkedLevels(int n, int nDelta);
  void FollowLevelGroup(int n);
  void ToggleGroupLink(int *pState, const int *pMembers, int nWay, BOOL bFront, BOOL bLeft, int nButton);
  void CheckIconOf(int n, BOOL b);
  int FindNavIndex(int nId) const;
  void FocusPrevious(int nId);
  void FocusNext(int nId);
  void OnFocusMoved(int nId);
  int SpeakerCode(int n) const;

  CNumEdit m_edtMaster;
  CNumSpin m_spnMaster;
  CBitmapSlider m_sldMaster;
  CBitButton m_btnMaster;
  CNumEdit m_edtMusic[LD_MUSIC_STRIPS];
  CNumSpin m_spnMusic[LD_MUSIC_STRIPS + 1];  // the seventh spin (3016) is never used
  CBitmapSlider m_sldMusic[LD_MUSIC_STRIPS];
  CBitButton m_btnSource[LD_MUSIC_STRIPS];
  CNumEdit m_edtOut[LD_OUTPUT_STRIPS];
  CNumSpin m_spnOut[LD_OUTPUT_STRIPS];
  CBitmapSlider m_sldOut[LD_OUTPUT_STRIPS];
  CBitButton m_btnOn[LD_OUTPUT_STRIPS];
  CBitButton m_btnPhase[LD_OUTPUT_STRIPS];
  CBitButton m_btnRole[LD_OUTPUT_STRIPS];
  CBitButton m_btnNoSpeaker[LD_OUTPUT_STRIPS];
  CSLamp m_Lamp[LD_OUTPUT_STRIPS];
  CNumEdit m_edtDelay[LD_DELAY_FIELDS];
  CNumSpin m_spnDelay[LD_DELAY_FIELDS];
  CBtnPng m_btnIcon[LD_ICON_COUNT];
  CBtnPng m_btnLink[LD_LINK_COUNT];
  CBitButton m_btnUnit[3];
  CStatic m_picLinked;  // 2771
  int m_nCurOutput = -1;
  DELAY_SLOT m_DelaySlot[12] = {};
  CRect m_rcInputStrip[LD_MUSIC_STRIPS][3];  // slider, edit, source button
  CRect m_rcCentre[2][4];
  int m_nNavId[LD_NAV_COUNT] = {};
  CBitmap m_bmpBackEn;  // 523
  CBitmap m_bmpBackCn;  // 7030
};

// One lamp code per output strip, shown by ShowLampLevels. Nothing writes it: the lamps
// stay dark.
extern int g_nLampLevel[LD_OUTPUT_STRIPS];

// The page while its window exists; the input page posts it the input type.
extern CLevel_Delay_Dlg *g_pLevelDelayDlg;
