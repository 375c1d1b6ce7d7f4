// CDialog: a dialog from a template of the program's resources, modal (with the
// framework's own loop, so PreTranslateMessage runs) or modeless.
#pragma once
#include "framework/win/DialogTemplate.h"
#include "framework/win/Wnd.h"

#include <utility>
#include <vector>

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
  DECLARE_MESSAGE_MAP()

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd *pParentWnd = nullptr)
      : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

  UINT m_nIDTemplate = 0;
  CWnd *m_pParentWnd = nullptr;

  // Modeless.
  BOOL Create(UINT nIDTemplate, CWnd *pParentWnd = nullptr);
  // Modal: the result given to EndDialog, or -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  // Makes the window of the next DoModal now, hidden, so that DoModal only shows it: a
  // question that must come at once costs the user no wait for its window. DoModal makes
  // it afresh when another owner is due by then.
  BOOL PrepareModal();
  void EndDialog(int nResult);
  BOOL IsModal() const { return m_bModal; }
  // Whether a modal dialog of this thread is running, and a way to end every one of them
  // as if cancelled (the window that owns them is about to go): FALSE when one chose to
  // stay (its own cancel asked the user, who said no).
  static BOOL IsAnyModalRunning();
  static BOOL CancelAllModal();
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange *) {}
  // Moves data between the controls and the members (bSaveAndValidate: controls to
  // members); FALSE when a value did not pass.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  BOOL PreTranslateMessage(MSG *pMsg) override;
  // How CancelAllModal ends this dialog: Cancel as from its own button, and ended all the
  // same when it keeps running. TRUE once it is ending.
  virtual BOOL EndForOwnerClose();
  BOOL IsEndingModal() const { return m_bEndModal; }
  void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  // A hidden control the template left out for a control object to bind (CSpinButtonCtrl,
  // CButton).
  const CDialogTemplate::Item *FindWaitingItem(UINT nID) const;
  void GotoDlgCtrl(CWnd *pWndCtrl) {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
  }

 protected:
  // Hidden push buttons of the template that get their windows only when shown.
  void MakeButtonsWhenShown(std::vector<UINT> ids) { m_lateButtonIds = std::move(ids); }

 private:
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  BOOL CreateFromTemplate(HWND hWndParent);
  BOOL m_bModal = FALSE;
  BOOL m_bEndModal = FALSE;
  int m_nModalResult = -1;
  std::vector<CDialogTemplate::Item> m_waitingItems;
  std::vector<UINT> m_lateButtonIds;
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
