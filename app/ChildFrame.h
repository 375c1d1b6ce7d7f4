// The child frame: borderless, shown maximised, so that the main view fills the frame.
#pragma once
#include "framework/win/MDIChildWnd.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
  DECLARE_MESSAGE_MAP()
public:
  CChildFrame() = default;

  BOOL PreCreateWindow(CREATESTRUCTW &cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
};
