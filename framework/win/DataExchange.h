// CDataExchange and the DDX_ routines: bind controls of a dialog to member objects
// and move values between controls and members.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd *pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;
  CWnd *m_pDlgWnd;
  BOOL m_bFailed = FALSE;
  // The control's handle; a missing control marks the exchange failed.
  HWND PrepareCtrl(int nIDC);
  void Fail() { m_bFailed = TRUE; }
};

// Subclasses the template's control nIDC with rControl (once); a hidden spin the
// template left out is bound to wait for its window (CSpinButtonCtrl).
void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl);
// The index of the checked button in the radio group that starts at nIDC (-1: none).
void DDX_Radio(CDataExchange *pDX, int nIDC, int &value);
void DDX_Check(CDataExchange *pDX, int nIDC, int &value);
void DDX_Text(CDataExchange *pDX, int nIDC, CString &value);
void DDX_Text(CDataExchange *pDX, int nIDC, int &value);
