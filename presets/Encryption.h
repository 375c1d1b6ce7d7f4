// The page shown in place of the editing pages while the data are locked (template 1134):
// a notice picture in the language in force. It scrambles nothing itself.
#pragma once
#include "framework/win/Afx.h"
#include "controls/LanguageSkin.h"

class CEncryption : public CDialog {
public:
  enum { IDD = 1134 };
  explicit CEncryption(CWnd *pParent = nullptr);
  ~CEncryption() override;

  CLanguageSkin m_Back{1135, 1136};

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};
