// The machine-preset manager and slot picker inside the real view, against the simulator
// over loopback, driven with real input. The dialogs are modal: a driver thread finds
// their windows and sends mouse and keys while this thread runs their loops. What the
// processor received is read from the simulator's memory and frame log.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRegistry.h"
#include "tests/app/ProgressWindow.h"
#include "app/DisplayDlg.h"
#include "app/ChildFrame.h"
#include "app/MVR512App.h"
#include "app/MVR512Doc.h"
#include "app/MVR512View.h"
#include "presets/ProgramDlg.h"
#include "app/MainFrame.h"
#include "app/ShellResources.h"
#include "controls/SharedGdi.h"
#include "framework/TextConv.h"
#include "framework/win/MultiDocTemplate.h"
#include "grid/win/GridCtrl.h"
#include "link/LinkGlobals.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "tests/e2e/FrameKeys.h"
#include "tests/controls/Screenshot.h"
#include "tests/net/NetTestSupport.h"
#include "tests/net/SimNetServer.h"

CMVR512App theApp;

namespace {

// ---- this thread: pumping -----------------------------------------------------------------

void PumpFor(DWORD dwMs) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (msg.message == WM_QUIT)
        return;
      AfxPumpMessage();
    }
    Sleep(1);
  } while (GetTickCount() - start < dwMs);
}

bool WaitFor(const std::function<bool()> &pred, DWORD dwMs) {
  const DWORD start = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - start > dwMs)
      return false;
    PumpFor(2);
  }
  return true;
}

// ---- the driver thread: windows and real input ------------------------------------------

bool Poll(const std::function<bool()> &pred, DWORD dwMs = 30000) {
  const DWORD start = GetTickCount();
  while (!pred()) {
    if (GetTickCount() - start > dwMs)
      return false;
    Sleep(20);
  }
  return true;
}

std::string TextOf(HWND h) {
  wchar_t w[512] = {};
  GetWindowTextW(h, w, 512);
  return WideToUtf8(w).GetString();
}

struct DialogSearch {
  int nId;
  HWND hFound;
};

BOOL CALLBACK OnThreadWindow(HWND h, LPARAM lp) {
  DialogSearch *p = reinterpret_cast<DialogSearch *>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  const bool bProgress = g_pDisplayDlg && h == g_pDisplayDlg->GetSafeHwnd();
  if (IsWindowVisible(h) && !bProgress && wcscmp(cls, L"#32770") == 0 && (p->nId == 0 || GetDlgItem(h, p->nId))) {
    p->hFound = h;
    return FALSE;
  }
  return TRUE;
}

HWND FocusOf(DWORD dwThread) {
  GUITHREADINFO gi = {};
  gi.cbSize = sizeof(gi);
  return GetGUIThreadInfo(dwThread, &gi) ? gi.hwndFocus : nullptr;
}

// The visible dialog of the UI thread that has control nId (0: any but the progress dialog).
HWND FindDialogWith(DWORD dwThread, int nId) {
  DialogSearch s{nId, nullptr};
  EnumThreadWindows(dwThread, &OnThreadWindow, reinterpret_cast<LPARAM>(&s));
  return s.hFound;
}

void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
  }
  SendInput(1, &in, sizeof(in));
}

void ClickAt(POINT pt, bool bRight = false, bool bDouble = false) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt.x, pt.y);
  Sleep(60);
  for (int i = 0; i < (bDouble ? 2 : 1); ++i) {
    SendMouse(bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouse(bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
  }
  Sleep(100);
}

POINT CentreOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ClickItem(HWND hDlg, int nId, bool bRight = false) { ClickAt(CentreOf(GetDlgItem(hDlg, nId)), bRight); }

void Key(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Sleep(20);
}

// Whole UTF-16 characters, as an input method delivers them.
void Type(const char *pszUtf8) {
  for (wchar_t ch : Utf8ToWide(pszUtf8)) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = ch;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(30);
  }
}

CGridCtrl *GridOf(HWND hDlg) { return static_cast<CGridCtrl *>(CWnd::FromHandlePermanent(GetDlgItem(hDlg, 2724))); }

