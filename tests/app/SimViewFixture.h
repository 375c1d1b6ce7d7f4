// The main view against the simulator over loopback: the simulator seeded with the
// program's own data (a fixture adds its values), served on a loopback port that a fake
// adapter list puts in the module's subnet, a ping stand-in that always answers, and the
// waits for the full read and for the link to fall quiet. The frame log shows what went out.
//
// The main window, the simulator and its link live from case to case of one test suite:
// a case that connects as the one before did gets the same window, its link closed and
// opened again with the connect button, so that the program reads the case's own seed
// as a user's reconnect reads it. A case that needs a start of its own calls StartFresh();
// a case that failed, closed the link, changed the user's settings, made the input pages
// or left a window open hands a fresh start to the next one.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/UserSettings.h"
#include "res/resource.h"
#include "tests/app/ViewFixture.h"
#include "tests/e2e/FrameKeys.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"

class SimViewFixture : public ViewFixture {
protected:
  // What lives from case to case: the simulator (its device is the case's m_Device) and
  // the main window connected to it.
  struct SharedView {
    CSimDevice device{SIM_TEST_PATTERN};
    CSimNetServer server{device};
    CMainFrame *pFrame = nullptr;
    CMultiDocTemplate *pTemplate = nullptr;
    CMVR512View *pView = nullptr;
    HWND hFrame = nullptr;
    std::string strKey;       // the program's registry key it was started under
    std::string strSettings;  // the user's settings as its start left them
  };
  static SharedView &Shared() {
    static SharedView s;
    return s;
  }
  static bool ViewLives() { return Shared().hFrame && ::IsWindow(Shared().hFrame); }

  // The next case starts the program afresh: the window closed, the simulator stopped.
  static void TearDownTestSuite() { EndSharedView(); }
  static void EndSharedView() {
    SharedView &s = Shared();
    if (s.hFrame && ::IsWindow(s.hFrame))
      ::SendMessageW(s.hFrame, WM_CLOSE, 0, 0);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    theApp.m_pMainWnd = nullptr;
    delete s.pTemplate;
    s.pTemplate = nullptr;
    s.pFrame = nullptr;
    s.pView = nullptr;
    s.hFrame = nullptr;
    s.strKey.clear();
    s.server.Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
    g_strDevAddr = "10.10.100.254";
    g_nNetPort = NET_DEFAULT_PORT;
  }

  // This case needs a program of its own (what it checks is how a window looks or acts the
  // first time): the window of the case before closed and the program started again by
  // the fixture's own set-up.
  void StartFresh() {
    m_bFresh = true;
    CloseView();
    EndSharedView();
    SetUp();
  }

