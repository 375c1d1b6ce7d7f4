/*
 * Keeps one output strip's pictures, toggles and speaker popup in step with its own flags and the
 * shared globals. The host pushes state in through setters that swap bitmaps and post nothing to
 * the view; a click on the on button or a route toggle flips the flag here first and then posts
 * the new value, with m_nChannel as WPARAM. A setter called in answer to such a message therefore
 * starts no loop. g_nCurOut, g_SysBlock and g_SpeakerAssign are read at the moment of painting or
 * clicking, so a change in them shows only after a repaint or a call such as UpdateSpeakerName.
 */
#include "pages/output/OutRoute_Dlg.h"

#include "controls/PageHost.h"
#include "framework/win/ResourceString.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/PrivateMessages.h"
#include "res/resource.h"

#include <utility>
#include <vector>

namespace {

// Route toggle k = 1..16: control and its bitmaps A (off), B (hover), C (on), D (on, hover).
struct RouteSkin {
  int nId;
  UINT a, b, c, d;
};
// Entry k - 1 belongs to toggle k. The control ids run 2819..2824 and then jump to 2831..2840, so
// a toggle is found by looking its id up here, not by subtracting a first id.
const RouteSkin kRoutes[STRIP_ROUTES] = {
    {2819, 1060, 1059, 1061, 1117}, {2820, 1063, 1062, 1064, 1118}, {2821, 1066, 1065, 1067, 1119},
    {2822, 1069, 1068, 1070, 1120}, {2823, 1072, 1071, 1073, 1121}, {2824, 1075, 1074, 1076, 1122},
    {2831, 1088, 1077, 1078, 1123}, {2832, 1080, 1079, 1081, 1124}, {2833, 1047, 1048, 1049, 1109},
    {2834, 1051, 1050, 1052, 1110}, {2835, 1054, 1053, 1055, 1111}, {2836, 1057, 1056, 1058, 1112},
    {2837, 1090, 1089, 1091, 1115}, {2838, 1093, 1092, 1094, 1116}, {2839, 1083, 1082, 1084, 1113},
    {2840, 1086, 1085, 1087, 1114},
};

// In the order normal, hover, pressed for an output that is on. SetOutputOn swaps the first and
// last for the off state, which then shows 528 and turns to 526 when pressed.
const UINT kOnSkin[3] = {526, 530, 528};
const UINT kCopyItem = 200, kPasteItem = 201;  // items of menu 171
const COLORREF kCurrentFrame = RGB(14, 181, 42);

// The popup's item of a code: its group's submenu and the position in it.
struct CodeGroup {
  int nFirst, nLast;
  int nTop, nSub;  // position in the popup, then in that submenu (-1: none)
};
// Code 14 falls in {13, 15, 2, 0}: popup position 2, submenu 0 inside it, item 14 - 13 = 1. Code
// 20 falls in {19, 21, 3, -1}: popup position 3 holds the items itself, and the item is 1. Code 0
// has no entry because it is the popup's own first item.
const CodeGroup kGroups[] = {
    {1, 6, 1, 0}, {7, 12, 1, 1}, {13, 15, 2, 0}, {16, 18, 2, 1}, {19, 21, 3, -1}, {22, 24, 4, -1},
};

}  // namespace