// A step that failed may leave the dialog gone: the helpers then give nothing, not a crash.
POINT CellCentre(HWND hDlg, int nRow, int nCol) {
  CRect r;
  CGridCtrl *pGrid = GridOf(hDlg);
  if (!pGrid)
    return POINT{0, 0};
  pGrid->GetCellBounds(nRow, nCol, r);
  POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(GetDlgItem(hDlg, 2724), &pt);
  return pt;
}

std::string CellText(HWND hDlg, int nRow) {
  CGridCtrl *pGrid = GridOf(hDlg);
  return pGrid ? pGrid->GetItemText(nRow, 1).GetString() : "(no grid)";
}

std::wstring ShotPath(const char *pszName) {
  return std::wstring(TK57_SCREENSHOT_DIR) + L"\\" + Utf8ToWide(pszName);
}

bool Shot(HWND h, const char *pszName) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(300);
  RECT r;
  GetWindowRect(h, &r);
  return SaveScreenPng(r, ShotPath(pszName).c_str());
}

std::string Gbk(const char *pszUtf8) { return Utf8ToGbk(pszUtf8); }

// The name field as the device or the PC keeps it: its bytes up to the first zero.
std::string FieldBytes(const void *p) { return std::string(static_cast<const char *>(p), strnlen(static_cast<const char *>(p), 16)); }

class MachinePresetDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&s_gdiplus, &in, nullptr);
    CreateDirectoryW(std::wstring(TK57_SCREENSHOT_DIR).c_str(), nullptr);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_gdiplus); }

  void SetUp() override {
    CAppRegistry::SetProgramKeyName("TK57EditorPresetTest");
    CAppRegistry::DeleteKeyTree("");
    InitData();
    g_bChinese = 0;
    g_bDevOnline = 0;
    g_nLinkType = KTV_LINK_NONE;
    SeedDevice();
    m_Device.SetVersion("VOZO-ZI1.05");
    m_Server.DeliveryGapMs = 0;
    ASSERT_TRUE(m_Server.Start());
    g_strDevAddr = "127.0.0.1";
    g_nNetPort = m_Server.Port();
    FakeAdapters::Set({{"127.0.0.1", "255.0.0.0"}});
    CNet_Socket::SetAdapterQuery(&FakeAdapters::Query);
    if (!g_brushDlg.GetSafeHandle())
      CreateDialogBrush();
    m_pFrame = new CMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    theApp.m_pMainWnd = m_pFrame;
    m_pTemplate = new CMultiDocTemplate(IDR_DOC_TEMPLATE, RUNTIME_CLASS(CMVR512Doc), RUNTIME_CLASS(CChildFrame),
                                        RUNTIME_CLASS(CMVR512View));
    m_pFrame->SetDocTemplate(m_pTemplate);
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(m_pFrame, nullptr, TRUE));
    m_pFrame->SetMenu(nullptr);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pView = static_cast<CMVR512View *>(m_pFrame->MDIGetActive()->GetActiveView());
    m_hFrame = m_pFrame->GetSafeHwnd();
    ASSERT_NE(nullptr, m_pView);
    UseFakePing(m_pView->m_NetSocket);
    GiveLinkRoom(m_pView->m_NetLink);
    m_dwUi = GetCurrentThreadId();
    ASSERT_TRUE(WaitOnline()) << "connected " << m_pView->m_bConnected << " online " << g_bDevOnline;
  }

  void TearDown() override {
    if (IsWindow(m_hFrame))
      SendMessageW(m_hFrame, WM_CLOSE, 0, 0);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    theApp.m_pMainWnd = nullptr;
    delete m_pTemplate;
    m_Server.Stop();
    CNet_Socket::SetAdapterQuery(nullptr);
    CAppRegistry::DeleteKeyTree("");
    g_strDevAddr = "10.10.100.254";
    g_nNetPort = NET_DEFAULT_PORT;
    g_bChinese = 0;
  }

  // Stored presets with names of the processor's own: slot 5 holds 15 bytes, more than a
  // slot label's line.
  void SeedDevice() {
    m_Device.FactoryReset();
    memcpy(m_Device.Image(0), &g_CurImage, sizeof(DEVICE_IMAGE));
    memcpy(m_Device.System(), &g_SysBlock, sizeof(SYSTEM_BLOCK));
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      memcpy(m_Device.Image(p), &g_CurImage, sizeof(DEVICE_IMAGE));
      char *pName = reinterpret_cast<char *>(m_Device.Image(p));
      memset(pName, 0, KTV_NAME_SIZE);
      snprintf(pName, 14, "STORED %d", p);
    }
    const std::string long15 = Gbk("a一二三四五六七");
    memcpy(m_Device.Image(5), long15.data(), long15.size());
  }

  bool Online() { return m_pView->m_bConnected && g_bDevOnline && !g_bBusy && g_nLinkType == KTV_LINK_NET; }
  std::vector<std::string> Keys() {
    std::vector<std::string> lines;
    m_Server.WithDevice([&](CSimDevice &d) { lines = d.Log().Lines(); });
    return FrameKeys(lines, false);
  }
  // Nothing but the idle status read goes out any more.
  bool WaitQuiet(DWORD dwMs = 60000) {
    const DWORD start = GetTickCount();
    size_t nLast = Keys().size();
    DWORD dwSince = GetTickCount();
    while (GetTickCount() - start < dwMs) {
      PumpFor(10);
      const size_t n = Keys().size();
      if (n != nLast || g_bBusy || m_pView->m_Command.GetQueueCount() > 1) {
        nLast = n;
        dwSince = GetTickCount();
      } else if (GetTickCount() - dwSince > 200) {
        return true;
      }
    }
    return false;
  }
  bool WaitOnline() { return WaitFor([&] { return Online() && !ProgressShown(); }, 60000) && WaitQuiet(); }
  std::vector<std::string> KeysSince(size_t nMark) {
    std::vector<std::string> all = Keys();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(nMark, all.size())), all.end());
  }
  std::string DeviceName(int p) {
    std::string s;
    m_Server.WithDevice([&](CSimDevice &d) { s = FieldBytes(d.Image(p)); });
    return s;
  }

  // Runs a view command whose dialog is modal: the script drives it from its own thread
  // while this thread runs the dialog's loop; the frames it caused have gone out after.
  // Command 0: the script opens the dialog itself.
  std::vector<std::string> Drive(UINT nCommand, const std::function<void()> &script) {
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Keys().size();
    std::atomic<bool> done{false};
    std::thread driver([&] {
      script();
      // What a failed step left open is closed, so that the run goes on.
      for (int i = 0; i < 50; ++i) {
        HWND h = FindDialogWith(m_dwUi, 0);
        if (!h)
          break;
        ADD_FAILURE() << "left open: " << TextOf(h);
        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
        Sleep(200);
      }
      done = true;
    });
    if (nCommand)
      m_pView->PostMessage(WM_COMMAND, nCommand, 0);
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 90000)) << "the script did not end";
    driver.join();
    EXPECT_TRUE(WaitQuiet());
    return KeysSince(nMark);
  }

  // Driver thread: the dialog with control nId, waited for.
  HWND Dialog(int nId) {
    HWND h = nullptr;
    Poll([&] { return (h = FindDialogWith(m_dwUi, nId)) != nullptr; });
    return h;
  }
  // Driver thread: the next message box; its text, answered with its first button (OK,
  // Yes) or its second (Cancel, No).
  std::string Answer(int nButton = 1) {
    HWND h = Dialog(1001);
    if (!h)
      return "(no message)";
    std::string text = TextOf(GetDlgItem(h, 1001));
    ClickItem(h, nButton);
    Poll([&] { return !IsWindow(h) || !IsWindowVisible(h); });
    return text;
  }
  // Driver thread: the name prompt, its field emptied and nName typed, then OK.
  void EnterName(const char *pszName) {
    HWND h = Dialog(2726);
    ASSERT_NE(nullptr, h) << "no name prompt";
    HWND hEdit = GetDlgItem(h, 2726);
    // Keys go to the window that has the focus when they are sent: each step waits until
    // the one before it has been taken, however busy the machine.
    // A click that a window still going away took is given again.
    bool bFocused = false;
    for (int i = 0; i < 3 && !bFocused; ++i) {
      ClickAt(CentreOf(hEdit));
      bFocused = Poll([&] { return FocusOf(m_dwUi) == hEdit; }, 15000);
    }
    ASSERT_TRUE(bFocused) << "the name field never took the focus";
    Key(VK_END);
    for (int i = GetWindowTextLengthW(hEdit); i > 0; --i)
      Key(VK_BACK);
    ASSERT_TRUE(Poll([&] { return GetWindowTextLengthW(hEdit) == 0; })) << "the name field was not emptied";
    Type(pszName);
    ASSERT_TRUE(Poll([&] { return TextOf(hEdit) == pszName; })) << "the typed name never showed: " << TextOf(hEdit);
    ClickItem(h, IDOK);
    Poll([&] { return !IsWindow(h); });
  }
  // Driver thread: saves under a name through the manager, by a double click on the row.
  void ManagerSave(HWND hDlg, int nRow, const char *pszName) {
    // A double click that a busy dialog took as two single clicks is given again.
    for (int i = 0; i < 3 && !FindDialogWith(m_dwUi, 2726); ++i) {
      ClickAt(CellCentre(hDlg, nRow, 1), false, true);
      Poll([&] { return FindDialogWith(m_dwUi, 2726) != nullptr; }, 10000);
    }
    EnterName(pszName);
  }
  // Driver thread: a transfer's progress dialog disables the other windows until it ends.
  static void WaitEnabled(HWND h) {
    Sleep(200);
    Poll([&] { return IsWindowEnabled(h) && !g_bBusy; }, 20000);
    Sleep(200);
  }

  CSimDevice m_Device;
  CSimNetServer m_Server{m_Device};
  CMainFrame *m_pFrame = nullptr;
  CMultiDocTemplate *m_pTemplate = nullptr;
  CMVR512View *m_pView = nullptr;
  HWND m_hFrame = nullptr;
  DWORD m_dwUi = 0;
  static ULONG_PTR s_gdiplus;
};

