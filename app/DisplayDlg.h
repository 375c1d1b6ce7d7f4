// The one progress dialog (template 104). Bulk transfers show it; it blinks while the
// busy flag is set and hides itself at the first tick after the flag drops.
#pragma once
#include <atomic>

#include "framework/win/Afx.h"
#include "app/DisplayProgress.h"
#include "app/ViewControls.h"

class CDisplayDlg : public CDialog {
public:
  enum { IDD = 104 };
  static const UINT TIMER_TICK = 8;
  static const UINT TICK_MS = 200;

  explicit CDisplayDlg(CWnd *pParent);

  // nOwnerKind 0: the parent (the view) is disabled while shown; otherwise the
  // machine-preset dialog, or in factory-default mode the advanced-settings dialog.
  void Show(int nOwnerKind);
  void BeginFactoryDefault(int nUnused = 0);
  void Hide();
  // The transfer it shows has ended: the tick that hides it runs now, so that the window
  // it disabled takes the user's next click at once.
  void EndTransferNow();
  void Close();
  int GetOwnerKind() const { return m_State.m_nOwnerKind; }
  // The transfers whose end it has shown and hidden itself for: one more than before an
  // action tells that action's transfer from one not yet begun. Any thread may read it.
  int EndsShown() const { return m_nEndsShown; }
  CGradientProgressCtrl *GetProgress() { return &m_Progress; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void OnTimer(UINT_PTR nIDEvent);
  void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  CWnd *OwnerToDisable() const;
  void ShowOnTopOfTheView();
  void Tick();

  CGradientProgressCtrl m_Progress;
  CFontStatic m_Text;
  CBrush m_brBack;
  CString m_strTextCn;
  CString m_strTextEn;
  CDisplayProgress m_State;
  CWnd *m_pParent;
  std::atomic<int> m_nEndsShown{0};
};

// The status window, set while it exists.
extern CDisplayDlg *g_pDisplayDlg;
