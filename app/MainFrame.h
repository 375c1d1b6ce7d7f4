// The main frame: a borderless, captionless window of 1284 x 732 pixels whose outer
// two-pixel band is cut away by a window region.
#pragma once
#include "framework/win/MDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CMainFrame)
  DECLARE_MESSAGE_MAP()
public:
  CMainFrame() = default;

  BOOL PreCreateWindow(CREATESTRUCTW &cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
  void OnEditorMode1();
  void OnEditorMode2();
  void OnCaptionPage();

private:
  void ApplyWindowRegion();
};