  // A start of the program for this case: the window of the case before when it lives
  // under the same key (its link closed as a user closes it), else a fresh start. The
  // simulator holds a fresh processor either way, for the case to seed.
  void StartProgram(const char *pszRegistryKey) {
    SharedView &s = Shared();
    if (!m_bFresh && ViewLives() && s.strKey == pszRegistryKey) {
      m_pFrame = s.pFrame;
      m_pTemplate = s.pTemplate;
      m_pView = s.pView;
      m_hFrame = s.hFrame;
      m_dwUi = GetCurrentThreadId();
      s.pFrame = nullptr;  // this case owns the window until it hands it on
      s.pTemplate = nullptr;
      s.pView = nullptr;
      s.hFrame = nullptr;
      ASSERT_NO_FATAL_FAILURE(CloseLink());
      RestartProgramData(pszRegistryKey);
      CUserSettings::Save(SettingsNow());  // as the window's first start stored them
    } else {
      EndSharedView();
      ViewFixture::StartProgram(pszRegistryKey);
    }
    s.strKey = pszRegistryKey;
    s.server.WithDevice([](CSimDevice &d) { d = CSimDevice(SIM_TEST_PATTERN); });
    s.server.CloseOnAccept = false;
    s.server.CloseOnRequest = false;
    s.server.MergeDeliveries = false;
    s.server.NewClientWins = false;
    s.server.ApplyAwayMs = -1;
    s.server.AnswersLeft = -1;
    s.server.HoldAfterSystemRead = -1;
    s.server.DeliveryGapMs = 0;
  }
  // The connect button, clicked as a user clicks it.
  void ClickConnect() {
    CWnd *pButton = m_pView->GetDlgItem(IDC_VIEW_CONNECT);
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_CONNECT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(pButton ? pButton->GetSafeHwnd() : nullptr));
  }
  // The link closed with the connect button; nothing of it goes on.
  void CloseLink() {
    ASSERT_TRUE(WaitIdle());
    ClickConnect();
    ASSERT_TRUE(WaitFor([&] { return !m_pView->m_bConnected && g_nLinkType == KTV_LINK_NONE && !g_bBusy; }, 30000,
                        "the link closed by the connect button"));
    PumpFor(0);
  }
  // The processor holds the program's factory data: its current image and system block.
  void SeedFromProgram() {
    m_Device.FactoryReset();
    memcpy(m_Device.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE));
    memcpy(m_Device.System(), &g_SysBlock, sizeof(SYSTEM_BLOCK));
    m_Device.SetVersion("VOZO-ZI1.05");
  }
  // Every stored preset holds the current image under the name "STORED n".
  void SeedStoredPresets() {
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      memcpy(m_Device.Image(p), m_Device.Image(0), sizeof(DEVICE_IMAGE));
      char *pName = DeviceImage(p).szName;
      memset(pName, 0, KTV_NAME_SIZE);
      snprintf(pName, 14, "STORED %d", p);
    }
  }
  DEVICE_IMAGE &DeviceImage(int p = 0) { return *reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(p)); }

  // The simulator serves on loopback, which the fake adapter list puts in the module's
  // subnet, and the program looks for the module there.
  void StartSimulator() {
    m_Server.DeliveryGapMs = 0;
    m_Server.Stop();
    ASSERT_TRUE(m_Server.Start());
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = m_Server.Port();
    FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
  }
  // The view, with a ping that always answers; bLinkRoom: the link gets room for a busy
  // machine (tests of the link's own time limits keep the program's).
  void OpenView(bool bLinkRoom = true) {
    ViewFixture::OpenView();
    if (HasFatalFailure())
      return;
    UseFakePing(m_pView->m_NetSocket);
    if (bLinkRoom)
      GiveLinkRoom(m_pView->m_NetLink);
  }
  // The usual start: the simulator serving, the view opened, connected and read. The
  // window of the case before connects again with the connect button and reads this
  // case's seed; the next case may keep it.
  void ConnectView() {
    ASSERT_NO_FATAL_FAILURE(OpenOrReconnect());
    ASSERT_TRUE(WaitOnline());
    m_bShare = true;
  }
  // The start of ConnectView, before its wait: fixtures that answer the read's boxes set
  // their answerer up here.
  void OpenOrReconnect(const std::function<void()> &fnBeforeConnect = nullptr) {
    if (m_pView && ::IsWindow(m_hFrame)) {
      if (fnBeforeConnect)
        fnBeforeConnect();
      ClickConnect();
      return;
    }
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(OpenView());
    Shared().strSettings = SettingsText();
    if (fnBeforeConnect)
      fnBeforeConnect();
  }
  // The settings the view keeps for the user (its language, firmware file and folders).
  UserSettingsValues SettingsNow() const {
    UserSettingsValues v;
    v.strFwPath = g_strFwPath.str();
    v.strFolder = m_pView->m_szFolder;
    v.strLanguage = g_strLanguage.str();
    return v;
  }
  std::string SettingsText() const {
    const UserSettingsValues v = SettingsNow();
    std::string s = v.strFwPath + "|" + v.strLanguage + "|" + std::to_string(g_bChinese);
    for (int i = 0; i < PC_FOLDER_COUNT; ++i)
      s += std::string("|") + m_pView->m_szPcFolder[i];
    return s;
  }

  void TearDown() override {
    if (m_bShare && !m_bFresh && KeepView()) {
      SharedView &s = Shared();
      s.pFrame = m_pFrame;
      s.pTemplate = m_pTemplate;
      s.pView = m_pView;
      s.hFrame = m_hFrame;
      CTestHooks::Reset();
      CAppRegistry::DeleteKeyTree("");
      m_hFrame = nullptr;  // the next case closes it
      return;
    }
    ViewFixture::TearDown();
    EndSharedView();
  }

  // The window stays for the next case when this one passed and left it as a fresh
  // start finds it, but for the data: the user's settings of its start, online, nothing
  // else open, the first page.
  bool KeepView() {
    if (!m_pView || HasFailure() || !::IsWindow(m_hFrame) || !m_pView->m_bConnected || g_nLinkType != KTV_LINK_NET ||
        m_pView->m_fnEnumComPorts ||
        SettingsText() != Shared().strSettings || !WaitIdle(30000))
      return false;
    ::EndMenu();
    // A fresh start has not made the input pages yet, and once made they keep their
    // buttons' states through a read.
    if (OtherWindowShown() || m_pView->m_InputPage.GetSafeHwnd() || m_pView->m_LevelDelayPage.GetSafeHwnd())
      return false;
    if (!SelectFirstOutput())
      return false;
    if (g_nPage != 1) {
      CWnd *pButton = m_pView->GetDlgItem(IDC_VIEW_PAGE1);
      m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_PAGE1, BN_CLICKED),
                           reinterpret_cast<LPARAM>(pButton ? pButton->GetSafeHwnd() : nullptr));
    }
    return g_nPage == 1 && WaitIdle(30000);
  }
  // The first output selected as a user selects it, with its strip's title.
  bool SelectFirstOutput() {
    COutRoute_Dlg &strip = m_pView->m_OutStrips[0];
    if (g_nCurOut != 0 || !strip.GetTitleCheck()) {
      CWnd *pTitle = strip.GetDlgItem(IDC_STRIP_TITLE);
      if (!pTitle)
        return false;
      strip.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STRIP_TITLE, BN_CLICKED), reinterpret_cast<LPARAM>(pTitle->GetSafeHwnd()));
      if (!WaitFor([&] { return g_nCurOut == 0 && strip.GetTitleCheck(); }, 30000, "the first output selected"))
        return false;
    }
    for (int i = 1; i < STRIP_COUNT; ++i)
      if (m_pView->m_OutStrips[i].GetTitleCheck())
        return false;
    return true;
  }
  // A top-level window of this thread other than the frame and the read's progress window.
  bool OtherWindowShown() {
    OtherWindowSearch search{m_hFrame, false};
    EnumThreadWindows(GetCurrentThreadId(), FindOtherWindow, reinterpret_cast<LPARAM>(&search));
    return search.bFound;
  }

  struct OtherWindowSearch {
    HWND hFrame;
    bool bFound;
  };
  static BOOL CALLBACK FindOtherWindow(HWND h, LPARAM lp) {
    OtherWindowSearch *p = reinterpret_cast<OtherWindowSearch *>(lp);
    const bool bProgress = g_pDisplayDlg && h == g_pDisplayDlg->GetSafeHwnd();
    if (h != p->hFrame && !bProgress && IsWindowVisible(h)) {
      p->bFound = true;
      return FALSE;
    }
    return TRUE;
  }

  bool Online() { return m_pView->m_bConnected && g_bDevOnline && !g_bBusy && g_nLinkType == KTV_LINK_NET; }
  // What a failed wait for the link reports: the view's flags, the link's state
  // (LinkDiagnosis) and the last messages shown.
  std::string OnlineState() {
    char sz[96];
    snprintf(sz, sizeof(sz), " (connected %d, online %d, busy %d, link %d, ", m_pView->m_bConnected.load(),
             g_bDevOnline.load(), g_bBusy.load(), g_nLinkType.load());
    std::string s = sz + LinkDiagnosis(m_pView->m_NetSocket, m_Server) + ")";
    const std::vector<CString> &texts = CTestHooks::MessageBoxTexts();
    for (size_t i = texts.size() > 3 ? texts.size() - 3 : 0; i < texts.size(); ++i)
      s += std::string("; shown \"") + texts[i].GetString() + "\"";
    return s;
  }
  int QueueCount() { return m_pView->m_Command.GetQueueCount(); }

  // Connected, the full read done, its progress window gone, and the link quiet.
  ::testing::AssertionResult WaitOnline(DWORD dwMs = 60000) {
    ::testing::AssertionResult r =
        WaitFor([&] { return Online() && !ProgressShown(); }, dwMs, "the view online with its read done");
    if (!r)
      return r << OnlineState();
    return WaitQuiet();
  }
  // Online and nothing but the idle status read queued, and nothing owed (WaitQuiet).
  ::testing::AssertionResult WaitIdle(DWORD dwMs = 60000) {
    const char *pszWhat = "the view online with no more than the idle read queued";
    ::testing::AssertionResult r = WaitFor([&] { return Online() && QueueCount() <= 1; }, dwMs, pszWhat);
    if (!r)
      return r << OnlineState();
    r = WaitQuiet(dwMs);
    if (!r)
      return r;
    r = WaitFor([&] { return Online() && QueueCount() <= 1 && !ProgressShown(); }, dwMs, pszWhat);
    return r ? r : r << OnlineState();
  }
  // Nothing is owed any more: the timers of the window thread that fall due within
  // kQuietTimerMs (a control's delayed click, say) have run, every change the program
  // holds went out, and the processor has been asked for its status since with nothing
  // else between (the scanner asks that only when it has nothing left to send, and one
  // request goes at a time, so every earlier one was answered); or no network link is
  // open, or the test holds the I/O thread (nothing can reach the simulator).
  static const UINT kQuietTimerMs = 300;
  ::testing::AssertionResult WaitQuiet(DWORD dwMs = 60000) {
    const DWORD start = GetTickCount();
    ::testing::AssertionResult r = PumpTimerTicks(1, kQuietTimerMs);
    if (!r)
      return r;
    size_t nMark = Mark();
    for (;;) {
      PumpFor(2);
      const std::vector<std::string> k = Keys(true);
      bool bOther = false, bStatus = false;
      for (size_t i = nMark; i < k.size(); ++i)
        (IsStatusRead(k[i]) ? bStatus : bOther) = true;
      if (bOther || g_bBusy || QueueCount() > 1 || HasPendingChanges())
        nMark = k.size();
      else if (bStatus || !(m_pView->m_bConnected && g_nLinkType == KTV_LINK_NET) || IoThreadHeld())
        return ::testing::AssertionSuccess();  // asked since, or nothing can reach this simulator
      if (GetTickCount() - start > dwMs)
        break;
    }
    r = ::testing::AssertionFailure();
    r << "gave up after " << dwMs / 1000.0 << " s waiting for the link to fall quiet (busy " << g_bBusy << ", queued "
      << QueueCount() << ", a status read since the last other frame: none); last frames:";
    const std::vector<std::string> k = Keys(true);
    for (size_t i = k.size() > 8 ? k.size() - 8 : 0; i < k.size(); ++i)
      r << "\n  " << k[i];
    return r;
  }
  // The test has suspended the I/O thread (or there is none): nothing goes out meanwhile.
  // A suspend answers the count it found, and the resume puts it back.
  bool IoThreadHeld() {
    const HANDLE h = m_pView->IoThreadHandle();
    if (!h)
      return true;
    const DWORD n = SuspendThread(h);
    ResumeThread(h);
    return n != static_cast<DWORD>(-1) && n > 0;
  }
  // Changes the program has taken but not yet sent (the change scanner sends them).
  virtual bool HasPendingChanges() { return false; }

  // The simulator's frame log, one line a frame.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    m_Server.WithDevice([&](CSimDevice &d) { lines = d.Log().Lines(); });
    return lines;
  }
  // The keys of the frames that reached the simulator; bWithStatus: the idle status reads too.
  std::vector<std::string> Keys(bool bWithStatus = false) { return FrameKeys(Lines(), bWithStatus); }
  // A place in the log, and the keys after it without the idle status reads.
  size_t Mark() { return Lines().size(); }
  std::vector<std::string> KeysSince(size_t nMark) {
    std::vector<std::string> all = Keys(true), out;
    for (size_t i = nMark; i < all.size(); ++i)
      if (!IsStatusRead(all[i]))
        out.push_back(all[i]);
    return out;
  }

  // The keys that went out while f ran, once the link is quiet again: its requests
  // answered.
  std::vector<std::string> Run(const std::function<void()> &f) {
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    f();
    EXPECT_TRUE(WaitQuiet(30000));
    return KeysSince(nMark);
  }

  CSimDevice &m_Device = Shared().device;
  CSimNetServer &m_Server = Shared().server;
  bool m_bFresh = false;  // this case starts the program afresh
  bool m_bShare = false;  // this case connected as the usual start does
};