BEGIN_MESSAGE_MAP(COutRoute_Dlg, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_BN_EVERY_CLICK(IDC_STRIP_ON, OnOnButton)
  ON_BN_CLICKED(IDC_STRIP_TITLE, OnTitleButton)
  ON_BN_CLICKED(IDC_STRIP_SPEAKER, OnSpeakerButton)
  ON_BN_CLICKED(IDC_STRIP_LINK, OnBadgeClick)
  ON_BN_EVERY_CLICK_RANGE(IDC_STRIP_ROUTE_FIRST, IDC_STRIP_ROUTE_LAST, OnRouteButton)
  ON_BN_EVERY_CLICK_RANGE(IDC_STRIP_ROUTE2_FIRST, IDC_STRIP_ROUTE2_LAST, OnRouteButton)
  ON_COMMAND_RANGE(ID_SPEAKER_FIRST, ID_SPEAKER_LAST, OnSpeakerItem)
  ON_MESSAGE(WM_BITBTN_MOUSE, OnBadgeMouse)
  ON_COMMAND(ID_LINK_NEW_GROUP, OnLinkNewGroup)
  ON_COMMAND(ID_LINK_JOIN_GROUP, OnLinkJoinGroup)
  ON_COMMAND(ID_LINK_LEAVE_GROUP, OnLinkLeaveGroup)
  ON_COMMAND(ID_LINK_DISSOLVE_GROUP, OnLinkDissolveGroup)
  ON_UPDATE_COMMAND_UI(kCopyItem, OnUpdateCopyItem)
  ON_UPDATE_COMMAND_UI(kPasteItem, OnUpdatePasteItem)
  ON_MESSAGE(WM_COPY_CHANNEL, OnCopyChannel)
  ON_MESSAGE(WM_PASTE_CHANNEL, OnPasteChannel)
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderIgnored)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderIgnored)
END_MESSAGE_MAP()

// The badge and toggles 9..16 are made hidden and disabled, and nothing shows them: their
// buttons keep their state without windows (twelve strips, 108 windows fewer).
COutRoute_Dlg::COutRoute_Dlg(CWnd *pParent) : CDialog(IDD, pParent) {
  std::vector<UINT> late{IDC_STRIP_LINK};
  for (int k = 9; k <= STRIP_ROUTES; ++k)
    late.push_back(static_cast<UINT>(kRoutes[k - 1].nId));
  MakeButtonsWhenShown(std::move(late));
}

COutRoute_Dlg::~COutRoute_Dlg() = default;

int COutRoute_Dlg::RouteControlId(int k) { return k >= 1 && k <= STRIP_ROUTES ? kRoutes[k - 1].nId : 0; }

void COutRoute_Dlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STRIP_ON, m_btnOn);
  DDX_Control(pDX, IDC_STRIP_SPEAKER, m_btnSpeaker);
  DDX_Control(pDX, IDC_STRIP_LINK, m_btnLink);
  DDX_Control(pDX, IDC_STRIP_TITLE, m_btnTitle);
  for (int k = 0; k < STRIP_ROUTES; ++k)
    DDX_Control(pDX, kRoutes[k].nId, m_btnRoute[k]);
}

BOOL COutRoute_Dlg::OnInitDialog() {
  // As in MFC, the base call runs DoDataExchange, which ties the button members to their controls,
  // so it has to come before the buttons are dressed.
  CDialog::OnInitDialog();
  for (int &w : m_nLinkState)
    w = 0;
  m_btnLink.SetBitmaps(1018, 1018, 1018, 1018, 1018, 1018);
  m_menuLink.LoadMenu(IDR_STRIP_LINK_MENU);
  m_btnSpeaker.SetBitmaps(594, 595, 596, 596, 596, 596);
  m_btnSpeaker.SetDisabledBitmaps(641, 641);
  m_btnSpeaker.SetTextColors(RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                             RGB(255, 255, 255), RGB(255, 255, 255));
  m_btnSpeaker.SetDisabledTextColor(RGB(255, 255, 255));
  m_btnSpeaker.SetDisabledTextFormat(DT_CENTER);
  m_btnSpeaker.SetFonts(&g_fontArial14, &g_fontArial14, &g_fontArial14, &g_fontArial14, &g_fontArial14,
                        &g_fontArial14);
  m_btnSpeaker.SetDisabledFont(&g_fontArial14);
  // Toggles 9..16 get their bitmaps the first time SetRoute is called for them.
  for (int k = 1; k <= 8; ++k)
    ApplyRouteBitmaps(k);
  m_nBadgeAction = 0;
  return TRUE;
}

// ---- the view's calls ----------------------------------------------------------------