ULONG_PTR MachinePresetDialogsTest::s_gdiplus = 0;

std::string SysKey(const char *pszType, int nPreset, int nItem) {
  char sz[40];
  snprintf(sz, sizeof(sz), "%s %02X 09 %02X 00", pszType, nPreset, nItem);
  return sz;
}

bool Contains(const std::vector<std::string> &v, const std::string &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(MachinePresetDialogsTest, ManagerSavesLoadsAndDeletesThroughItsGrid) {
  // Save as (721): a double click on row 3 asks for the name; the data go to slot 3.
  std::string cell3;
  std::vector<std::string> got = Drive(721, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Save As Machine Preset", TextOf(h));
    EXPECT_EQ("STORED 3", CellText(h, 3));
    EXPECT_EQ("a一二三四五六", CellText(h, 5)) << "the 13 bytes the processor gives";
    Shot(h, "presets_manager_en.png");
    ManagerSave(h, 3, "Stage 3");
    WaitEnabled(h);
    cell3 = CellText(h, 3);
    Key(VK_RETURN);  // neither acts nor closes
    Key(VK_ESCAPE);
    EXPECT_TRUE(IsWindowVisible(h));
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ("Stage 3", cell3);
  EXPECT_TRUE(Contains(got, SysKey("A1", 3, 0))) << "the name of slot 3";
  EXPECT_TRUE(Contains(got, "A1 03 04 0B 00")) << "the blocks of slot 3";
  EXPECT_EQ("Stage 3", DeviceName(3));
  EXPECT_EQ("Stage 3", DeviceName(0)) << "the current name";
  EXPECT_EQ("Stage 3", FieldBytes(g_PresetImage[2].szName));
  EXPECT_EQ(nullptr, g_pProgramDlg);

  // Load (720): row 2 chosen with a click, then the action button. The grid's popup
  // deletes in every mode, for the row clicked on: its last item, declined here.
  std::string askPopup;
  got = Drive(720, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    ClickAt(CellCentre(h, 2, 1));
    ClickItem(h, 2727);
    WaitEnabled(h);
    ClickAt(CellCentre(h, 5, 1), true);
    Poll([] { HWND m = FindWindowW(L"#32768", nullptr); return m && IsWindowVisible(m); });
    Sleep(200);
    Key(VK_UP);
    Key(VK_RETURN);
    askPopup = Answer(2);
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ("Are you delete No.5 preset?", askPopup);
  EXPECT_TRUE(Contains(got, "A2 02 04 00 00")) << "slot 2 recalled and read";
  EXPECT_EQ("STORED 2", FieldBytes(g_CurImage.szName));

  // Delete (722) with the Delete key: No keeps the name on screen, Yes blanks it.
  std::string afterNo, afterYes, askNo;
  got = Drive(722, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    ClickAt(CellCentre(h, 4, 1));
    Key(VK_DELETE);
    askNo = Answer(2);
    Poll([&] { return !CellText(h, 4).empty(); });
    afterNo = CellText(h, 4);
    ClickAt(CellCentre(h, 4, 1));  // the focus back on the grid
    Key(VK_DELETE);
    Answer(1);
    Poll([&] { return CellText(h, 4).empty(); });
    afterYes = CellText(h, 4) + "|";
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ("Are you delete No.4 preset?", askNo);
  EXPECT_EQ("STORED 4", afterNo);
  EXPECT_EQ("|", afterYes);
  EXPECT_EQ((std::vector<std::string>{SysKey("A1", 4, 0)}), got) << "only the blank name of slot 4";
  EXPECT_EQ("", DeviceName(4));
  EXPECT_EQ("STORED 6", DeviceName(6)) << "others untouched";
}

TEST_F(MachinePresetDialogsTest, DeletingTheCurrentPresetResetsItsNumberAndAPickerSlotTakesItsDefault) {
  g_SysBlock.cur_password_data[0] = 2;
  std::vector<std::string> got = Drive(722, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    ClickAt(CellCentre(h, 2, 1));
    ClickItem(h, 2727);
    Answer(1);
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{SysKey("A1", 2, 0), SysKey("A1", 0, 52)}), got);
  EXPECT_EQ(0, g_SysBlock.cur_password_data[0]);
  EXPECT_EQ("", DeviceName(2));

  // A right click on a slot of the picker, opened with the view's load button.
  std::string ask, label;
  const HWND hView = m_pView->GetSafeHwnd();
  got = Drive(0, [&] {
    ClickItem(hView, 4703);
    HWND h = Dialog(2819);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2821, true);
    ask = Answer(1);
    Poll([&] { return TextOf(GetDlgItem(h, 2821)) == "Memory3"; });
    label = TextOf(GetDlgItem(h, 2821));
    ClickItem(h, IDOK);
  });
  EXPECT_EQ("Are you delete No.3 preset?", ask);
  EXPECT_EQ("Memory3", label);
  EXPECT_EQ((std::vector<std::string>{SysKey("A1", 3, 0)}), got);
  EXPECT_EQ("", DeviceName(3));
  EXPECT_EQ(0, g_bPresetSlotDlg);
}

// Every refusal leaves the names, the images and the processor as they were.
TEST_F(MachinePresetDialogsTest, RefusalsChangeNothing) {
  struct Case {
    const char *pszWhat;
    UINT nCommand;        // 721: manager save as; 4704: picker save; 4703: picker load
    const char *pszName;  // typed into the prompt (null: no prompt)
    const char *pszMessage;
    bool bOffline;
    bool bLocked;
  } cases[] = {
      {"empty", 721, "", "The machine preset name can not be empty!", false, false},
      {"blank", 721, "   ", "The machine preset name can not be all spaces!", false, false},
      {"duplicate", 721, "STORED 2", "Have been the same machine preset name!", false, false},
      {"too long", 721, "一二三四五六七", "Char len error!", false, false},
      {"offline", 721, "New", "Not connected to device!", true, false},
      {"picker empty", 4704, "", "请输入场景名!", false, false},
      {"picker duplicate", 4704, "STORED 6", "Have been the same machine preset name!", false, false},
      {"picker too long", 4704, "ab一二三四五六", "Char len error!", false, false},
      {"picker offline", 4704, nullptr, "Not connected to device!", true, false},
      {"picker locked", 4704, nullptr, "The data is encrypting!", false, true},
      {"picker load locked", 4703, nullptr, "The data is encrypting!", false, true},
  };
  DEVICE_IMAGE stored[KTV_PRESET_COUNT];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pszWhat);
    memcpy(stored, g_PresetImage, sizeof(stored));
    const std::string curName = FieldBytes(g_CurImage.szName);
    m_pView->m_bLocked = c.bLocked ? 1 : 0;
    if (c.bOffline)
      g_bDevOnline = 0;
    std::string message, cell;
    const std::vector<std::string> got = Drive(c.nCommand, [&] {
      if (c.bLocked) {
        message = Answer();
        return;
      }
      if (c.nCommand == 721) {
        HWND h = Dialog(2724);
        ASSERT_NE(nullptr, h);
        ManagerSave(h, 1, c.pszName);
        message = Answer();
        cell = CellText(h, 1);
        ClickItem(h, IDCANCEL);
        return;
      }
      HWND h = Dialog(2819);
      ASSERT_NE(nullptr, h);
      ClickItem(h, 2819);
      if (c.pszName)
        EnterName(c.pszName);
      message = Answer();
      cell = TextOf(GetDlgItem(h, 2819));
      ClickItem(h, IDOK);
    });
    g_bDevOnline = 1;
    m_pView->m_bLocked = 0;
    EXPECT_EQ(c.pszMessage, message);
    if (!c.bLocked) {
      EXPECT_EQ(c.nCommand == 721 || !c.bOffline ? "STORED 1" : "Memory1", cell);
    }
    EXPECT_TRUE(got.empty()) << ::testing::PrintToString(got);
    EXPECT_EQ(0, memcmp(stored, g_PresetImage, sizeof(stored)));
    EXPECT_EQ(curName, FieldBytes(g_CurImage.szName));
    EXPECT_EQ("STORED 1", DeviceName(1));
  }
  // Offline, a delete from the picker is refused rather than reported done.
  g_bDevOnline = 0;
  std::string message, label;
  Drive(4703, [&] {
    HWND h = Dialog(2819);
    ASSERT_NE(nullptr, h);
    ClickItem(h, 2821, true);
    message = Answer();
    label = TextOf(GetDlgItem(h, 2821));
    ClickItem(h, IDOK);
  });
  g_bDevOnline = 1;
  EXPECT_EQ("Not connected to device!", message);
  EXPECT_EQ("Memory3", label);
  EXPECT_EQ("STORED 3", FieldBytes(g_PresetImage[2].szName));
  EXPECT_EQ(0, g_bPresetSlotDlg);
}

