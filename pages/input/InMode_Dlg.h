// CInMode_Dlg: the input page's bar of picture buttons drawn as the processor's rear
// input panel; a click tells the owner which source was chosen (WM_INPUT_MODE_SELECTED).
#pragma once
#include "controls/BtnPng.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"
#include "framework/win/DC.h"
#include "model/PrivateMessages.h"

namespace Gdiplus {
class Bitmap;
}

#define IN_MODE_BUTTONS 11

class CInMode_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 653 };
  explicit CInMode_Dlg(CWnd *pParent = nullptr);
  ~CInMode_Dlg() override;

  void ShowAuxModeButtons();
  void CheckCurrentSource();
  void ClearAllChecks();
  void ClearCurrentCheck();
  void ShowSpdifButton(int nCmdShow);
  void ShowPhoneButton(int nCmdShow);
  void RepaintButtons();
  void CaptureBackground(CDC *pParentDC);
  // The button of a control id (nullptr for ids not on the bar).
  CBtnPng *Button(int nId);

  CWnd *m_pOwner = nullptr;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }
  void OnSourceButton(UINT nId);

 private:
  void LoadButtonImages();
  void SetCheckOf(int nId, BOOL bCheck);

  CBtnPng m_btn[IN_MODE_BUTTONS];
  Gdiplus::Bitmap *m_pBackImage = nullptr;
  int m_nBackHeight = 0;
  int m_nBackWidth = 0;
  CDC m_dcBack;
  CBitmap m_bmpBack;
};
