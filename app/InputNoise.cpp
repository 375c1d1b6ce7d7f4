/*
 * Edits four stored bytes, each through an edit and a spin, with kRows giving the ids, range and
 * display form by row number. LoadValues puts the stored bytes into the spins. A command from
 * either control goes through OnRowCommand to ChangeRow, which reads the spin, stores a changed
 * value and tells the view, if one is set.
 */
#include "app/InputNoise.h"

#include "app/MVR512View.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/SharedGdi.h"
#include "model/DataDefine.h"
#include "link/KTVFrame.h"
#include "model/Globals.h"
#include "res/resource.h"

CDialog *g_pMixDlg = nullptr;

namespace {

// One row of the dialog: its controls, the stored byte and how the value is shown.
struct MixRow {
  int nEdit, nSpin;
  // The spin's range, in the units of the stored byte; scale, offset and type go to the edit.
  int nMin, nMax;
  double dScale, dOffset;
  int nType;
  const char *pszUnit;
  int nTextLimit;
};

// Top to bottom: start threshold, attenuation, release time, noise threshold.
const MixRow kRows[CInputNoise::ROW_COUNT] = {
    {IDC_NOISE_START_THRESHOLD, IDC_NOISE_START_THRESHOLD_SPIN, 0, 120, 1.0, 120.0, NUMTYPE_LEVEL_CLAMP, "", 8},
    {IDC_NOISE_ATTENUATION, IDC_NOISE_ATTENUATION_SPIN, 0, 120, 1.0, 120.0, NUMTYPE_LEVEL_INV, "dB", 8},
    {IDC_NOISE_RELEASE, IDC_NOISE_RELEASE_SPIN, 2, 30, 1.0, 1.0, NUMTYPE_SCALED_INT, "s", 6},
    {IDC_NOISE_THRESHOLD, IDC_NOISE_THRESHOLD_SPIN, 0, 80, 1.0, 120.0, NUMTYPE_LEVEL_OFF, "dBu", 8},
};
// Must stay the index of the noise threshold in kRows: StoredByte and ChangeRow tell that row by
// it.
const int kNoiseRow = 3;

// Rows 0, 1 and 2 are pc_source_set[5], [6] and [7]; row 3 lies in system_data. The result is a
// reference, so ChangeRow can also write through it.
BYTE &StoredByte(int nRow) {
  if (nRow == kNoiseRow)
    return g_SysBlock.system_data[3];
  return g_SysBlock.pc_source_set[5 + nRow];
}

const char kCaptionCn[] = "混音参数设置";
const char kCaptionEn[] = "Mix parameter settings";
const UINT kBackgroundCn = 1190;
const UINT kBackgroundEn = 1191;

}  // namespace

BEGIN_MESSAGE_MAP(CInputNoise, CDialog)
  ON_COMMAND_RANGE(IDC_NOISE_THRESHOLD, IDC_NOISE_START_THRESHOLD, OnRowCommand)
  ON_COMMAND_RANGE(IDC_NOISE_THRESHOLD_SPIN, IDC_NOISE_START_THRESHOLD_SPIN, OnRowCommand)
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CInputNoise::CInputNoise(CWnd *pParent) : CDialog(IDD, pParent) {
  // Both backgrounds are loaded here, so OnPaint can choose by the language at each paint.
  m_bmpChinese.LoadBitmap(kBackgroundCn);
  m_bmpEnglish.LoadBitmap(kBackgroundEn);
}

void CInputNoise::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < ROW_COUNT; ++i) {
    DDX_Control(pDX, kRows[i].nEdit, m_Edit[i]);
    DDX_Control(pDX, kRows[i].nSpin, m_Spin[i]);
  }
}

BOOL CInputNoise::OnInitDialog() {
  CDialog::OnInitDialog();
  g_pMixDlg = this;
  SetWindowText(g_bChinese ? kCaptionCn : kCaptionEn);
  for (int i = 0; i < ROW_COUNT; ++i)
    SetUpRow(i);
  // The positions go in only after SetUpRow has given every spin its range.
  LoadValues();
  return TRUE;
}

void CInputNoise::SetUpRow(int nRow) {
  const MixRow &r = kRows[nRow];
  CNumEdit &edit = m_Edit[nRow];
  m_Spin[nRow].SetBuddy(&edit);
  edit.SetScale(r.dScale);
  edit.SetOffset(r.dOffset);
  edit.SetDisplayType(r.nType, r.pszUnit);
  m_Spin[nRow].SetRange(r.nMin, r.nMax);
  edit.LimitText(r.nTextLimit);
  edit.SetFont(&g_fontArial16);
}

void CInputNoise::LoadValues() {
  if (!GetSafeHwnd())
    return;
  for (int i = 0; i < ROW_COUNT; ++i)
    m_Spin[i].SetPos(StoredByte(i));
}

// An id within the message map's ranges that belongs to no row changes nothing.
void CInputNoise::OnRowCommand(UINT nID) {
  for (int i = 0; i < ROW_COUNT; ++i) {
    if (static_cast<int>(nID) == kRows[i].nEdit || static_cast<int>(nID) == kRows[i].nSpin)
      ChangeRow(i);
  }
}

void CInputNoise::ChangeRow(int nRow) {
  const int nValue = m_Spin[nRow].GetPos();
  // A command that brings no new value ends here, with nothing marked or sent.
  if (nValue == StoredByte(nRow))
    return;
  const BYTE byValue = static_cast<BYTE>(nValue);
  m_Spin[nRow].SetPos(nValue);
  if (nRow == kNoiseRow) {
    g_SysBlock.system_data[3] = byValue;
    // Byte 7 carries the same value as byte 3. Only byte 3 is read back by this dialog, so the two
    // must be written together.
    g_SysBlock.system_data[7] = byValue;
    if (m_pView)
      m_pView->MarkSystemDataDirty(TRUE);
    return;
  }
  // Stored before the command goes out, so the block already holds the new value; without a view
  // it is stored only.
  StoredByte(nRow) = byValue;
  if (m_pView)
    m_pView->SendCommand(KTV_SYS_SOURCE_SET, 0);
}

BOOL CInputNoise::PreTranslateMessage(MSG *pMsg) {
  // Enter and Esc commit the field with the focus and keep the dialog open.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    // The dialog takes the focus away from the field. Returning without the base call keeps the
    // key from the dialog handling that would turn it into IDOK or IDCANCEL.
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CInputNoise::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, g_bChinese ? m_bmpChinese : m_bmpEnglish);
}

void CInputNoise::OnDestroy() {
  g_pMixDlg = nullptr;
  CDialog::OnDestroy();
}
