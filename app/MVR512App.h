// The application: brings the program up in a fixed order, owns the one document
// template, shows every framework message box in the program's own message dialog,
// and takes COM and GDI+ down at the end.
#pragma once
#include "framework/win/WinApp.h"
#include "controls/PageHost.h"

class CMessageBox;
class CMultiDocTemplate;

class CMVR512App : public CWinApp {
  DECLARE_MESSAGE_MAP()
public:
  CMVR512App();
  ~CMVR512App() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  int DoMessageBox(const char *lpszPrompt, UINT nType, UINT nIDPrompt) override;
  // The same with a box the caller made for this message (it may have prepared its window).
  int RunMessageBox(CMessageBox &box, const char *lpszPrompt, UINT nType, UINT nIDPrompt);

  // The first link group 0..11 not in use; 0 also when all are in use.
  int FindFreeLinkSlot() const;
  void OnAppAbout();

  using OutLinkState = ::OutLinkState;

  CMultiDocTemplate *m_pDocTemplate = nullptr;
  void *m_pEditorTemplate = nullptr;  // never set; only the unreached editor modes would read it
  ULONG_PTR m_gdiplusToken = 0;
  int m_nLinkTable1[12] = {};  // per output: edited since the strips last looked
  int m_nLinkTable2[12] = {};  // per link group: in use
  int m_nLinkTable3[12] = {};  // per link group: active members
  int m_nLinkTable4[12] = {};  // per link group: member mask
  OutLinkState m_OutLinkState[12] = {};
  int m_bComServer = 0;

private:
  BOOL StartComServer();
  BOOL CreateMainFrame();
  BOOL FailStart();
  static const int kStartFailedExitCode = 1;
  int m_bServerSwitch = 0;  // "RegServer" or "UnregServer" ended the start on purpose
  DWORD m_dwPromptContext = 0;
};

extern CMVR512App theApp;
