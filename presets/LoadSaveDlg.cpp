/*
 * Turns clicks on the slot buttons into slot numbers for m_pView and relabels a button from the
 * view's answer. The caller sets m_pView and the load mode before the dialog runs; without a view
 * the clicks do nothing. Labels are wrapped to the width of a name line, then SetSlotLabel picks a
 * font that fits the button's face and sets the text. g_bPresetSlotDlg is 1 from construction
 * until the dialog is closed or destroyed.
 */
#include "presets/LoadSaveDlg.h"

#include "controls/PageHost.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataExchange.h"
#include "framework/win/ClientDC.h"
#include "framework/win/DC.h"
#include "framework/win/PaintDC.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/PrivateMessages.h"
#include "presets/MachinePresetName.h"

namespace {

struct SlotSkin {
  UINT nCn[3];
  UINT nEn[3];
};

// Normal, hover and pressed faces of the close button and slots 1..6.
const SlotSkin kCloseSkin = {{1246, 1247, 1248}, {1223, 1224, 1225}};
// Entry 0 belongs to slot 1, so a slot number is lowered by one before it indexes this table.
const SlotSkin kSlotSkins[KTV_PRESET_COUNT] = {
    {{1240, 1255, 1255}, {1226, 1262, 1262}}, {{1241, 1256, 1256}, {1227, 1263, 1263}},
    {{1242, 1257, 1257}, {1228, 1264, 1264}}, {{1243, 1258, 1258}, {1229, 1265, 1265}},
    {{1244, 1259, 1259}, {1230, 1266, 1266}}, {{1245, 1261, 1261}, {1231, 1267, 1267}},
};

// Slot labels, light on the dark faces.
const COLORREF kLabel = RGB(232, 236, 242);
const COLORREF kLabelHover = RGB(255, 255, 255);

// A label that the slot's own font cannot show whole between its margins (thirteen bytes
// of wide letters or Chinese) takes the largest of these that can.
CFont *const kLabelFonts[] = {&g_fontArial16, &g_fontArial15, &g_fontArial14, &g_fontArial12};
const int kLabelMargin = 8;

// Measures each line between newlines by itself. For "AB\nCDE" the passes start at 0 and 3; the
// next start would be 7, past the length of 6, which ends the loop.
int WidestLine(CDC &dc, const CString &strText) {
  int nWidest = 0;
  for (int nAt = 0; nAt <= strText.GetLength();) {
    int nEnd = strText.Find('\n', nAt);
    if (nEnd < 0) nEnd = strText.GetLength();
    const int cx = dc.GetTextExtent(strText.Mid(nAt, nEnd - nAt)).cx;
    if (cx > nWidest) nWidest = cx;
    nAt = nEnd + 1;
  }
  return nWidest;
}

// A slot takes the size of its face when it is first drawn: the face's width is the one
// that counts, also before then.
int FaceWidth(UINT nFace) {
  // The result is 0 when the bitmap cannot be loaded; FittingFont then finds room for no text and
  // falls back to its last font.
  CBitmap bmp;
  BITMAP info{};
  return bmp.LoadSharedBitmap(nFace) && bmp.GetBitmap(&info) ? info.bmWidth : 0;
}

// Tries the fonts from large to small. A face 100 pixels wide leaves 100 - 2 * 8 = 84 for the
// widest line.
CFont *FittingFont(CWnd &button, int nWidth, const CString &strLabel) {
  CClientDC dc(&button);
  for (CFont *pFont : kLabelFonts) {
    CFont *pOld = dc.SelectObject(pFont);
    const int nWidest = WidestLine(dc, strLabel);
    // The old font goes back before the DC is released, so that no shared font is still selected
    // in it.
    dc.SelectObject(pOld);
    if (nWidest <= nWidth - 2 * kLabelMargin) return pFont;
  }
  // No font fits: the smallest is taken, and the label may run into the margins.
  return kLabelFonts[sizeof(kLabelFonts) / sizeof(kLabelFonts[0]) - 1];
}

void ApplySkin(CBitButton &button, const SlotSkin &skin) {
  const UINT *p = g_bChinese ? skin.nCn : skin.nEn;
  button.SetBitmaps(p[0], p[1], p[2], 0, 0, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLoadSaveDlg, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, CLoadSaveDlg::SLOT_BASE_ID + 1, CLoadSaveDlg::SLOT_BASE_ID + KTV_PRESET_COUNT, OnSlot)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_BITBTN_RCLICK, OnSlotRightClick)
END_MESSAGE_MAP()

CLoadSaveDlg::CLoadSaveDlg(CWnd *pParent) : CDialog(IDD, pParent) {
  m_bmpSaveCn.LoadBitmap(1272);
  m_bmpSaveEn.LoadBitmap(1270);
  m_bmpLoadCn.LoadBitmap(1271);
  m_bmpLoadEn.LoadBitmap(1269);
  m_nWrapWidth = 13;
  g_bPresetSlotDlg = 1;
}

CLoadSaveDlg::~CLoadSaveDlg() { g_bPresetSlotDlg = 0; }

void CLoadSaveDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  // The control IDs run against the array: index 0 is control 2824 (slot 6) and index 5 is control
  // 2819 (slot 1). Slot() makes the same reversal, so the two must change together.
  DDX_Control(pDX, IDOK, m_btnClose);
  for (int i = 0; i < KTV_PRESET_COUNT; ++i)
    DDX_Control(pDX, CLoadSaveDlg::SLOT_BASE_ID + KTV_PRESET_COUNT - i, m_btnSlot[i]);
}

