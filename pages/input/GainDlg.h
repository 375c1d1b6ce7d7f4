// The gain strip (template 737): the master level 0..66 and master on/off of the system
// block. The level goes to the parent as WM_GAIN_STRIP_CHANGED; the mute button writes
// the system block itself.
#pragma once
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"

class CKTV_Data;
class CPageHost;

const int GAIN_LEVEL_MAX = 66;

class CGainDlg : public CDialog {
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 737 };
  explicit CGainDlg(CWnd *pParent = nullptr);
  ~CGainDlg() override;

  void SetBackBitmap(UINT nId);
  void SetComboBitmaps(UINT nNormal, UINT nPressed);
  void AddComboString(const char *pszText);
  void SetComboSel(int nIndex);
  int GetComboSel() const;
  void ResetComboList();
  void SetSliderChannelBitmaps(UINT nNormal, UINT nActive, BOOL bTransparent = FALSE,
                               COLORREF clrKey = 0xFF000000, int x = 0, int y = 0);
  void SetSliderThumbBitmaps(UINT nNormal, UINT nActive, BOOL bTransparent = FALSE,
                             COLORREF clrKey = 0xFF000000, int x = 0, int y = 0);
  void SetSliderRange(int nMin, int nMax, BOOL bRedraw);
  void SetValue(int nValue);
  int GetSliderPos() const;
  void SetMuted(BOOL bMuted) { m_btnMute.SetCheck(bMuted); }
  BOOL IsMuted() const { return m_btnMute.GetCheck(); }
  void ApplyLanguage() {}  // the view swaps the background and the level field's language
  BOOL PreTranslateMessage(MSG *pMsg) override;

  CBitButton m_btnDown;    // 2817, hidden
  CBitButton m_btnUp;      // 2818, hidden
  CBitButton m_btnMute;    // 2819
  CNumEdit m_editLevel;    // 2812
  CNumSpin m_spinLevel;    // 2814, hidden: holds the value the edit shows
  CBitmapSlider m_sliderLevel;  // 2816
  CComBoxBtn m_cmbChoice;  // 2815, hidden
  CBitmap m_bmpBack;
  int m_nStepValue = 0;
  CPageHost *m_pView = nullptr;
  CKTV_Data *m_pData = nullptr;

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  // A child strip: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  void OnLevelCommand();
  void OnStepDown();
  void OnStepUp();
  void OnMute();
  LRESULT OnComboSelChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditCommit(WPARAM wParam, LPARAM lParam);

private:
  void ApplySlider(BOOL bFocusEdit);
  void Step(int nDelta);
  void PostLevel(int nLevel);
  void FocusViewItem(CWnd *pOwner, int nId);
};
