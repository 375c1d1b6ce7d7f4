// CWnd: one object per window. Every window made or subclassed here runs through
// one entry procedure that finds its object through a window property; the object
// is attached when the window is created (or subclassed) and detached at
// WM_NCDESTROY. Texts are UTF-8 and converted at the Win32 call.
#pragma once
#include "framework/Rect.h"
#include "framework/String.h"
#include "framework/win/CmdTarget.h"
#include "framework/win/DC.h"
#include "framework/win/DlgItemIndex.h"

#include <memory>

class CMenu;
class CFont;
class CCmdUI;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
  DECLARE_MESSAGE_MAP()

 public:
  CWnd() = default;
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object of a window: the attached one, else a temporary wrapper that
  // lives until the thread's next idle time. Null for a null handle.
  static CWnd *FromHandle(HWND hWnd);
  static CWnd *FromHandlePermanent(HWND hWnd);
  static void DeleteTempMap();

  // Creation (class name null: the framework's own class).
  virtual BOOL CreateEx(DWORD dwExStyle, const char *lpszClassName, const char *lpszWindowName,
                        DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID,
                        LPVOID lpParam = nullptr);
  virtual BOOL Create(const char *lpszClassName, const char *lpszWindowName, DWORD dwStyle,
                      const RECT &rect, CWnd *pParentWnd, UINT nID);
  virtual BOOL PreCreateWindow(CREATESTRUCTW &cs);
  virtual BOOL DestroyWindow();
  BOOL Attach(HWND hWnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd *pParent);
  HWND UnsubclassWindow();

  // Messages.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG *pMsg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  // A message the parent hands back to the control that caused it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  static BOOL ReflectLastMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT *pResult);
  // Offers pMsg to PreTranslateMessage of its window and of each parent up to and
  // including hWndStop (or the top-level window).
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG *pMsg);
  LRESULT Default();
  // The message being handled (window, number and parameters).
  static const MSG *GetCurrentMessage();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL SendChildNotifyLastMsg(LRESULT *pResult = nullptr);

  // Attributes.
  int GetDlgCtrlID() const;
  CWnd *GetDlgItem(int nID) const;
  // The child ::GetDlgItem answers for nID, from an index of the children where this
  // window has one; bIndex makes it first (worth its walk when binding many controls).
  HWND FindDlgItem(int nID, BOOL bIndex = FALSE) const;
  // Every window the framework makes reports here, for its parent's index of children.
  static void NoteChildMade(HWND hChild);
  CWnd *GetParent() const;
  CWnd *GetTopLevelParent() const;
  void SetWindowText(const char *lpszString);
  void GetWindowText(CString &rString) const;
  CString GetWindowText() const;
  int GetWindowTextLength() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  void SetFont(CFont *pFont, BOOL bRedraw = TRUE);
  CFont *GetFont() const;
  CMenu *GetMenu() const;
  BOOL SetMenu(CMenu *pMenu);
  void SetDlgItemText(int nID, const char *lpszString);
  CString GetDlgItemText(int nID) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL *lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nID, UINT nCheck);
  UINT IsDlgButtonChecked(int nID) const;
  void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL ShowWindow(int nCmdShow);

  // Geometry and painting.
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd *pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC *GetDC();
  int ReleaseDC(CDC *pDC);

  // Input and timers.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                    void(CALLBACK *lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);
  CWnd *SetFocus();
  static CWnd *GetFocus();
  CWnd *SetCapture();
  static CWnd *GetCapture();
  BOOL SetForegroundWindow();
  void BringWindowToTop();
  // A message box owned by this window (through the test hook when one is set).
  int MessageBox(const char *lpszText, const char *lpszCaption = nullptr, UINT nType = MB_OK);

  // Overridables.
  virtual void PreSubclassWindow() {}
  virtual void PostNcDestroy() {}
  virtual void OnFinalRelease() {}

  // Default handlers of the mapped window messages: each lets the window's own
  // procedure handle the message.
  void OnPaint() { Default(); }
  void OnDestroy() { Default(); }
  void OnClose() { Default(); }
  void OnTimer(UINT_PTR) { Default(); }
  void OnSize(UINT, int, int) { Default(); }
  void OnMove(int, int) { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  void OnLButtonDblClk(UINT, CPoint) { Default(); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnRButtonUp(UINT, CPoint) { Default(); }
  void OnMouseMove(UINT, CPoint) { Default(); }
  void OnMouseLeave() { Default(); }
  void OnMouseHover(UINT, CPoint) { Default(); }
  void OnKeyDown(UINT, UINT, UINT) { Default(); }
  void OnKeyUp(UINT, UINT, UINT) { Default(); }
  void OnChar(UINT, UINT, UINT) { Default(); }
  void OnSetFocus(CWnd *) { Default(); }
  void OnKillFocus(CWnd *) { Default(); }
  void OnHScroll(UINT, UINT, CWnd *) { Default(); }
  void OnVScroll(UINT, UINT, CWnd *) { Default(); }
  void OnContextMenu(CWnd *, CPoint) { Default(); }
  void OnSysCommand(UINT, LPARAM) { Default(); }
  void OnActivate(UINT, CWnd *, BOOL) { Default(); }
  void OnEnable(BOOL) { Default(); }
  void OnCaptureChanged(CWnd *) { Default(); }
  void OnInitMenuPopup(CMenu *, UINT, BOOL) { Default(); }
  int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
  BOOL OnEraseBkgnd(CDC *) { return static_cast<BOOL>(Default()); }
  BOOL OnSetCursor(CWnd *, UINT, UINT) { return static_cast<BOOL>(Default()); }
  UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
  BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
  LRESULT OnNcHitTest(CPoint) { return Default(); }
  // These first hand the message to the control that caused it.
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

  static const AFX_MSGMAP *GetBaseMessageMap() { return GetThisMessageMap(); }

 protected:
  WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before we took it
  // Inside CreateEx: a window that goes while it is being created leaves its object to
  // the caller (CreateEx answers FALSE), so PostNcDestroy does not run for it.
  int m_nCreating = 0;
  // The children by id, made by the first binding of controls; dropped with the window.
  mutable std::unique_ptr<CDlgItemIndex> m_pDlgItems;
  // Runs the command's enable test; FALSE when it disabled the command.
  BOOL RunUpdateHandler(UINT nID);

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend class CWndAttach;
  void OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
};

// The one entry window procedure.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The class name of the framework's own windows (registered on first use).
const wchar_t *AfxDefaultWndClass();
// A window class with these attributes (registered once; the name is UTF-8 and
// stays valid for the run), for CreateEx.
const char *AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                HICON hIcon = nullptr);