// Null for a number outside 1..KTV_PRESET_COUNT, which the click handlers use as their range
// check. Slot 2 is m_btnSlot[4].
CBitButton *CLoadSaveDlg::Slot(int nSlot) {
  if (nSlot < 1 || nSlot > KTV_PRESET_COUNT)
    return nullptr;
  return &m_btnSlot[KTV_PRESET_COUNT - nSlot];
}

BOOL CLoadSaveDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the button objects used below.
  CDialog::OnInitDialog();
  m_strName.Empty();
  for (CBitButton &b : m_btnSlot) {
    b.SetFont(&g_fontArial16);
    b.SetMultiLine(TRUE, 0);
    b.SetTextColors(kLabel, kLabelHover, kLabelHover, kLabel, kLabelHover, kLabelHover);
  }
  SetSkins();
  SetLabels();
  return TRUE;
}

void CLoadSaveDlg::SetSkins() {
  ApplySkin(m_btnClose, kCloseSkin);
  for (int n = 1; n <= KTV_PRESET_COUNT; ++n)
    ApplySkin(*Slot(n), kSlotSkins[n - 1]);
}

CString CLoadSaveDlg::DefaultLabel(int nSlot) const {
  CString str;
  str.Format(g_bChinese ? "场景%d" : "Memory%d", nSlot);
  return str;
}

void CLoadSaveDlg::SetLabels() {
  for (int n = 1; n <= KTV_PRESET_COUNT; ++n) {
    // Offline the names in g_PresetImage are passed over. The default label needs no wrapping:
    // "Memory1" is 7 bytes.
    if (!g_bDevOnline) {
      SetSlotLabel(n, DefaultLabel(n));
      continue;
    }
    CString strName = FixedToString(g_PresetImage[n - 1].szName, KTV_NAME_SIZE);
    SetSlotLabel(n, WrapText(strName.IsEmpty() ? DefaultLabel(n) : strName));
  }
}

void CLoadSaveDlg::SetSlotLabel(int nSlot, const CString &strLabel) {
  CBitButton *pSlot = Slot(nSlot);
  if (!pSlot) return;
  const SlotSkin &skin = kSlotSkins[nSlot - 1];
  // The font is chosen for the normal face and set without a redraw, since the new text follows at
  // once.
  pSlot->SetFont(FittingFont(*pSlot, FaceWidth(g_bChinese ? skin.nCn[0] : skin.nEn[0]), strLabel), FALSE);
  pSlot->SetWindowText(strLabel);
}

CString CLoadSaveDlg::WrapText(const CString &strText) const {
  return CMachinePresetName::Wrap(strText, m_nWrapWidth);
}

void CLoadSaveDlg::OnSlot(UINT nID) {
  const int n = static_cast<int>(nID) - SLOT_BASE_ID;
  if (!m_pView || !Slot(n))
    return;
  // An empty answer leaves the button's old label in place.
  m_strName = m_pView->LoadOrSaveMachinePreset(m_bLoadMode, n);
  if (!m_strName.IsEmpty())
    SetSlotLabel(n, WrapText(m_strName));
}

LRESULT CLoadSaveDlg::OnSlotRightClick(WPARAM, LPARAM lParam) {
  // lParam carries the control ID of the button: 2820 is slot 2. The default label returns only
  // when the view reports the deletion done.
  const int n = static_cast<int>(lParam) - SLOT_BASE_ID;
  if (m_pView && Slot(n) && m_pView->DeleteMachinePreset(n))
    SetSlotLabel(n, WrapText(DefaultLabel(n)));
  return 0;
}

void CLoadSaveDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, g_bChinese ? (m_bLoadMode ? m_bmpLoadCn : m_bmpSaveCn) : (m_bLoadMode ? m_bmpLoadEn : m_bmpSaveEn));
}

BOOL CLoadSaveDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    // Enter and Esc do not close the picker: only its close button does.
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
      SetFocus();
      return TRUE;
    }
    // Other keys skip the key handling of CDialog and go on to the control that has the focus.
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CLoadSaveDlg::OnOK() {
  g_bPresetSlotDlg = 0;
  EndDialog(IDOK);
}

void CLoadSaveDlg::OnCancel() {
  g_bPresetSlotDlg = 0;
  EndDialog(IDCANCEL);
}

void CLoadSaveDlg::OnDestroy() {
  g_bPresetSlotDlg = 0;
  CDialog::OnDestroy();
}
