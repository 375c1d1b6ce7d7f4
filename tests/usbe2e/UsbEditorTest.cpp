// The program itself (TK57Editor.exe) against the simulator through pipe stand-ins: the
// environment variable TK57_HID_STANDIN makes its USB enumeration list the pipes, which
// it opens as it would open the processor. This process serves the pipes and reads the
// simulator's transcript; the program runs as a user would start it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/PrivateMessages.h"
#include "tests/app/EditorProcess.h"
#include "tests/controls/WindowFinder.h"
#include "tests/sim/SimDevice.h"
#include "tests/usb/SimHidPipe.h"
#include "tests/usbe2e/SimFrames.h"

namespace {

const DWORD kStartMs = 30000;
const DWORD kReadMs = 15000;
const DWORD kExitMs = 10000;
const wchar_t kUsbKey[] = L"Software\\TK57Editor.exe\\USB";

struct StandIn {
  CSimDevice sim{SIM_TEST_PATTERN};
  CSimHidPipe pipe{sim};
  std::vector<SimFrame> Frames() {
    std::vector<SimFrame> frames;
    pipe.WithDevice([&](CSimDevice &d) { frames = ParseSimFrames(d.Log().Lines()); });
    return frames;
  }
};

std::vector<std::string> InUse() {
  std::vector<std::string> names;
  HKEY hKey;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUsbKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return {"<no key>"};
  for (DWORD i = 0;; ++i) {
    char szName[512];
    DWORD dwLen = 512;
    if (RegEnumValueA(hKey, i, szName, &dwLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.push_back(szName);
  }
  RegCloseKey(hKey);
  return names;
}

template <class Cond>
bool WaitFor(Cond cond, DWORD dwMs) {
  const DWORD start = GetTickCount();
  while (!cond()) {
    if (GetTickCount() - start > dwMs)
      return false;
    PumpFor(2);
  }
  return true;
}

// The full read has ended once the idle status reads follow the last output block.
bool FullReadDone(StandIn &s) {
  const std::vector<SimFrame> f = s.Frames();
  return BlockReads(f, KTV_CAT_OUTPUT) == 12 && !f.back().IsRead(KTV_CAT_OUTPUT);
}

// The open popup's second entry ("USB2") chosen with the keys: that processor is read and
// is the only one in use.
void ChooseSecondEntry(StandIn &second) {
  EditorProcess::PressKey(VK_DOWN);
  EditorProcess::PressKey(VK_DOWN);
  EditorProcess::PressKey(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(second); }, kReadMs));
  EXPECT_EQ(std::vector<std::string>{second.pipe.Path()}, InUse());
}

// Two status reads from now on: the idle scanner asks for one only when nothing is owed,
// and the second was sent after anything queued before this call.
bool WaitTwoStatusReads(StandIn &s) {
  const size_t nFrom = s.Frames().size();
  return WaitFor([&] {
    const std::vector<SimFrame> f = s.Frames();
    int n = 0;
    for (size_t i = nFrom; i < f.size(); ++i)
      n += IsSystemRead(f[i], KTV_SYS_STATUS) ? 1 : 0;
    return n >= 2;
  }, 60000);
}

std::string LinkText(const EditorProcess &editor) {
  HWND h = editor.FindControl(2776);
  if (!h)
    return "<none>";
  wchar_t sz[128] = {0};
  GetWindowTextW(h, sz, 128);
  char out[256] = {0};
  WideCharToMultiByte(CP_UTF8, 0, sz, -1, out, sizeof(out), nullptr, nullptr);
  return out;
}

// A visible dialog of the program's (its message box), other than the progress dialog.
bool HasMessageBox(const EditorProcess &editor) {
  return finder::FirstWindow(finder::OfProcess(editor.ProcessId()), [](HWND h) {
    return IsWindowVisible(h) && finder::ClassOf(h) == L"#32770" && finder::TitleOf(h) != L"Data transmission";
  }) != nullptr;
}

// The progress dialog disables the program's windows until it hides, at its first tick
// after the read; a click before that goes nowhere.
bool WaitReadyForInput(EditorProcess &editor) {
  return WaitFor(
      [&] {
        HWND hView = editor.FindOwnerOfControl(1413);
        if (!hView)
          return false;
        for (HWND h = hView; h; h = GetParent(h))
          if (!IsWindowEnabled(h))
            return false;
        return true;
      },
      5000);
}

class UsbEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kUsbKey);
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"TK57_HID_STANDIN", nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, kUsbKey);
  }
  StandIn &AddStandIn() {
    m_StandIns.emplace_back(new StandIn);
    StandIn &s = *m_StandIns.back();
    EXPECT_TRUE(s.pipe.Start());
    EXPECT_TRUE(s.pipe.WaitListening(2000));
    std::wstring list;
    for (auto &p : m_StandIns) {
      if (!list.empty())
        list += L";";
      list += std::wstring(p->pipe.Path().begin(), p->pipe.Path().end());
    }
    SetEnvironmentVariableW(L"TK57_HID_STANDIN", list.c_str());
    return s;
  }
  static void Start(EditorProcess &editor) {
    ASSERT_TRUE(editor.Start());
    ASSERT_NE(nullptr, editor.WaitForMainWindow(kStartMs))
        << "no main window; the program's exit code (-1: still running): " << editor.WaitForExit(0)
        << "; its windows shown: " << editor.WindowsShown();
  }
  static void CloseByButton(EditorProcess &editor) {
    ASSERT_TRUE(WaitReadyForInput(editor));
    ASSERT_TRUE(editor.Click(2773));
    EXPECT_EQ(0, editor.WaitForExit(kExitMs));
  }
  // The close button's command, for a window that may lie under another copy's.
  static void CloseByCommand(EditorProcess &editor) {
    HWND hButton = editor.FindControl(2773);
    ASSERT_NE(nullptr, hButton);
    PostMessageW(GetParent(hButton), WM_COMMAND, MAKEWPARAM(2773, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    EXPECT_EQ(0, editor.WaitForExit(kExitMs));
  }

  std::vector<std::unique_ptr<StandIn>> m_StandIns;
};

TEST_F(UsbEditorTest, ConnectsReadsEverythingAndSendsAnEdit) {
  StandIn &proc = AddStandIn();
  EditorProcess editor;
  Start(editor);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(proc); }, kReadMs));
  std::vector<SimFrame> frames = proc.Frames();
  EXPECT_TRUE(StartsWithHandshake(frames));
  EXPECT_EQ(4, BlockReads(frames, KTV_CAT_MUSIC));
  EXPECT_EQ(std::vector<std::string>{proc.pipe.Path()}, InUse());
  EXPECT_TRUE(WaitFor([&] { return LinkText(editor) == "Connected device"; }, 30000)) << LinkText(editor);

  // The view's answer to the change scanner's name message shows the name; the scanner
  // has sent it already, so nothing more goes out.
  HWND hView = editor.FindOwnerOfControl(1413);
  ASSERT_NE(nullptr, hView);
  auto nameWrites = [&proc] {
    return CountFrames(proc.Frames(), [](const SimFrame &f) { return IsSystemWrite(f, KTV_SYS_GROUP_NAME); });
  };
  // The read's writes went before the second status read after its progress dialog ended
  // (the first may have been on its way as they were queued).
  ASSERT_TRUE(WaitFor([&] { return editor.TransferShownEnded(); }, 60000)) << "the read's progress dialog did not end";
  ASSERT_TRUE(WaitTwoStatusReads(proc));
  const int nBefore = nameWrites();
  // Sent, not posted: handled once the call returns; a scanner cycle later nothing went out.
  ASSERT_NE(0, SendMessageTimeoutW(hView, WM_PRESET_NAME_CHANGED, 0, 0, SMTO_NORMAL, 60000, nullptr));
  ASSERT_TRUE(WaitTwoStatusReads(proc));
  EXPECT_EQ(nBefore, nameWrites());
  EXPECT_EQ(0, proc.pipe.BadReports());  // every report 65 bytes

  CloseByButton(editor);
  EXPECT_TRUE(InUse().empty());
  EXPECT_TRUE(WaitFor([&] { return !proc.pipe.HasClient(); }, 30000));
}