void COutRoute_Dlg::SetBackBitmap(UINT nId) {
  // The old bitmap goes before the new one is loaded. If the load fails, the old width and height
  // stay and no repaint is asked for.
  m_bmpBack.DeleteObject();
  if (!m_bmpBack.LoadSharedBitmap(nId))
    return;
  BITMAP bm{};
  m_bmpBack.GetBitmap(&bm);
  m_nBackWidth = bm.bmWidth;
  m_nBackHeight = bm.bmHeight;
  // The background may be chosen before the window exists; the first paint then picks it up.
  if (m_hWnd)
    Invalidate(FALSE);
}

void COutRoute_Dlg::SetTitleBitmaps(UINT nNormal, UINT nHover, UINT nPressed) {
  m_btnTitle.SetBitmaps(nNormal, nHover, nPressed, nPressed, nPressed, nPressed);
}

void COutRoute_Dlg::SetOnButtonBitmaps(UINT nNormal, UINT nHover, UINT nPressed) {
  m_btnOn.SetBitmaps(nNormal, nHover, nPressed, nPressed, 0, 0);
}

void COutRoute_Dlg::SetSelectedLook(BOOL bSelected) {
  m_bSelected = bSelected;
  if (bSelected)
    m_btnSpeaker.SetBitmaps(596, 596, 596, 596, 596, 596);
  else
    m_btnSpeaker.SetBitmaps(594, 595, 595, 595, 595, 595);
  m_btnSpeaker.SetDisabledBitmaps(bSelected ? 641 : 594, bSelected ? 641 : 594);
}

void COutRoute_Dlg::SetTitleCheck(BOOL bCheck) { m_btnTitle.SetCheck(bCheck); }

void COutRoute_Dlg::UpdateSpeakerName() {
  if (m_nChannel < 0 || m_nChannel >= KTV_SPEAKER_SLOTS)
    return;
  const int nCode = g_SpeakerAssign.bySlotCode[m_nChannel];
  // A code beyond the table falls back to the caption of code 0. The text is set only when it
  // differs, which spares the button a needless update.
  const CString strName = LoadResourceString(GetSpeakerCaptionId(nCode < SPK_CODE_COUNT ? nCode : 0));
  if (m_btnSpeaker.GetWindowText() != strName)
    m_btnSpeaker.SetWindowText(strName);
}

// Every read and every status of a new source come here for all twelve strips: the strip
// is painted again (with all its buttons) only when the source name it shows is stale.
void COutRoute_Dlg::ShowLevelSourceButtons() {
  // Toggles 1..8 are visible only while the source is 1, the one OnPaint labels Hi.Level.
  const BOOL bShow = g_SysBlock.pc_source_set[0] == 1;
  for (int k = 0; k < 8; ++k)
    m_btnRoute[k].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (m_nPaintedSource != g_SysBlock.pc_source_set[0])
    Invalidate(FALSE);
}

void COutRoute_Dlg::SetOutputOn(BOOL bOn) {
  m_bOn = bOn ? 1 : 0;
  if (m_bOn)
    SetOnButtonBitmaps(kOnSkin[0], kOnSkin[1], kOnSkin[2]);
  else
    SetOnButtonBitmaps(kOnSkin[2], kOnSkin[1], kOnSkin[0]);
}

void COutRoute_Dlg::SetRoute(int k, BOOL bOn) {
  if (k < 1 || k > STRIP_ROUTES)
    return;
  // The flag is stored first because ApplyRouteBitmaps chooses the pictures from it.
  m_bRoute[k - 1] = bOn ? 1 : 0;
  ApplyRouteBitmaps(k);
}

// Takes k already checked to be 1..16. Toggle 2 off gets 1063, 1062, 1064, 1064, 1062, 1063;
// switched on it gets 1064, 1118, 1063, 1063, 1062, 1064. Toggle 1 has no separate hover picture
// while on and keeps 1061.
void COutRoute_Dlg::ApplyRouteBitmaps(int k) {
  const RouteSkin &s = kRoutes[k - 1];
  CBitButton &b = m_btnRoute[k - 1];
  if (m_bRoute[k - 1])
    b.SetBitmaps(s.c, k == 1 ? s.c : s.d, s.a, s.a, s.b, s.c);
  else
    b.SetBitmaps(s.a, s.b, s.c, s.c, s.b, s.a);
}

