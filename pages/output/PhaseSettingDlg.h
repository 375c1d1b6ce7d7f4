// The phase panel of one output (template 1137): a phase button and two sliders over a
// background of each language, with the output's number and speaker name. Every output
// strip holds one; nothing opens it, so it keeps what the strip stores and changes nothing.
#pragma once
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"

class COutRoute_Dlg;
class CKTV_OutData;

class CPhaseSettingDlg : public CDialog {
public:
  enum { IDD = 1137 };
  explicit CPhaseSettingDlg(CWnd *pParent = nullptr);
  ~CPhaseSettingDlg() override;

  // What the owner strip stores before it would open the panel.
  COutRoute_Dlg *m_pOwner = nullptr;
  int m_nOutput = 0;
  CKTV_OutData *m_pOutput = nullptr;
  CString m_strSpeakerName;

  // The phase button by the output's phase, the sliders by its limiter times.
  void Refresh();

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnDestroy() {}  // never opened: nothing to release
  LRESULT OnSliderMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void SetPhaseButtonBitmaps();

  CBitmapSlider m_sldAttack;   // 2850
  CBitmapSlider m_sldRelease;  // 2854
  CBitButton m_btnPhase;       // 2819
  CBitmap m_bmpBackCn;
  CBitmap m_bmpBackEn;
  CBitmap m_bmpSpare[2];
};
