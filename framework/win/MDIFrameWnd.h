// CMDIFrameWnd: the top-level frame that holds the child frames. The program keeps one
// child frame, always maximised, so the frame simply sizes its active child to its
// client area. Closing the frame closes the documents first.
// (Shell-local until the window layer carries the document/view classes.)
#pragma once
#include "framework/win/Menu.h"
#include "framework/win/Wnd.h"

class CMDIChildWnd;
class CMultiDocTemplate;

class CMDIFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)
  DECLARE_MESSAGE_MAP()
public:
  CMDIFrameWnd() = default;

  // Creates the frame with the menu, icon and title of resource nIDResource.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd *pParentWnd = nullptr, void *pContext = nullptr);
  void SetActiveChild(CMDIChildWnd *pChild) { m_pActiveChild = pChild; }
  CMDIChildWnd *MDIGetActive() const { return m_pActiveChild; }
  // The template whose documents the frame closes before it goes.
  void SetDocTemplate(CMultiDocTemplate *pTemplate) { m_pTemplate = pTemplate; }
  CMultiDocTemplate *GetDocTemplate() const { return m_pTemplate; }
  // Sizes the active child to the client area.
  void RecalcLayout();
  void SetIcon(HICON hIcon, BOOL bBigIcon);
  // Set once a close has been asked for while a modal box was up: the boxes are being
  // ended and the close follows when their handlers have returned.
  BOOL IsClosePending() const { return m_bClosePending; }

  void OnSize(UINT nType, int cx, int cy);
  void OnClose();
  void OnDestroy();

protected:
  void PostNcDestroy() override { delete this; }

private:
  CMenu m_menu;
  CMDIChildWnd *m_pActiveChild = nullptr;
  CMultiDocTemplate *m_pTemplate = nullptr;
  BOOL m_bClosePending = FALSE;
};