void COutRoute_Dlg::SetLinkState(int nState) {
  m_nLinkState[0] = nState;
  m_nLinkState[2] = nState;
}

void COutRoute_Dlg::EnableSpeakerButton(BOOL bEnable) {
  if (m_btnSpeaker.GetSafeHwnd())
    m_btnSpeaker.EnableWindow(bEnable);
}

// ---- painting ------------------------------------------------------------------------

void COutRoute_Dlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_bmpBack, 0, 0, m_nBackWidth, m_nBackHeight);
  if (m_nChannel == g_nCurOut) {
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, kCurrentFrame);
    CPen *pOldPen = dc.SelectObject(&pen);
    HGDIOBJ hOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    // GDI leaves out the right and bottom coordinates, so these edges land at x = width + 1 and y
    // = height, just past the bitmap.
    dc.Rectangle(0, 0, m_nBackWidth + 2, m_nBackHeight + 1);
    // The pen is deselected before it goes out of scope, since GDI cannot delete a pen that is
    // still selected in a device context.
    dc.SelectObject(pOldPen);
    ::SelectObject(dc.GetSafeHdc(), hOldBrush);
  }
  static const char *const kSourceEn[4] = {"S/PDIF", "Hi.Level", "Phone", "AUX"};
  static const char *const kSourceCn[4] = {"数字", "高电平", "蓝牙", "低电平"};
  const int nSource = g_SysBlock.pc_source_set[0];
  // Recorded before the range check, so a source without a name also counts as painted and
  // ShowLevelSourceButtons does not ask for a repaint at each call.
  m_nPaintedSource = nSource;
  if (nSource < 0 || nSource > 3)
    return;
  CFont *pOldFont = dc.SelectObject(&g_fontArial14);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.TextOut(2, 56, m_bChinese ? kSourceCn[nSource] : kSourceEn[nSource]);
  dc.SelectObject(pOldFont);
}

// Reporting the background as erased avoids a flash before OnPaint draws the bitmap over it.
BOOL COutRoute_Dlg::OnEraseBkgnd(CDC *) { return TRUE; }

BOOL COutRoute_Dlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_LBUTTONDOWN)
    SetFocus();
  if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    if (pMsg->wParam == 'C')
      PostMessage(WM_COPY_CHANNEL, 0, 0);
    else if (pMsg->wParam == 'V')
      PostMessage(WM_PASTE_CHANNEL, 0, 0);
  }
  if (pMsg->message == WM_KEYDOWN &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
    // Enter, Escape and Tab move the focus to the strip and never reach the base class, so its
    // dialog key handling does not act on them.
    SetFocus();
    return FALSE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- clicks --------------------------------------------------------------------------

void COutRoute_Dlg::OnOnButton() {
  m_bOn = !m_bOn;
  if (m_bOn)
    m_btnOn.SetBitmaps(526, 530, 528, 0, 0, 0);
  else
    m_btnOn.SetBitmaps(528, 528, 526, 0, 0, 0);
  m_btnOn.Invalidate(FALSE);
  // m_bOn is already flipped, so LPARAM carries the new state.
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_STRIP_ON_CHANGED, static_cast<WPARAM>(m_nChannel), m_bOn);
}

void COutRoute_Dlg::OnTitleButton() {
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_SELECT_CHANNEL, static_cast<WPARAM>(m_nChannel), 0);
}

void COutRoute_Dlg::OnRouteButton(UINT nID) {
  for (int k = 1; k <= STRIP_ROUTES; ++k) {
    if (kRoutes[k - 1].nId != static_cast<int>(nID))
      continue;
    SetRoute(k, !m_bRoute[k - 1]);
    // Each toggle has its own message number, so the sixteen numbers from WM_STRIP_MIX1 must stay
    // consecutive. Control 2831 is toggle 7 and posts WM_STRIP_MIX1 + 6.
    if (m_pView)
      m_pView->HostWnd()->PostMessage(WM_STRIP_MIX1 + (k - 1), static_cast<WPARAM>(m_nChannel), m_bRoute[k - 1]);
    return;
  }
}

