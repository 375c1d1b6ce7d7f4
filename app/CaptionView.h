// A second form view (template 227) with two skin buttons that ask the main frame for
// the editor modes. Only the main frame's caption-page command shows it.
#pragma once
#include "framework/win/Bitmap.h"
#include "framework/win/FormView.h"
#include "controls/xSkinButton.h"

class CCaptionView : public CFormView {
  DECLARE_DYNCREATE(CCaptionView)
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 227 };
  CCaptionView() : CFormView(IDD) {}

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  virtual void OnPaint();
  void OnFirstButton();
  void OnSecondButton();

private:
  CxSkinButton m_btnFirst;   // 1837
  CxSkinButton m_btnSecond;  // 1781
  CBitmap m_bmpBack;         // never loaded
};
