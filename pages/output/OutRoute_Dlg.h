// COutRoute_Dlg: one output strip in the row across the main view (template 110). It
// shows the output's title, speaker position, on/off state and the route toggles of the
// input-mix sources, and frames the current output in green. Every user action becomes a
// message to the view; the strip itself changes no device data.
#pragma once
#include "controls/BitButton.h"
#include "controls/ColorMenu.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Dialog.h"
#include "model/SpeakerAssign.h"

class CKTV_OutData;
class CPageHost;
class CCmdUI;
class CMenu;

const int STRIP_ROUTES = 16;

class COutRoute_Dlg : public CDialog {
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 110 };
  explicit COutRoute_Dlg(CWnd *pParent = nullptr);
  ~COutRoute_Dlg() override;

  void SetBackBitmap(UINT nId);
  void SetTitleBitmaps(UINT nNormal, UINT nHover, UINT nPressed);
  void SetOnButtonBitmaps(UINT nNormal, UINT nHover, UINT nPressed);
  void SetSelectedLook(BOOL bSelected);
  void SetTitleCheck(BOOL bCheck);
  BOOL GetTitleCheck() const { return m_btnTitle.GetCheck(); }
  void SetChinese(BOOL bChinese) { m_bChinese = bChinese; }
  void UpdateSpeakerName();
  void ShowLevelSourceButtons();
  void SetOutputOn(BOOL bOn);
  BOOL GetOutputOn() const { return m_bOn; }
  // Route toggle k = 1..16 (the setters SetRoute1..16 of the strip are this one call).
  void SetRoute(int k, BOOL bOn);
  BOOL GetRoute(int k) const { return k >= 1 && k <= STRIP_ROUTES ? m_bRoute[k - 1] : FALSE; }
  void SetLinkState(int nState);
  // The strip shows no limiter or phase: the values it is handed are not shown.
  void SetLimitThreshold(int) {}
  void SetLimitRelease(int) {}
  void SetPhase(int) {}
  void SetCommonValue(int) {}
  void EnableSpeakerButton(BOOL bEnable);
  // The badge's pictures for the language, checked when the output is in a link group.
  void ApplyBadgeLanguage();
  // The speaker popup's item states for this output (what it could take with no code).
  void PrepareSpeakerMenu(CMenu *pPopup);
  // The badge's mouse action (also what WM_BITBTN_MOUSE brings).
  void OnBadgeAction(WPARAM nAction);

  CPageHost *m_pView = nullptr;
  CKTV_OutData *m_pOutData = nullptr;
  int m_nChannel = 0;
  int m_nLinkMask = 0;
  int m_nLinkState[3] = {};
  int m_nBadgeAction = 0;
  SPEAKER_ASSIGN m_MenuState{};
  CColorMenu m_menuLink;  // menu 962, loaded and never shown

  CBitButton m_btnOn;       // 1001
  CBitButton m_btnSpeaker;  // 2847
  CBitButton m_btnLink;     // 2830, the link-group badge
  CBitButton m_btnTitle;    // 2636
  CBitButton m_btnRoute[STRIP_ROUTES];

  static int RouteControlId(int k);
  BOOL PreTranslateMessage(MSG *pMsg) override;

protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
  // A child strip: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnRButtonDown(UINT, CPoint) {}  // swallowed: the strip has no context menu
  void OnOnButton();
  void OnTitleButton();
  void OnSpeakerButton();
  void OnRouteButton(UINT nID);
  void OnSpeakerItem(UINT nID);
  void OnBadgeClick() {}  // the badge reports its clicks with WM_BITBTN_MOUSE
  LRESULT OnBadgeMouse(WPARAM wParam, LPARAM lParam);
  LRESULT OnCopyChannel(WPARAM, LPARAM) { return 0; }
  LRESULT OnPasteChannel(WPARAM, LPARAM) { return 0; }
  LRESULT OnSliderIgnored(WPARAM, LPARAM) { return 1; }
  void ApplyRouteBitmaps(int k);

  // Link-badge procedures (OutRoute_Dlg_Badge.cpp).
  void BadgeStart(BOOL bSelect);
  void BadgeJoin(int nLeader);
  void BadgeRejoin();
  void BadgeLeave(int nKind);
  void BadgeWriteImage(BOOL bChecked);
  void UncheckTitlesOnLeave();

  // Link-group menu commands (OutRoute_Dlg_LinkMenu.cpp).
  void OnLinkNewGroup();
  void OnLinkJoinGroup();
  void OnLinkLeaveGroup();
  void OnLinkDissolveGroup();
  void OpenLinkDialog(BOOL bNewGroup);
  void ApplyMenuMasks(BOOL bDissolve);
  void MirrorPageMasks();
  // The copy and paste items of menu 171, which the strip never shows.
  void OnUpdateCopyItem(CCmdUI *) {}
  void OnUpdatePasteItem(CCmdUI *) {}

private:
  CBitmap m_bmpBack;
  int m_nBackWidth = 0, m_nBackHeight = 0;
  int m_bOn = 1;
  int m_bRoute[STRIP_ROUTES] = {};
  int m_bChinese = 1;
  int m_bSelected = 0;
  int m_nPaintedSource = -1;  // the source whose name the last paint wrote, -1 none
};
