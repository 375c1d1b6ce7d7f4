// CPrintDialog: the common Print dialog; it returns the chosen printer's device context.
#pragma once
#include "framework/WinTypes.h"

#include <commdlg.h>

class CWnd;

class CPrintDialog {
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                              PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        CWnd *pParentWnd = nullptr);
  virtual ~CPrintDialog();
  CPrintDialog(const CPrintDialog &) = delete;
  CPrintDialog &operator=(const CPrintDialog &) = delete;

  PRINTDLGW m_pd{};
  virtual INT_PTR DoModal();
  // Offers the default printer with this page orientation (DMORIENT_*) until the user
  // chooses otherwise; FALSE when there is no printer.
  BOOL PresetOrientation(short nOrientation);
  HDC GetPrinterDC() const { return m_pd.hDC; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
};