// Chinese names of every length up to the 13 bytes a name holds, saved from the picker
// and shown whole on its buttons and in the manager's grid.
TEST_F(MachinePresetDialogsTest, ChineseNamesOfEveryLengthAreSavedAndShownWhole) {
  g_bChinese = 1;
  m_pView->ToggleLanguage(FALSE);
  const char *names[KTV_PRESET_COUNT] = {"一", "一二", "一二三", "一二三四", "一二三四五", "一二三四五六"};
  // A name of 15 bytes, as a preset file may bring one.
  const std::string long15 = Gbk("a一二三四五六七");
  memcpy(g_PresetImage[4].szName, long15.data(), long15.size());
  std::vector<std::string> labels;
  std::string slot5Before;
  const HWND hView = m_pView->GetSafeHwnd();
  Drive(0, [&] {
    ClickItem(hView, 4704);  // the view's save button
    HWND h = Dialog(2819);
    ASSERT_NE(nullptr, h);
    slot5Before = TextOf(GetDlgItem(h, 2823));
    Shot(h, "presets_picker_long_name_cn.png");
    for (int n = 1; n <= KTV_PRESET_COUNT; ++n) {
      ClickItem(h, 2818 + n);
      EnterName(names[n - 1]);
      WaitEnabled(h);
    }
    // The thirteenth byte: six characters and a digit.
    ClickItem(h, 2824);
    EnterName("一二三四五六7");
    WaitEnabled(h);
    for (int n = 1; n <= KTV_PRESET_COUNT; ++n)
      labels.push_back(TextOf(GetDlgItem(h, 2818 + n)));
    Shot(h, "presets_picker_saved_cn.png");
    ClickItem(h, IDOK);
  });
  EXPECT_EQ("a一二三四五六\n七", slot5Before) << "15 bytes on two lines, broken between characters";
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(names[n - 1], labels[n - 1]);
    EXPECT_EQ(Gbk(names[n - 1]), DeviceName(n)) << n;
  }
  EXPECT_EQ("一二三四五六7", labels[5]);
  EXPECT_EQ(Gbk("一二三四五六7"), DeviceName(6));
  EXPECT_EQ(13u, DeviceName(6).size());
  std::vector<std::string> cells;
  Drive(720, [&] {
    HWND h = Dialog(2724);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("加载 机器预置场景", TextOf(h));
    EXPECT_EQ("加载", TextOf(GetDlgItem(h, 2727)));
    for (int r = 1; r <= KTV_PRESET_COUNT; ++r)
      cells.push_back(CellText(h, r));
    Shot(h, "presets_manager_cn.png");
    ClickItem(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{"一", "一二", "一二三", "一二三四", "一二三四五", "一二三四五六7"}), cells);
}

