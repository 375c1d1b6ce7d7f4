/*
 * Paints the picture that m_Back gives over the dialog at every repaint; start-up and data
 * exchange add nothing to the base dialog's.
 */
#include "presets/Encryption.h"

#include "controls/PaintSkinBitmap.h"
#include "framework/win/DC.h"
#include "framework/win/PaintDC.h"
#include "model/Globals.h"

BEGIN_MESSAGE_MAP(CEncryption, CDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CEncryption::CEncryption(CWnd *pParent) : CDialog(IDD, pParent) {}

CEncryption::~CEncryption() = default;

void CEncryption::DoDataExchange(CDataExchange *pDX) { CDialog::DoDataExchange(pDX); }

BOOL CEncryption::OnInitDialog() {
  CDialog::OnInitDialog();
  // TRUE leaves setting the first keyboard focus to Windows.
  return TRUE;
}

// The language is taken at each paint.
void CEncryption::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_Back.Current());
}
