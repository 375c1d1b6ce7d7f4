// The control gallery dialog: hosts one of each skinned control and records what
// the controls report to it.
#pragma once
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/MuteStatic.h"
#include "controls/SLamp.h"
#include "controls/Show_Link.h"
#include "controls/TransparentStatic.h"
#include "framework/win/Dialog.h"

#include <vector>

struct GalleryReport {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD tick;  // GetTickCount at arrival
};

class CGalleryDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  CGalleryDlg();
  void ApplyLanguage(bool bChinese);
  // Puts every control back to its first state.
  void Configure();

  CBitButton m_btnSkin, m_btnConnect, m_btnBadge, m_btnSlot, m_btnOther;
  CBitmapSlider m_sliderV, m_sliderH;
  CFontStatic m_fontStatic;
  CTransparentStatic m_transStatic;
  CShow_Link m_link;
  CSLamp m_lamp;
  CMuteStatic m_mute;
  CGradientProgressCtrl m_progress, m_progressPct;

  std::vector<GalleryReport> m_reports;
  std::vector<GalleryReport> Reports(UINT message) const;
  int m_nCtlColorCalls = 0;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  LRESULT OnReport(WPARAM wParam, LPARAM lParam);
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
};
