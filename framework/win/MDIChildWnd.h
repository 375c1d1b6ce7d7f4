// CMDIChildWnd: the child frame inside the main frame; it builds its view from the
// creation context and keeps the view filling its client area.
// (Shell-local until the window layer carries the document/view classes.)
#pragma once
#include "framework/win/Wnd.h"

class CFormView;
class CMDIFrameWnd;
struct CCreateContext;

class CMDIChildWnd : public CWnd {
  DECLARE_DYNAMIC(CMDIChildWnd)
  DECLARE_MESSAGE_MAP()
public:
  CMDIChildWnd() = default;

  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CMDIFrameWnd *pParentWnd, CCreateContext *pContext);
  CFormView *GetActiveView() const { return m_pView; }
  CMDIFrameWnd *GetMDIFrame() const { return m_pFrame; }
  // Shows the frame filling the main frame's client area.
  void MDIMaximize();
  BOOL IsMaximized() const { return m_bMaximized; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnClose();

protected:
  void PostNcDestroy() override { delete this; }

private:
  CFormView *m_pView = nullptr;
  CMDIFrameWnd *m_pFrame = nullptr;
  BOOL m_bMaximized = FALSE;
};
