// The channel link dialog: its lists, rows picked and moved with real clicks, and the
// notes it sends.
#include "tests/app/MenuCommandsFixture.h"
#include "tests/controls/XServer.h"

namespace {

// Rows of a list view as "label:name" texts.
std::vector<std::string> ListRows(HWND hList) {
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < n; ++r) {
    std::string row;
    for (int c = 0; c < 2; ++c) {
      wchar_t w[64] = {};
      LVITEMW item = {};
      item.iSubItem = c;
      item.pszText = w;
      item.cchTextMax = 64;
      SendMessageW(hList, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
      row += (c ? ":" : "") + std::string(WideToUtf8(std::wstring(w)).GetString());
    }
    rows.push_back(row);
  }
  return rows;
}

// The notifications the channel link dialog posts, kept by the page's stand-in window.
std::vector<std::pair<WPARAM, LPARAM>> s_notes;
LRESULT CALLBACK KeepLinkNotes(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 302)
    s_notes.push_back({w, l});
  return DefWindowProcW(h, m, w, l);
}

// The dialog is set up once its operable list holds rows.
void WaitForRows(HWND hList) {
  EXPECT_TRUE(view_driver::Poll([&] { return SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0) != 0; }, 30000))
      << "the operable list still empty after 30 s";
}

bool RowSelected(HWND hList, int r) {
  return (SendMessageW(hList, LVM_GETITEMSTATE, r, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Counts the NM_CLICK notifications one list has sent its dialog and the dialog has
// handled (the dialog records its selection then), so that a driver knows a click done
// before it looks or clicks again: a click given again while the first is still queued
// would pair with it into a double click, or toggle the row back with Ctrl held.
class ListClickCounter {
public:
  explicit ListClickCounter(HWND hList) {
    s_hList = hList;
    s_nClicks = 0;
    m_hHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, GetWindowThreadProcessId(hList, nullptr));
  }
  ~ListClickCounter() { UnhookWindowsHookEx(m_hHook); }
  ListClickCounter(const ListClickCounter &) = delete;
  ListClickCounter &operator=(const ListClickCounter &) = delete;
  long Count() const { return s_nClicks; }

private:
  static LRESULT CALLBACK AfterMessage(int nCode, WPARAM w, LPARAM l) {
    const CWPRETSTRUCT *p = reinterpret_cast<const CWPRETSTRUCT *>(l);
    if (nCode == HC_ACTION && p->message == WM_NOTIFY) {
      const NMHDR *pHdr = reinterpret_cast<const NMHDR *>(p->lParam);
      if (pHdr->hwndFrom == s_hList && pHdr->code == static_cast<UINT>(NM_CLICK))
        ++s_nClicks;
    }
    return CallNextHookEx(nullptr, nCode, w, l);
  }
  static HWND s_hList;
  static std::atomic<long> s_nClicks;
  HHOOK m_hHook = nullptr;
};
HWND ListClickCounter::s_hList = nullptr;
std::atomic<long> ListClickCounter::s_nClicks{0};

// Clicks row r of a list view through the X server, with Ctrl held there to add it to the
// selection, and waits until the dialog has handled the click. Ctrl goes through the
// display too: Wine resyncs its modifier keys with the display's when the pointer enters
// a window, and a Ctrl only Wine saw is lost then.
bool ClickRow(HWND hList, int r, bool bAdd, const ListClickCounter &clicks) {
  RECT rc = {};
  rc.left = LVIR_LABEL;
  SendMessageW(hList, LVM_GETITEMRECT, r, reinterpret_cast<LPARAM>(&rc));
  POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  ClientToScreen(hList, &pt);
  const long nBefore = clicks.Count();
  char args[128];
  snprintf(args, sizeof args, bAdd ? "mousemove %ld %ld keydown ctrl click 1 keyup ctrl" : "mousemove %ld %ld click 1",
           pt.x, pt.y);
  if (!xserver::Xdo(args)) {
    ADD_FAILURE() << "xdotool did not click row " << r;
    return false;
  }
  if (!view_driver::Poll([&] { return clicks.Count() > nBefore; }, 30000)) {
    ADD_FAILURE() << "the dialog handled no click on row " << r << " within 30 s";
    return false;
  }
  return true;
}

// Picks rows a and b of the operable list with real clicks, as a user does.
void PickTwoRows(HWND hList, int a, int b) {
  const ListClickCounter clicks(hList);
  if (!ClickRow(hList, a, false, clicks) || !ClickRow(hList, b, true, clicks))
    return;
  EXPECT_TRUE(RowSelected(hList, a) && RowSelected(hList, b))
      << "rows " << a << " and " << b << " selected together: " << RowSelected(hList, a) << RowSelected(hList, b);
}

// Picks two operable rows and presses ">>", waiting for the rows to move.
void MoveTwoRows(HWND hDlg, int a, int b) {
  HWND hOp = GetDlgItem(hDlg, 2832), hRel = GetDlgItem(hDlg, 2833);
  const LRESULT nBefore = SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0);
  PickTwoRows(hOp, a, b);
  EXPECT_TRUE(xserver::Click(xserver::CentreOf(GetDlgItem(hDlg, 2819)))) << "xdotool did not click \">>\"";
  EXPECT_TRUE(view_driver::Poll([&] { return SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) == nBefore + 2; }, 30000))
      << "the two rows moved by \">>\" within 30 s: " << SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) - nBefore;
}