TEST_F(UsbEditorTest, ASilentProcessorEndsTheLinkWithinTheReportWait) {
  StandIn &proc = AddStandIn();
  EditorProcess editor;
  Start(editor);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(proc); }, kReadMs));
  proc.pipe.SetStalled(true);
  const DWORD t0 = GetTickCount();
  // The failure is told first ("Connection failure!", 2 s), then the link closes.
  ASSERT_TRUE(WaitFor([&] { return HasMessageBox(editor); }, 30000));
  const DWORD dwMs = GetTickCount() - t0;
  EXPECT_GE(dwMs, 1900u);  // the 2000 ms wait for an input report
  // Far below the 50 s limit of a report-flagged request, far above a busy machine's delay.
  EXPECT_LE(dwMs, 20000u);
  EXPECT_TRUE(WaitFor([&] { return InUse().empty(); }, 30000));
  EXPECT_TRUE(WaitFor([&] { return LinkText(editor) == "Not connected devices"; }, 30000)) << LinkText(editor);
  CloseByButton(editor);  // once the failure message has closed itself
}

TEST_F(UsbEditorTest, TwoCopiesTakeDifferentProcessorsAndClosingOneFreesItsEntry) {
  StandIn &first = AddStandIn();
  StandIn &second = AddStandIn();
  EditorProcess a, b;
  Start(a);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(first); }, kReadMs));
  Start(b);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(second); }, kReadMs));
  EXPECT_EQ(1, first.pipe.Opens());
  EXPECT_EQ(1, second.pipe.Opens());
  std::vector<std::string> both = InUse();
  std::sort(both.begin(), both.end());
  std::vector<std::string> expected = {first.pipe.Path(), second.pipe.Path()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, both);

  CloseByCommand(a);
  EXPECT_EQ(std::vector<std::string>{second.pipe.Path()}, InUse());
  const int nFrames = static_cast<int>(second.Frames().size());
  EXPECT_TRUE(WaitFor([&] { return static_cast<int>(second.Frames().size()) > nFrames + 2; }, 30000));
  CloseByCommand(b);
  EXPECT_TRUE(InUse().empty());
}