// ---- the speaker popup ---------------------------------------------------------------

void COutRoute_Dlg::PrepareSpeakerMenu(CMenu *pPopup) {
  if (!pPopup || m_nChannel < 0 || m_nChannel >= KTV_SPEAKER_SLOTS)
    return;
  const int c = g_SpeakerAssign.bySlotCode[m_nChannel];
  // What the output could take if it held no code; the shared table is put back after.
  ReleaseSpeakerCode(c, m_nChannel);
  // From here until code c is selected again the shared table shows this output without its code.
  // Nothing may return in between, or the output would lose its assignment.
  g_SpeakerAssign.bySlotCode[m_nChannel] = 0;
  SelectSpeakerCode(0, 0);
  m_MenuState = g_SpeakerAssign;
  ReleaseSpeakerCode(0, m_nChannel);
  g_SpeakerAssign.bySlotCode[m_nChannel] = static_cast<BYTE>(c);
  SelectSpeakerCode(c, 0);
  // The copy was taken while the slot held 0, so the real code is written back into it.
  m_MenuState.bySlotCode[m_nChannel] = static_cast<BYTE>(c);

  pPopup->EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
  pPopup->CheckMenuItem(0, MF_BYPOSITION | MF_UNCHECKED);
  for (const CodeGroup &g : kGroups) {
    // Walks down to the submenu that holds the group's items. A group whose submenu is missing is
    // skipped and the others are still set.
    CMenu *pMenu = pPopup->GetSubMenu(g.nTop);
    if (pMenu && g.nSub >= 0)
      pMenu = pMenu->GetSubMenu(g.nSub);
    if (!pMenu)
      continue;
    for (int code = g.nFirst; code <= g.nLast; ++code) {
      const UINT nPos = static_cast<UINT>(code - g.nFirst);
      const UINT by = MF_BYPOSITION;
      // The output's own code is checked and left enabled whatever its state in the copy says;
      // picking it again does nothing in OnSpeakerItem.
      if (code == c) {
        pMenu->CheckMenuItem(nPos, by | MF_CHECKED);
        pMenu->EnableMenuItem(nPos, by | MF_ENABLED);
        continue;
      }
      // Both the check and the enabling are written in each known state, because all strips share
      // g_menuSpeaker and the items still carry what the last strip set.
      switch (m_MenuState.byState[code]) {
        case SPK_UNAVAILABLE:
          pMenu->CheckMenuItem(nPos, by | MF_UNCHECKED);
          pMenu->EnableMenuItem(nPos, by | MF_GRAYED);
          break;
        case SPK_CHOSEN:
          pMenu->CheckMenuItem(nPos, by | MF_CHECKED);
          pMenu->EnableMenuItem(nPos, by | MF_GRAYED);
          break;
        case SPK_AVAILABLE:
          pMenu->CheckMenuItem(nPos, by | MF_UNCHECKED);
          pMenu->EnableMenuItem(nPos, by | MF_ENABLED);
          break;
        default:
          break;
      }
    }
  }
}

void COutRoute_Dlg::OnSpeakerButton() {
  CRect rc;
  m_btnSpeaker.GetWindowRect(&rc);
  CMenu *pPopup = g_menuSpeaker.GetSubMenu(0);
  if (!pPopup)
    return;
  // The item states are rebuilt at each opening, since another output may have taken or freed a
  // code since the last one.
  PrepareSpeakerMenu(pPopup);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

void COutRoute_Dlg::OnSpeakerItem(UINT nID) {
  // The item's offset from ID_SPEAKER_FIRST is the code itself, so the command ids must follow the
  // order of the codes. The assignment table is not touched here; the view gets the output and the
  // code in WM_ASSIGN_SPEAKER.
  const int k = static_cast<int>(nID) - ID_SPEAKER_FIRST;
  if (m_nChannel < 0 || m_nChannel >= KTV_SPEAKER_SLOTS || g_SpeakerAssign.bySlotCode[m_nChannel] == k)
    return;
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_ASSIGN_SPEAKER, static_cast<WPARAM>(m_nChannel), k);
}
