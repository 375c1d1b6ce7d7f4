// The mix parameter dialog (template 1189): the automatic mix's start threshold,
// attenuation and release time (source-set bytes 5..7, sent at once with system item 2)
// and the system noise threshold (system data byte 3, marked for the change scanner).
#pragma once
#include "framework/win/Afx.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

class CMVR512View;
class CKTV_Data;

class CInputNoise : public CDialog {
public:
  enum { IDD = 1189 };
  enum { ROW_COUNT = 4 };
  explicit CInputNoise(CWnd *pParent = nullptr);

  void SetView(CMVR512View *pView) { m_pView = pView; }
  void SetData(CKTV_Data *pData) { m_pKtvData = pData; }
  // Shows the four stored bytes; the view's full refresh calls it while the dialog is open.
  void LoadValues();

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void OnRowCommand(UINT nID);
  void OnPaint();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void SetUpRow(int nRow);
  void ChangeRow(int nRow);

  CNumEdit m_Edit[ROW_COUNT];
  CNumSpin m_Spin[ROW_COUNT];
  CBitmap m_bmpChinese;
  CBitmap m_bmpEnglish;
  CMVR512View *m_pView = nullptr;
  CKTV_Data *m_pKtvData = nullptr;
};

// The dialog, set while it is open.
extern CDialog *g_pMixDlg;