// The channel link dialog with real clicks: a new group of outputs 1, 3 and 5; "<<";
// the join mode's lists; and the refusal for outputs 9..12, whose link state lies
// outside the dialog's matrix.
TEST_F(MenuCommandsTest, ChannelLinkDialog) {
  ASSERT_TRUE(WaitIdle());  // the read's progress window would take the clicks
  const DWORD dwUi = GetCurrentThreadId();
  int masks[KTV_OUT_COUNT];
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    masks[i] = 1 << i;
  // The page's stand-in: a window that keeps the notifications it gets.
  s_notes.clear();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = KeepLinkNotes;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LinkNotesForTest";
  RegisterClassW(&wc);
  HWND hNotes = CreateWindowW(L"LinkNotesForTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  CWnd *pNotes = CWnd::FromHandle(hNotes);
  auto notified = [&](WPARAM *pw, LPARAM *pl) {
    if (s_notes.empty())
      return false;
    *pw = s_notes.front().first;
    *pl = s_notes.front().second;
    s_notes.erase(s_notes.begin());
    return true;
  };
  std::vector<std::string> relation, operable, afterUndo, second;
  bool bOpenAfterOk = true;
  bool bMoveShown = false, bGroupShown = true;
  {
    WindowDriver driver(FindDialog{dwUi, 2832}, [&](HWND h) {
      HWND hOp = GetDlgItem(h, 2832), hRel = GetDlgItem(h, 2833);
      WaitForRows(hOp);
      bMoveShown = IsWindowVisible(GetDlgItem(h, 2819)) != FALSE;
      bGroupShown = IsWindowVisible(GetDlgItem(h, 2822)) || IsWindowVisible(GetDlgItem(h, 2821));
      SaveWindowShot(h, "channel_link_en.bmp");
      ClickNow(GetDlgItem(h, 2820));  // "<<" without a move: nothing
      Sleep(200);
      MoveTwoRows(h, 1, 3);          // Channel3, Channel5
      relation = ListRows(hRel);
      operable = ListRows(hOp);
      ClickNow(GetDlgItem(h, 2820));
      view_driver::Poll([&] { return SendMessageW(hRel, LVM_GETITEMCOUNT, 0, 0) == 1; }, 15000);
      afterUndo = ListRows(hRel);
      MoveTwoRows(h, 1, 3);
      second = ListRows(hRel);
      ClickNow(GetDlgItem(h, 1));
      bOpenAfterOk = !view_driver::Poll([&] { return !IsWindowVisible(h); }, 30000);
    });
    CJoDeSet_Dlg dlg(m_pView);
    dlg.SetOpener(0, TRUE);
    dlg.SetLinkMasks(masks, pNotes);
    dlg.DoModal();
    driver.Join();
  }
  EXPECT_TRUE(bMoveShown);
  EXPECT_FALSE(bGroupShown);
  EXPECT_EQ((std::vector<std::string>{"1:Channel1", "1:Channel3", "1:Channel5"}), relation);
  EXPECT_EQ((std::vector<std::string>{"1:Channel2", "2:Channel4", "3:Channel6", "4:Channel7", "5:Channel8"}), operable);
  EXPECT_EQ((std::vector<std::string>{"1:Channel1"}), afterUndo);
  EXPECT_EQ(relation, second) << "the same move after \"<<\"";
  EXPECT_FALSE(bOpenAfterOk);
  EXPECT_EQ(0x15, masks[0]);
  EXPECT_EQ(0x15, masks[2]);
  EXPECT_EQ(0x15, masks[4]);
  EXPECT_EQ(1 << 1, masks[1]);
  WPARAM w = 99;
  LPARAM l = 99;
  PumpFor(0);  // the notice was posted by this thread
  ASSERT_TRUE(notified(&w, &l));
  EXPECT_EQ(0u, w);
  EXPECT_EQ(0, l);

  // Join mode from output 1 with groups {1, 2} and {3, 4}; Chinese texts.
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    masks[i] = 1 << i;
  masks[0] = masks[1] = 0x3;
  masks[2] = masks[3] = 0xC;
  g_bChinese = 1;
  std::vector<std::string> visible;
  {
    WindowDriver driver(FindDialog{dwUi, 2832}, [&](HWND h) {
      WaitForRows(GetDlgItem(h, 2832));
      operable = ListRows(GetDlgItem(h, 2832));
      relation = ListRows(GetDlgItem(h, 2833));
      for (int id : {2819, 2822, 2821, 2823, 2824})
        if (IsWindowVisible(GetDlgItem(h, id)))
          visible.push_back(TextOf(GetDlgItem(h, id)));
      visible.push_back(TextOf(h));
      SaveWindowShot(h, "channel_link_cn.bmp");
      Key(VK_ESCAPE, 0);
    });
    CJoDeSet_Dlg dlg(m_pView);
    dlg.SetOpener(0, FALSE);
    dlg.SetLinkMasks(masks, pNotes);
    dlg.DoModal();
    driver.Join();
  }
  g_bChinese = 0;
  EXPECT_EQ((std::vector<std::string>{"1:通道1", "2:通道2"}), operable);
  EXPECT_EQ((std::vector<std::string>{"2:通道3", "2:通道4"}), relation);
  EXPECT_EQ((std::vector<std::string>{">>2", "联调设置"}), visible);
  EXPECT_EQ(0x3, masks[0]) << "Esc writes nothing";
  PumpFor(0);  // a notice would have been posted by this thread
  EXPECT_FALSE(notified(&w, &l));

  // Outputs 9..12: the dialog does not open and nothing is written.
  for (int nOpener : {8, 11}) {
    EXPECT_FALSE(CJoDeSet_Dlg::CanOpenFor(nOpener));
    CJoDeSet_Dlg dlg(m_pView);
    dlg.SetOpener(nOpener, TRUE);
    dlg.SetLinkMasks(masks, pNotes);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
  }
  EXPECT_EQ(0xC, masks[2]);
  PumpFor(0);
  EXPECT_FALSE(notified(&w, &l));
  DestroyWindow(hNotes);
}

}  // namespace