TEST_F(UsbEditorTest, ThePopupListsTheFreeProcessorsAndOpensTheChosenOne) {
  StandIn &first = AddStandIn();
  StandIn &second = AddStandIn();
  EditorProcess editor;
  Start(editor);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(first); }, kReadMs));
  ASSERT_TRUE(WaitReadyForInput(editor));
  ASSERT_TRUE(editor.Click(1413));  // disconnect
  ASSERT_TRUE(WaitFor([&] { return InUse().empty(); }, 30000));
  ASSERT_TRUE(WaitFor([&] { return !first.pipe.HasClient() && first.pipe.IsListening(); }, 30000));

  ASSERT_TRUE(WaitReadyForInput(editor));
  // Two free processors: "USB1", "USB2". One click opens the popup, and it stays open.
  ASSERT_TRUE(editor.Click(1413));
  ASSERT_NE(nullptr, editor.WaitForPopupMenu(30000)) << "no popup after one click on the connect button";
  ASSERT_NO_FATAL_FAILURE(ChooseSecondEntry(second));
  EXPECT_EQ(1, first.pipe.Opens());
  CloseByButton(editor);
}

// Disconnecting and connecting again at once: the second press comes within the
// double-click time, on the same spot, and still counts as a click.
TEST_F(UsbEditorTest, AQuickSecondClickOnTheConnectButtonOffersTheProcessors) {
  StandIn &first = AddStandIn();
  StandIn &second = AddStandIn();
  EditorProcess editor;
  Start(editor);
  ASSERT_TRUE(WaitFor([&] { return FullReadDone(first); }, kReadMs));
  ASSERT_TRUE(WaitReadyForInput(editor));
  ASSERT_TRUE(editor.Click(1413));  // disconnect
  ASSERT_TRUE(editor.Click(1413));  // and connect, before the first click's handling ends
  ASSERT_NE(nullptr, editor.WaitForPopupMenu(30000)) << "no popup after the second click on the connect button";
  EXPECT_TRUE(InUse().empty());
  ASSERT_NO_FATAL_FAILURE(ChooseSecondEntry(second));
  CloseByButton(editor);
}

}  // namespace
