// The machine-preset slot picker (template 1221): six skinned slot buttons that load or
// save a stored preset with one click and delete its name with a right click. The view
// does the work; the picker labels its buttons.
#pragma once
#include "controls/BitButton.h"
#include "framework/win/Afx.h"
#include "framework/win/Bitmap.h"

class CPageHost;

class CLoadSaveDlg : public CDialog {
 public:
  enum { IDD = 1221 };
  enum { SLOT_BASE_ID = 2818 };  // control 2818 + n is slot n
  explicit CLoadSaveDlg(CWnd *pParent = nullptr);
  ~CLoadSaveDlg() override;

  void SetLoadMode(BOOL bLoad) { m_bLoadMode = bLoad; }
  BOOL PreTranslateMessage(MSG *pMsg) override;
  // A slot's label: lines of whole characters, 13 bytes at most each.
  CString WrapText(const CString &strText) const;

  CPageHost *m_pView = nullptr;

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy();
  void OnPaint();
  void OnSlot(UINT nID);
  LRESULT OnSlotRightClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void SetSkins();
  void SetLabels();
  void SetSlotLabel(int nSlot, const CString &strLabel);
  CString DefaultLabel(int nSlot) const;
  CBitButton *Slot(int nSlot);

  CBitButton m_btnClose;
  CBitButton m_btnSlot[6];  // controls 2824 .. 2819
  BOOL m_bLoadMode = TRUE;
  CBitmap m_bmpSaveCn;
  CBitmap m_bmpSaveEn;
  CBitmap m_bmpLoadCn;
  CBitmap m_bmpLoadEn;
  int m_nWrapWidth = 13;
  CString m_strName;
};
