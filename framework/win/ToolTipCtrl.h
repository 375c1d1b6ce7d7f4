// CToolTipCtrl: the common tooltip control.
#pragma once
#include "framework/TextConv.h"
#include "framework/win/Wnd.h"
#include <commctrl.h>

// A tool here is a whole window. AddTool, DelTool and UpdateTipText share ToolMsg, which describes
// the window in the same way each time, so that the control finds the tool again.
class CToolTipCtrl : public CWnd {
 public:
  BOOL Create(CWnd *pParentWnd, DWORD dwStyle = 0) {
    RECT r{0, 0, 0, 0};
    // The rectangle is empty because the control sizes and places its tips itself. TTS_NOPREFIX
    // keeps ampersands in the text, and TTS_ALWAYSTIP shows tips even while the owner is inactive.
    return CreateEx(WS_EX_TOPMOST, "tooltips_class32", nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | dwStyle,
                    r, pParentWnd, 0);
  }
  BOOL AddTool(CWnd *pWnd, const char *lpszText) { return ToolMsg(TTM_ADDTOOLW, pWnd, lpszText); }
  void DelTool(CWnd *pWnd) { ToolMsg(TTM_DELTOOLW, pWnd, nullptr); }
  void UpdateTipText(const char *lpszText, CWnd *pWnd) { ToolMsg(TTM_UPDATETIPTEXTW, pWnd, lpszText); }
  void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }
  // Tools added by AddTool are subclassed, so the control sees their mouse messages without this
  // call.
  void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
  // TTDT_AUTOMATIC sets three delays in proportion: 500 gives 500 ms to appear, 100 to reappear
  // and 5000 to stay.
  void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay)); }
  int SetMaxTipWidth(int iWidth) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }

 private:
  BOOL ToolMsg(UINT msg, CWnd *pWnd, const char *text) {
    std::wstring w = Utf8ToWide(text ? text : "");
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // TTF_IDISHWND makes uId a window handle rather than a number.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // A window without a parent stands in as its own.
    ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->m_hWnd : pWnd->m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    ti.lpszText = &w[0];
    return static_cast<BOOL>(SendMessage(msg, 0, reinterpret_cast<LPARAM>(&ti)));
  }
};
