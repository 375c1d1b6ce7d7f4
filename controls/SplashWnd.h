// CSplashWnd: a start-up splash that shows a bitmap file centred on the screen and
// closes itself after a time, on a key press or on a mouse click. The application only
// sets its enable flag; nothing shows it.
#pragma once
#include "framework/String.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Wnd.h"

class CSplashWnd : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  ~CSplashWnd() override;

  static void SetEnabled(BOOL bEnable);
  static BOOL ShowFromFile(UINT nElapseMs, const char *lpszBitmapFile, CWnd *pParent);
  static void LoadBitmapFile(const CString &strFile);
  static BOOL FilterAppMessage(MSG *pMsg);
  static void Close();
  static CSplashWnd *GetInstance();

 protected:
  CSplashWnd() = default;
  void PostNcDestroy() override;
  void OnPaint();
  void OnTimer(UINT_PTR nIDEvent);

 private:
  static HBITMAP LoadDib(const char *lpszFile);
  CBitmap m_bitmap;
};
