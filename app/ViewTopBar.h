// The main view's top bar: its controls, each bound to the form's control of the id
// beside it. The view derives from it, so its handlers and the tests name the controls
// as the view's own.
#pragma once
#include "app/ViewControls.h"
#include "framework/win/Edit.h"

class CDataExchange;

class CViewTopBar {
public:
  void BindTopBar(CDataExchange *pDX);

  CBitButton m_btnCloud;          // 2822
  CComBoxBtn m_cmbLayout;         // 2821
  CNumSpin m_spinSourceLevel;     // 2931
  CBitmapSlider m_sldSourceLevel; // 2932
  CNumEdit m_edtSourceLevel;      // 2817
  CComBoxBtn m_cmbMode;           // 4706
  CBitButton m_btnSavePreset;     // 4704
  CBitButton m_btnLoadPreset;     // 4703
  CBitButton m_btnLock;           // 1415
  CBitButton m_btnPageToggle2;    // 2819
  CShow_Link m_stcLink;           // 2776
  CBitButton m_btnMinimize;       // 2772
  CBitButton m_btnClose;          // 2773
  CBitButton m_btnPresetName;     // 2770
  CBitButton m_btnPage[3];        // 2561, 2562, 2563
  CXPButton m_btnDelaySet[4];     // 2069, 2068, 2067, 2066
  CEdit m_edtPresetName;          // 1002
  CXPButton m_btnPresetMenu;      // 8801
  CXPButton m_btnSystem;          // 8803
  CXPButton m_btnReport;          // 8804
  CXPButton m_btnSystemMenu;      // 8802
  CXPButton m_btnConnect;         // 1413
  CGradientProgressCtrl m_prgTransfer;  // 1414
  CEnTabCtrl m_tabPages;          // 1368
  CComBoxBtn m_cmbSource;         // 4705
  CBitButton m_btnMixPage;        // 2823
  CBitButton m_btnRemap;          // 4702
  CBitButton m_btnLinkLR;         // 4701
  CBitButton m_btnHidden4700;     // 4700
};