// The picker and the manager in both languages, looked at as pictures.
TEST_F(MachinePresetDialogsTest, PickerAndManagerInBothLanguages) {
  for (int lang = 0; lang < 2; ++lang) {
    g_bChinese = lang;
    for (UINT nCommand : {4703u, 4704u}) {
      std::string name = std::string("presets_picker_") + (nCommand == 4703 ? "load_" : "save_") + (lang ? "cn" : "en") + ".png";
      COLORREF accent = 0;
      std::string label1;
      Drive(nCommand, [&] {
        HWND h = Dialog(2819);
        ASSERT_NE(nullptr, h);
        EXPECT_TRUE(Shot(h, name.c_str()));
        HDC dc = GetDC(h);
        accent = GetPixel(dc, 100, 2);
        ReleaseDC(h, dc);
        label1 = TextOf(GetDlgItem(h, 2819));
        Key(VK_ESCAPE);  // does not close the picker
        EXPECT_TRUE(IsWindowVisible(h));
        ClickItem(h, IDOK);
      });
      EXPECT_EQ(RGB(0xea, 0x78, 0x00), accent) << name << ": the background's top bar";
      EXPECT_EQ("STORED 1", label1);
    }
    Drive(722, [&] {
      HWND h = Dialog(2724);
      ASSERT_NE(nullptr, h);
      EXPECT_EQ(lang ? "删除 机器预置场景" : "Delete Machine Preset", TextOf(h));
      EXPECT_EQ(lang ? "退出" : "Quit", TextOf(GetDlgItem(h, IDCANCEL)));
      EXPECT_EQ(std::string(lang ? "场景名" : "Preset"), GridOf(h)->GetItemText(0, 1).GetString());
      Shot(h, lang ? "presets_manager_delete_cn.png" : "presets_manager_delete_en.png");
      ClickAt(CellCentre(h, 2, 1), false, true);
      Shot(Dialog(1001), lang ? "presets_delete_question_cn.png" : "presets_delete_question_en.png");
      Answer(2);
      ClickItem(h, IDCANCEL);
    });
    Drive(721, [&] {
      HWND h = Dialog(2724);
      ASSERT_NE(nullptr, h);
      ClickAt(CellCentre(h, 2, 1), false, true);
      HWND p = Dialog(2726);
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(lang ? "请输入场景名" : "Please enter the preset name", TextOf(p));
      EXPECT_EQ(lang ? "序号:2" : "No.2", TextOf(GetDlgItem(p, 2725)));
      EXPECT_EQ("STORED 2", TextOf(GetDlgItem(p, 2726)));
      Shot(p, lang ? "presets_name_prompt_cn.png" : "presets_name_prompt_en.png");
      ClickItem(p, IDCANCEL);
      Poll([&] { return !IsWindow(p); });
      ClickItem(h, IDCANCEL);
    });
  }
}

}  // namespace
