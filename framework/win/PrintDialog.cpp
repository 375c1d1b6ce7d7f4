/*
 * Runs PrintDlgW over m_pd, which carries the options in and the printer choice out. The object
 * owns the DC and both global memory blocks left in m_pd, whether PresetOrientation or the dialog
 * supplied them, and frees them on destruction.
 */
#include "framework/win/PrintDialog.h"

#include "framework/win/ModalOwner.h"
#include "framework/win/Wnd.h"

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd *pParentWnd) {
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.Flags = dwFlags | PD_RETURNDC | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
}

CPrintDialog::~CPrintDialog() {
  if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
  if (m_pd.hDevMode) ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames) ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal() {
  // A second run would overwrite the DC of the first, so that one is deleted beforehand.
  if (m_pd.hDC) {
    ::DeleteDC(m_pd.hDC);
    m_pd.hDC = nullptr;
  }
  CModalOwner modal(m_pd.hwndOwner);
  m_pd.hwndOwner = modal.Owner();
  return ::PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::PresetOrientation(short nOrientation) {
  if (!m_pd.hDevMode) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(pd);
    // PD_RETURNDEFAULT shows no dialog and needs both handles null on entry, hence the fresh
    // structure.
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgW(&pd)) return FALSE;
    m_pd.hDevMode = pd.hDevMode;
    m_pd.hDevNames = pd.hDevNames;
  }
  DEVMODEW *pMode = static_cast<DEVMODEW *>(::GlobalLock(m_pd.hDevMode));
  if (!pMode) return FALSE;
  pMode->dmOrientation = nOrientation;
  // A driver heeds dmOrientation only when its bit in dmFields is set.
  pMode->dmFields |= DM_ORIENTATION;
  ::GlobalUnlock(m_pd.hDevMode);
  return TRUE;
}
