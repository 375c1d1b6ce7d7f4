// CChangnal_Line: the column of twelve CH toggles beside the output page's response
// graph. A toggle flips its output's show flag, so that the graph overlays that output's
// curve in grey, and has the page reload the current output to redraw the graph.
#pragma once
#include "controls/BitButton.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Dialog.h"

class CCurveOwnerPage;

#define IDD_CHANNEL_LINE 967
#define IDB_CHANNEL_LINE_BACK 968

class CChangnal_Line : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  explicit CChangnal_Line(CWnd *pParent = nullptr);
  ~CChangnal_Line() override;

  CCurveOwnerPage *m_pOwnerPage = nullptr;

  // Control id, show-flag index and the three bitmaps of each toggle, top to bottom.
  struct ToggleRow {
    int nCtrlId;
    int nOutput;
    UINT nNormal, nHover, nChecked;
  };
  static const ToggleRow s_Toggles[12];
  CBitButton &Toggle(int nOutput) { return m_btnToggle[11 - nOutput]; }
  BOOL PreTranslateMessage(MSG *pMsg) override;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnPaint();
  void OnToggleCurve(UINT nID);

 private:
  void ToggleCurve(int nOutput);

  CBitmap m_bmpBack;
  CBitButton m_btnToggle[12];  // outputs 12, 11, ..., 1
};
